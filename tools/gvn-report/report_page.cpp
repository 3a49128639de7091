/*
 * Builds the whole web page as one string from a filled PoolReport, with its style sheet and its
 * chart inside it, so that it needs no other file. ReportPage works out the standings order once
 * and passes it to the standings and the chart, which keeps tables, lines and legend in the same
 * order. Names and other stored text pass through HtmlText on their way into the markup, in table
 * cells by way of Td. GridCell decides for each game whether a pick may be seen or only the fact
 * that there is one. The sections share no state beyond the report, which they only read.
 */
#include "tools/gvn-report/report_page.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

#include "storage/text.h"
#include "tools/gvn-report/format_section.h"

namespace gvn_report {
namespace {

using season::Game;
using season::Pick;

constexpr const char* kReplacement = "\uFFFD";

// The length of the UTF-8 sequence that starts at text[i], or 0 when it is not a whole and
// shortest one.
size_t Utf8Length(std::string_view text, size_t i) {
  // Bytes are compared as unsigned, since a plain char may be signed and would make everything
  // from 0x80 up negative.
  const auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
  const unsigned char first = byte(i);
  size_t length = 0;
  unsigned lowest = 0;
  // The first byte fixes the length and the smallest code that needs it. 0x80 to 0xBF only
  // continue a sequence, 0xC0 and 0xC1 could only start overlong ones, and those above 0xF4 would
  // pass the end of Unicode.
  if (first >= 0xC2 && first <= 0xDF) length = 2, lowest = 0x80;
  else if (first >= 0xE0 && first <= 0xEF) length = 3, lowest = 0x800;
  else if (first >= 0xF0 && first <= 0xF4) length = 4, lowest = 0x10000;
  else return 0;
  // A sequence cut off by the end of the text is refused before its missing bytes are read.
  if (i + length > text.size()) return 0;
  // The shift leaves the data bits of the first byte: 0x1F for two bytes, 0x0F for three, 0x07 for
  // four. Each later byte adds six bits, so E2 98 85 gives 0x2605, the star.
  unsigned code = first & (0x7F >> length);
  for (size_t k = 1; k < length; ++k) {
    if ((byte(i + k) & 0xC0) != 0x80) return 0;
    code = code << 6 | (byte(i + k) & 0x3F);
  }
  // Refuses longer spellings of a shorter code, such as E0 80 BC for "<" (0x3C, below 0x800), and
  // the surrogates, which UTF-8 may not hold.
  if (code < lowest || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0;
  return length;
}

// Only the text is escaped. The tag and the class go in as they stand, so callers must pass fixed
// words there and never text from the season files.
std::string Cell(const std::string& tag, const std::string& text, const std::string& cls = "") {
  std::string cell = "<" + tag;
  if (!cls.empty()) cell += " class=\"" + cls + "\"";
  return cell + ">" + HtmlText(text) + "</" + tag + ">";
}
std::string Td(const std::string& text, const std::string& cls = "") { return Cell("td", text, cls); }

std::string TeamName(const PoolReport& report, const std::string& code_text) {
  const std::optional<std::string> name = season::TeamNameOf(report.teams, code_text);
  // A code missing from the team list is shown itself, so the game still has something to be known
  // by.
  return name ? storage::Trim(*name) : code_text;
}

std::string ShortTeamName(const PoolReport& report, const std::string& code_text) {
  return storage::Trim(season::ShortName(TeamName(report, code_text)));
}

std::string WeekTitle(const std::string& week_code) {
  return season::IsPreseasonWeekCode(week_code) ? "pre-season week " + week_code.substr(1) : "week " + week_code;
}

// The phone rules name cells by position, so the nth-child numbers must follow the columns of
// StandingsSection and CategoryHeadings: in the week and ratings tables column 2 starts the spread
// picks and column 7 the overs and unders. Where two rules name the same cell, the later one
// holds, which is how "Spread pick" replaces "Spread" in those two tables. The string is raw, so
// \2605 reaches the browser as a CSS escape.
constexpr const char* kStyle = R"(
:root { color-scheme: light; --ink: #1b1f24; --muted: #5b6470; --line: #d5dae0; --band: #f3f5f7; }
* { box-sizing: border-box; }
body { margin: 0 auto; max-width: 80rem; padding: 1rem; font: 16px/1.45 system-ui, sans-serif; color: var(--ink); }
h1 { font-size: 1.5rem; margin: 0 0 .25rem; overflow-wrap: anywhere; }
h2 { font-size: 1.2rem; margin: 2rem 0 .5rem; border-bottom: 2px solid var(--line); }
h3 { font-size: 1rem; margin: 1.25rem 0 .25rem; }
p.season { font-size: 1.1rem; margin: 0 0 .5rem; }
p.note { color: var(--muted); margin: .25rem 0; }
table { border-collapse: collapse; font-variant-numeric: tabular-nums; }
th, td { padding: .3rem .5rem; border-bottom: 1px solid var(--line); text-align: left; vertical-align: top; }
th, td.number, td.tally { white-space: nowrap; }
thead th { background: var(--band); font-weight: 600; }
td.number, th.number { text-align: right; }
td.name { overflow-wrap: anywhere; }
.won { color: #0a6b2d; } .lost { color: #a4161a; } .push, .hidden, .none { color: var(--muted); }
tr.unplayed td { color: #c0392b; }
tr.played td.tally { color: #00838f; }
td.tally { font-family: ui-monospace, monospace; font-size: .85em; padding: .35rem .3rem; }
.line { display: block; font-size: .85em; color: var(--muted); }
table.grid { font-size: .75rem; line-height: 1.3; }
table.grid th, table.grid td { padding: .2rem .25rem; white-space: normal; }
table.grid thead th { font-weight: 600; vertical-align: bottom; }
table.grid .pick { display: block; }
table.grid td.name { min-width: 7rem; }
svg { width: 100%; height: auto; max-width: 44rem; display: block; }
ul.legend { list-style: none; padding: 0; display: flex; flex-wrap: wrap; gap: .25rem 1rem; }
ul.legend li { white-space: nowrap; }
.key { display: inline-block; width: 1.5em; height: 0; border-top: 3px solid; vertical-align: middle; margin-right: .35em; }
/* A phone: every table a list of cards, one a row, each cell named by its column. */
@media screen and (max-width: 48rem) {
  body { padding: .5rem; font-size: 15px; }
  table.cards, table.cards tbody, table.cards tr { display: block; width: 100%; }
  table.cards thead { display: none; }
  table.cards tr { border-bottom: 1px solid var(--line); padding: .3rem 0; }
  table.cards td { display: inline-block; border: 0; padding: .1rem .6rem .1rem 0; text-align: left; }
  table.cards td.name { display: block; font-weight: 600; white-space: normal; overflow-wrap: anywhere; }
  #standings-table td:nth-child(1) { float: left; font-weight: 600; }
  table.cards td::before { color: var(--muted); font-family: system-ui, sans-serif; }
  table.cards td[data-label]::before { content: attr(data-label) " "; }
  #standings-table td:nth-child(1)::before { content: "#"; }
  #standings-table td:nth-child(3)::before, #ratings-table td:nth-child(2)::before,
  #week-table td:nth-child(2)::before { content: "Spread "; }
  #standings-table td:nth-child(5)::before, #ratings-table td:nth-child(7)::before,
  #week-table td:nth-child(7)::before { content: "Over/under "; }
  #standings-table td:nth-child(7)::before { content: "All "; }
  #ratings-table td:nth-child(3)::before, #ratings-table td:nth-child(8)::before,
  #week-table td:nth-child(3)::before, #week-table td:nth-child(8)::before { content: "1\2605 "; }
  #ratings-table td:nth-child(4)::before, #ratings-table td:nth-child(9)::before,
  #week-table td:nth-child(4)::before, #week-table td:nth-child(9)::before { content: "2\2605 "; }
  #ratings-table td:nth-child(5)::before, #ratings-table td:nth-child(10)::before,
  #week-table td:nth-child(5)::before, #week-table td:nth-child(10)::before { content: "3\2605 "; }
  #ratings-table td:nth-child(6)::before, #ratings-table td:nth-child(11)::before,
  #week-table td:nth-child(6)::before, #week-table td:nth-child(11)::before { content: "4\2605 "; }
  #ratings-table td:nth-child(2)::before, #week-table td:nth-child(2)::before { content: "Spread pick "; }
  #ratings-table td:nth-child(7)::before, #week-table td:nth-child(7)::before { content: "Over/under pick "; }
  table.grid { font-size: .8rem; }
  table.grid td { width: 33%; vertical-align: top; }
  table.grid td.name { width: 100%; }
}
/* Paper: small type, no page broken inside a row, the chart on a page of its own. */
@media print {
  body { max-width: none; padding: 0; font-size: 8.5pt; line-height: 1.2; }
  p.note { margin: 1pt 0; }
  h1 { font-size: 14pt; } h2 { font-size: 11pt; margin: 10pt 0 4pt; break-after: avoid; }
  h3 { font-size: 10pt; margin: 6pt 0 2pt; }
  th, td { padding: .5pt 3pt; }
  td.tally { font-size: 8pt; padding: .5pt 2pt; }
  table.grid { font-size: 7pt; }
  tr { break-inside: avoid; }
  #chart { break-before: page; }
}
)";

// A game with a score; one still to be played has 0-0.
bool Played(const Game& game) {
  // One score other than zero is enough, so a 17-0 game counts as played.
  return season::DecimalValue(game.home_score) != 0 || season::DecimalValue(game.visitor_score) != 0;
}

// A spread or a total as a person writes it: "03.5" as "3.5", "07.0" as "7".
std::string PointsText(const std::string& stored) {
  const double value = season::DecimalValue(stored);
  char text[32];
  std::snprintf(text, sizeof text, value == std::floor(value) ? "%.0f" : "%.1f", value);
  return text;
}

// "Dolphins at Bills", or with the scores "Dolphins 17 at Bills 24".
std::string MatchText(const PoolReport& report, const Game& game) {
  const std::string visitor = ShortTeamName(report, game.visitor), home = ShortTeamName(report, game.home);
  if (!Played(game)) return visitor + " at " + home;
  return visitor + " " + std::to_string(season::WholeValue(game.visitor_score)) + " at " + home + " " +
         std::to_string(season::WholeValue(game.home_score));
}

std::string GamesSection(const PoolReport& report) {
  std::string html = "<section id=\"games\"><h2>Games of " + HtmlText(WeekTitle(report.week_code)) + "</h2>\n";
  if (report.week_games.empty()) return html + "<p class=\"note\">No games are entered for this week.</p></section>\n";
  html += "<table id=\"games-table\"><thead><tr><th>Game</th><th>Favourite</th><th class=\"number\">Total</th>"
          "</tr></thead><tbody>\n";
  for (const Game& game : report.week_games) {
    // The "not played yet" span is markup and has to stay outside HtmlText, which would otherwise
    // print its tags as text.
    html += std::string("<tr") + (Played(game) ? "" : " class=\"not-played\"") + "><td>" +
            HtmlText(MatchText(report, game)) + (Played(game) ? "" : "<span class=\"line\">not played yet</span>") +
            "</td>" + Td(ShortTeamName(report, game.favorite) + " by " + PointsText(game.spread)) +
            Td(PointsText(game.over_under), "number") +
            "</tr>\n";
  }
  return html + "</tbody></table></section>\n";
}

// One pick of a grid cell: the side, its rating and how it came out, as a word and a mark so
// that it reads on paper without colour too.
std::string PickLine(const std::string& side, const std::string& star, const std::optional<season::PickResult>& result) {
  // A member may pick one side of a game and leave the other, so the two halves of a cell are
  // tested apart and the empty one gets a dash.
  if (side.empty()) return "<span class=\"pick none\">-</span>";
  // The first words must equal those of OutcomeText; an outcome not found here would be coloured
  // but carry no mark.
  static constexpr std::pair<const char*, const char*> kMarks[] = {{"won", " \u2713"}, {"lost", " \u2717"}, {"push", " ="}};
  const std::string outcome = OutcomeText(result);
  std::string mark;
  for (const auto& [word, sign] : kMarks)
    if (outcome == word) mark = sign;
  // The outcome is both a class, which gives the colour, and a title, which names the result in
  // words. Before a result the class is "pick" alone and there is no title.
  std::string line = "<span class=\"pick" + (outcome.empty() ? "" : " " + outcome) + "\"";
  if (!outcome.empty()) line += " title=\"" + outcome + "\"";
  line += ">" + HtmlText(side);
  if (const std::string rating = RatingText(star); !rating.empty()) line += " " + HtmlText(rating);
  return line + mark + "</span>";
}

// An entrant's pick of one game; nothing when it has none.
const Pick* PickOfGame(const Entrant& entrant, const Game& game) {
  // The two teams are enough to find the game because week_picks holds picks of the report's week
  // only. The pointer leads into the entrant's own list and is good while that list is unchanged.
  for (const Pick& pick : entrant.week_picks)
    if (pick.home == game.home && pick.visitor == game.visitor) return &pick;
  return nullptr;
}

std::string GridCell(const PoolReport& report, const PageOptions& options, const Entrant& entrant, const Game& game) {
  // The phone layout hides the table head and prints this label before the cell instead. HtmlText
  // turns quotes into entities, so a team name cannot end the attribute early.
  const std::string label = " data-label=\"" + HtmlText(ShortTeamName(report, game.visitor) + " at " +
                                                    ShortTeamName(report, game.home) + ":") + "\"";
  const Pick* pick = PickOfGame(entrant, game);
  // A game's record holds no pick until the member makes one: the first visit copies every game.
  const bool picked = pick != nullptr && !(SpreadPickText(*pick, report.teams).empty() && TotalPickText(*pick).empty());
  if (!picked) return "<td" + label + "><span class=\"pick none\">-</span></td>";
  const Game* scored_game = season::FindGameOfPick(report.week_games, report.week_code, *pick);
  // Scored even when the pick may turn out to be hidden, because the test below needs
  // score.unplayed. Where options.game_shown is set, its answer takes the place of that score
  // test; show_picks and the computer's row come before both.
  const season::PickScore score = season::ScorePick(*pick, scored_game);
  // A member's pick stays private until its game has a score: the page may go out before the
  // games. The computer's picks are the operator's own and always shown.
  const bool shown = options.show_picks || entrant.computer ||
                     (options.game_shown ? options.game_shown(game) : scored_game != nullptr && !score.unplayed);
  // Tells the pool that the member has picked without telling what; a dash means that no pick was
  // made.
  if (!shown) return "<td" + label + "><span class=\"pick hidden\">picked</span></td>";
  return "<td" + label + ">" + PickLine(SpreadPickText(*pick, report.teams), pick->ats_star, score.against_spread) +
         PickLine(TotalPickText(*pick), pick->total_star, score.over_under) + "</td>";
}

// Everybody's picks of the week in one grid: a row an entrant, a column a game.
std::string GridSection(const PoolReport& report, const PageOptions& options) {
  std::string html = "<section id=\"picks\"><h2>Picks of " + HtmlText(WeekTitle(report.week_code)) + "</h2>\n";
  if (report.week_games.empty()) return html + "<p class=\"note\">No games, so no picks.</p></section>\n";
  html += "<p class=\"note\">Each cell: the side picked against the spread, then over or under, each with its "
          "rating (\u2605 a star) and, once the game is played, \u2713 won, \u2717 lost or = push.";
  // Left out with show_picks, where members' picks are visible before the score and the sentence
  // would be untrue.
  if (!options.show_picks) html += " A member's picks of a game are shown once it has its score.";
  html += "</p>\n<table id=\"picks-grid\" class=\"grid cards\"><thead><tr><th>Name</th>";
  for (const Game& game : report.week_games)
    html += "<th>" + HtmlText(ShortTeamName(report, game.visitor)) + " at " + HtmlText(ShortTeamName(report, game.home)) +
            "</th>";
  html += "</tr></thead><tbody>\n";
  for (const Entrant& entrant : report.entrants) {
    html += std::string("<tr") + (entrant.computer ? " class=\"computer\"" : "") + ">" + Td(entrant.name, "name");
    // One cell spans all the game columns in place of the picks. The early return above has ruled
    // out a week without games, so the span is at least 1.
    if (!entrant.has_table) {
      html += "<td class=\"none\" colspan=\"" + std::to_string(report.week_games.size()) +
              "\">This member's pick table is missing.</td></tr>\n";
      continue;
    }
    // Runs over the same list as the headings, so each cell falls under its own game; an entrant
    // without a pick of a game still gets a cell, or the rest of the row would shift.
    for (const Game& game : report.week_games) html += GridCell(report, options, entrant, game);
    html += "</tr>\n";
  }
  return html + "</tbody></table></section>\n";
}

// The ten result columns under their two group headings, as on the results screens.
std::string CategoryHeadings(const std::string& first_heading) {
  // The order is that of the result categories, the five spread ratings before the five over/under
  // ones, because the tables fill their cells by counting categories from 0. A change here also
  // needs the colspans and the style sheet's column numbers changed.
  static constexpr std::array<const char*, season::kRatingCount> kRatings{{"pick", "1 star", "2 star", "3 star", "4 star"}};
  // The heading goes in without escaping; both callers pass fixed text.
  std::string html = "<thead><tr><th rowspan=\"2\">" + first_heading +
                     "</th><th colspan=\"5\">Against the spread</th><th colspan=\"5\">Overs / unders</th></tr><tr>";
  for (int side = 0; side < 2; ++side)
    for (const char* rating : kRatings) html += std::string("<th>") + rating + "</th>";
  return html + "</tr></thead>";
}

std::string WeekResultsSection(const PoolReport& report) {
  std::string html = "<section id=\"week-results\"><h2>Results of " + HtmlText(WeekTitle(report.week_code)) +
                     "</h2>\n<p class=\"note\">Each entry counts the picks of one rating as wins, losses and pushes: "
                     "04 01 00 is four wins, one loss and no push. A row in red has a game still to be played.</p>\n"
                     "<table id=\"week-table\" class=\"cards\">" +
                     CategoryHeadings("User name") + "<tbody>\n";
  // Starts at 1 to leave out the computer, which ReadPoolReport puts first in the list.
  for (size_t i = 1; i < report.entrants.size(); ++i) {
    const Entrant& member = report.entrants[i];
    // A member without picks this week keeps a row with empty cells and no class, so it is neither
    // red nor coloured as played.
    const bool shown = member.week.has_picks;
    html += std::string("<tr") + (shown ? (member.week.last_game_unplayed ? " class=\"unplayed\"" : " class=\"played\"") : "") + ">" +
            Td(member.results_name, "name");
    for (int category = 0; category < season::kCategoryCount; ++category)
      html += Td(shown ? season::RowTallyText(member.week.tally, category) : "", "tally");
    html += "</tr>\n";
  }
  return html + "</tbody></table></section>\n";
}

std::string StandingsSection(const PoolReport& report, const std::vector<size_t>& order) {
  std::string html =
      "<section id=\"standings\"><h2>Season standings</h2>\n<p class=\"note\">Weeks 1 to 30, best first by the share of "
      "all decided picks; each record is wins-losses-pushes, and a push is neither a win nor a loss.</p>\n"
      "<table id=\"standings-table\" class=\"cards\">"
      "<thead><tr><th class=\"number\">#</th><th>Name</th><th class=\"number\">Against the spread</th>"
      "<th class=\"number\">%</th><th class=\"number\">Over / under</th><th class=\"number\">%</th>"
      "<th class=\"number\">All picks</th><th class=\"number\">%</th></tr></thead><tbody>\n";
  for (size_t place = 0; place < order.size(); ++place) {
    // The order holds positions in report.entrants, not entrants. The place is simply the row's
    // number, so entrants that are level still get different places.
    const Entrant& entrant = report.entrants[order[place]];
    const season::Tally& totals = entrant.season.totals;
    html += std::string("<tr") + (entrant.computer ? " class=\"computer\"" : "") + ">" +
            Td(std::to_string(place + 1), "number") + Td(entrant.name, "name") +
            Td(RecordText(AgainstSpread(totals)), "number ats") + Td(ShareText(AgainstSpread(totals)), "number ats-share") +
            Td(RecordText(OverUnder(totals)), "number ou") + Td(ShareText(OverUnder(totals)), "number ou-share") +
            Td(RecordText(AllPicks(totals)), "number all") + Td(ShareText(AllPicks(totals)), "number all-share") +
            "</tr>\n";
  }
  html += "</tbody></table>\n<h3>By rating</h3>\n<p class=\"note\">The season's wins-losses-pushes of each "
          "rating.</p>\n<table id=\"ratings-table\" class=\"cards\">" +
          CategoryHeadings("Name") + "<tbody>\n";
  // The same order again, so a name stands in the same row in both tables.
  for (const size_t index : order) {
    const Entrant& entrant = report.entrants[index];
    html += "<tr>" + Td(entrant.name, "name");
    for (int category = 0; category < season::kCategoryCount; ++category)
      html += Td(season::TotalTallyText(entrant.season.totals, category), "number rating");
    html += "</tr>\n";
  }
  return html + "</tbody></table></section>\n";
}

std::string ChartSection(const PoolReport& report, const std::vector<size_t>& order) {
  std::string html = "<section id=\"chart\"><h2>Running record</h2>\n";
  const int last_week = LastScoredWeek(report.entrants);
  // Returns before the chart is drawn, so the chart is not asked for with no week to show.
  if (last_week == 0) return html + "<p class=\"note\">No pick has been scored yet.</p></section>\n";
  std::vector<ChartLine> lines;
  // Each line is built for the same last week, so they all have the same length, and an entrant
  // without picks runs flat at zero.
  for (const size_t index : order)
    lines.push_back({report.entrants[index].name, RunningRecord(report.entrants[index], last_week)});
  html += "<p class=\"note\">Wins less losses of all picks after each week, in the order of the standings.</p>\n" +
          RunningRecordChart(lines) + "<ul class=\"legend\">\n";
  // The position in the list picks the colour here and in RunningRecordChart, so legend and chart
  // must go through the same list in the same order.
  for (size_t n = 0; n < lines.size(); ++n)
    html += "<li><span class=\"key\" style=\"border-color:" + LineColour(n) + "\"></span>" + HtmlText(lines[n].name) + "</li>\n";
  return html + "</ul></section>\n";
}

// Chart coordinates need a full stop as the decimal point. snprintf takes it from the C locale, so
// a numeric locale with a comma would spoil the drawing.
std::string Number(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f", value);
  return text;
}

}  // namespace

std::string HtmlText(std::string_view text) {
  std::string safe;
  safe.reserve(text.size());
  for (size_t i = 0; i < text.size();) {
    // Unsigned again, so that bytes from 0x80 up go to the UTF-8 branch rather than being taken
    // for control characters.
    const unsigned char c = static_cast<unsigned char>(text[i]);
    if (c < 0x80) {
      switch (c) {
        case '&': safe += "&amp;"; break;
        case '<': safe += "&lt;"; break;
        case '>': safe += "&gt;"; break;
        case '"': safe += "&quot;"; break;
        case '\'': safe += "&#39;"; break;
        // Tabs and line breaks fall under the control characters too and come out as the
        // replacement character.
        default: safe += c < 0x20 || c == 0x7F ? kReplacement : std::string(1, static_cast<char>(c)); break;
      }
      ++i;
      continue;
    }
    if (const size_t length = Utf8Length(text, i); length > 0) {
      safe += text.substr(i, length);
      i += length;
    } else {
      // Steps over one byte only, so what follows a broken sequence is still looked at: a lone
      // 0xE2 before "<" gives the replacement character and then "&lt;".
      safe += kReplacement;
      ++i;
    }
  }
  return safe;
}

std::string LineColour(size_t n) {
  // Twelve colours that stay apart from one another and from the white page; the computer,
  // wherever it stands, is drawn in the first free one like any other line.
  static constexpr std::array<const char*, 12> kColours{{"#1f77b4", "#d62728", "#2ca02c", "#9467bd", "#ff7f0e",
                                                         "#17becf", "#8c564b", "#e377c2", "#7f7f7f", "#bcbd22",
                                                         "#393b79", "#637939"}};
  // The thirteenth line takes the first colour again, and the chart's dashes then tell the two
  // apart.
  return kColours[n % kColours.size()];
}

std::string RunningRecordChart(const std::vector<ChartLine>& lines) {
  size_t weeks = 0;
  // Both start at zero rather than at the first value, which keeps the zero line inside the chart
  // even when every record is above or below it.
  int32_t low = 0, high = 0;
  for (const ChartLine& line : lines) {
    weeks = std::max(weeks, line.running.size());
    for (const int32_t value : line.running) low = std::min(low, value), high = std::max(high, value);
  }
  // When every record is zero the range would be empty and y would divide by zero; it becomes 0 to
  // 1 instead.
  if (high == low) ++high;
  // The margins leave 588 by 276 units for the lines. The viewBox and the white rectangle below
  // repeat 640 and 320 as text and must change with these.
  constexpr double kWidth = 640, kHeight = 320, kLeft = 40, kRight = 12, kTop = 12, kBottom = 32;
  // Five weeks lie 588 / 4 = 147 apart, the first at 40 and the last at 628. A single week has no
  // gap to divide by and stays at the left edge.
  const double step = weeks > 1 ? (kWidth - kLeft - kRight) / static_cast<double>(weeks - 1) : 0;
  const auto x = [&](size_t week_index) { return kLeft + step * static_cast<double>(week_index); };
  // SVG counts downwards, so the highest record lies at 12 and the lowest at 288. With records
  // from -3 to +6, zero lies at 12 + 276 * 6 / 9 = 196.
  const auto y = [&](int32_t value) {
    return kTop + (kHeight - kTop - kBottom) * static_cast<double>(high - value) / static_cast<double>(high - low);
  };

  std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 640 320\" role=\"img\" "
                    "aria-label=\"Running record of each one, wins less losses, week by week\">\n";
  svg += "<rect x=\"0\" y=\"0\" width=\"640\" height=\"320\" fill=\"#ffffff\"/>\n";
  // Value lines: zero always, and the highest and lowest record reached.
  for (const int32_t value : {high, 0, low}) {
    // If the highest or the lowest record is zero, its line falls exactly on the zero line, with
    // the same colour and label, so drawing it twice does not show.
    svg += "<line x1=\"" + Number(kLeft) + "\" x2=\"" + Number(kWidth - kRight) + "\" y1=\"" + Number(y(value)) +
           "\" y2=\"" + Number(y(value)) + "\" stroke=\"" + (value == 0 ? "#5b6470" : "#d5dae0") + "\" stroke-width=\"1\"/>\n";
    svg += "<text x=\"" + Number(kLeft - 6) + "\" y=\"" + Number(y(value) + 4) +
           "\" font-size=\"12\" text-anchor=\"end\" fill=\"#5b6470\">" + (value > 0 ? "+" : "") + std::to_string(value) +
           "</text>\n";
  }
  for (size_t w = 0; w < weeks; ++w) {
    // The last week keeps its number even when its turn would be skipped: twelve weeks show 1, 3,
    // 5, 7, 9, 11 and 12.
    if (weeks > 10 && w % 2 == 1 && w + 1 != weeks) continue;  // every other week where they crowd
    svg += "<text x=\"" + Number(x(w)) + "\" y=\"" + Number(kHeight - 12) +
           "\" font-size=\"12\" text-anchor=\"middle\" fill=\"#5b6470\">" + std::to_string(w + 1) + "</text>\n";
  }
  svg += "<text x=\"" + Number(kWidth - kRight) + "\" y=\"" + Number(kHeight - 0.5) +
         "\" font-size=\"11\" text-anchor=\"end\" fill=\"#5b6470\">week</text>\n";
  // Later lines are drawn over earlier ones, so where records meet, the entrant lower in the
  // standings lies on top.
  for (size_t n = 0; n < lines.size(); ++n) {
    std::string points;
    // The points are "x,y" pairs with a blank between them; a line with fewer weeks than the
    // longest would simply end sooner.
    for (size_t w = 0; w < lines[n].running.size(); ++w)
      points += (w ? " " : "") + Number(x(w)) + "," + Number(y(lines[n].running[w]));
    // Beyond the twelve colours the lines are dashed, so no two look alike.
    const char* dash = n >= 24 ? " stroke-dasharray=\"2 3\"" : n >= 12 ? " stroke-dasharray=\"7 4\"" : "";
    // The title inside the polyline lets a browser show the name when the pointer rests on the
    // line.
    svg += "<polyline fill=\"none\" stroke=\"" + LineColour(n) + "\" stroke-width=\"2\"" + dash + " points=\"" + points +
           "\"><title>" + HtmlText(lines[n].name) + "</title></polyline>\n";
  }
  return svg + "</svg>\n";
}

std::string ReportPage(const PoolReport& report, const PageOptions& options) {
  const std::vector<size_t> order = StandingsOrder(report.entrants);
  const std::string heading = options.title.empty() ? std::string("Pool report") : options.title;
  // An unknown year is left out: "2024 season, week 05" becomes "week 05".
  const std::string when = (report.season_year > 0 ? std::to_string(report.season_year) + " season, " : std::string()) +
                           WeekTitle(report.week_code);
  // The policy's 'unsafe-inline' for styles is what lets the style block and the legend's border
  // colours work; anything a later section loads from elsewhere would be blocked. kStyle goes in
  // unescaped, being fixed text of this program.
  std::string html =
      "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
      "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
      // Nothing but the page's own style may be used: no script, no file from anywhere.
      "<meta http-equiv=\"Content-Security-Policy\" content=\"default-src 'none'; style-src 'unsafe-inline'\">\n"
      "<title>" + HtmlText(heading + ", " + when) + "</title>\n<style>" + kStyle + "</style>\n</head>\n<body>\n<h1>" +
      HtmlText(heading) + "</h1>\n<p class=\"season\">" + HtmlText(when) + "</p>\n";
  // FormatsSection gives an empty text when no other format is on, so the games then follow the
  // standings directly.
  html += StandingsSection(report, order) + FormatsSection(report) + GamesSection(report) + GridSection(report, options) +
          WeekResultsSection(report) + ChartSection(report, order);
  return html + "</body>\n</html>\n";
}

}  // namespace gvn_report
