/*
 * Builds the HTML section on the formats a pool plays beside its picks against the spread.
 * ReadFormats comes first: it loads the formats and their picks and leaves the computed standings
 * in the report, for which the entrants, their season results and the games must already be there.
 * FormatsSection then only reads the report and joins a table for each extra format that is on,
 * with the weekly winners last. The tables sort positions rather than members, because NameOf
 * finds a name by the member's position in the standings.
 */
#include "tools/gvn-report/format_section.h"

#include <algorithm>
#include <numeric>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "season/format_tables.h"
#include "tools/gvn-report/report_page.h"
#include "tools/gvn-serve/game_days.h"

namespace gvn_report {
namespace {

using season::Format;
using season::FormatMember;

// A table of the page's cards: on a phone each row is a card and each cell is named by its
// column's heading (the name cell stands alone).
struct CardTable {
  // Written to the page as it stands, like the headings, so both must be fixed text; only the
  // cells go through HtmlText.
  const char* id;
  std::vector<const char*> headings;

  std::string Start() const {
    std::string html = std::string("<table id=\"") + id + "\" class=\"cards\"><thead><tr>";
    for (const char* heading : headings) html += std::string("<th>") + heading + "</th>";
    return html + "</tr></thead><tbody>\n";
  }
  // The cells' texts, each made safe, with their classes, in the order of the headings.
  std::string Row(std::initializer_list<std::pair<std::string, const char*>> cells) const {
    // A row must not have more cells than the table has headings, since each label is taken by the
    // cell's position.
    std::string row = "<tr>";
    size_t column = 0;
    for (const auto& [text, cls] : cells) {
      row += std::string("<td class=\"") + cls + "\"";
      // Only the exact class "name" goes without a label; "number points" and the like get theirs.
      // The column advances past the name too, so later cells keep their own headings.
      if (std::string_view(cls) != "name") row += std::string(" data-label=\"") + headings[column] + "\"";
      row += ">" + HtmlText(text) + "</td>";
      ++column;
    }
    return row + "</tr>\n";
  }
};
constexpr const char* kTableEnd = "</tbody></table>\n";

const CardTable kStraight{"straight-table", {"#", "Name", "Won-lost-push", "%", "Weeks won"}};
const CardTable kConfidence{"confidence-table", {"#", "Name", "Points", "Weeks won"}};
const CardTable kSurvivor{"survivor-table", {"Name", "Run"}};
const CardTable kTiebreak{"tiebreak-table", {"#", "Name", "Weeks won"}};

// The members leave out the report's first entrant, so member 0 is entrants[1]. This holds only
// while the standings keep the order in which ReadFormats lists the members.
const std::string& NameOf(const PoolReport& report, size_t member) { return report.entrants[member + 1].name; }

// The counts are indexed by the format's enum value.
int WeeksWon(const FormatMember& member, Format format) { return member.weeks_won[static_cast<size_t>(format)]; }

// The members' places, best first by `better`; members alike keep the list's order.
template <class Better>
std::vector<size_t> Order(const std::vector<FormatMember>& members, Better better) {
  // Sorts indexes, so the members stay in place: points of 50, 70 and 50 give 1, 0, 2. `better`
  // must return false for members that are alike, as std::stable_sort needs a strict ordering.
  std::vector<size_t> order(members.size());
  std::iota(order.begin(), order.end(), size_t{0});
  std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return better(members[a], members[b]); });
  return order;
}

std::string StraightTable(const PoolReport& report, const std::vector<FormatMember>& members) {
  std::string html = "<h3>Straight</h3>\n<p class=\"note\">The winner of each game, no spread; a tie is a push.</p>\n" +
                     kStraight.Start();
  const std::vector<size_t> order = Order(members, [](const FormatMember& a, const FormatMember& b) {
    // More wins rank first, then fewer losses, so 10-5-1 stands above 10-6-0. The percentage shown
    // plays no part.
    if (a.straight.wins != b.straight.wins) return a.straight.wins > b.straight.wins;
    return a.straight.losses < b.straight.losses;
  });
  // The number is the position in the order, so two members with equal records get successive
  // numbers, not a shared one.
  for (size_t place = 0; place < order.size(); ++place) {
    const FormatMember& member = members[order[place]];
    const Record record{member.straight.wins, member.straight.losses, member.straight.pushes};
    html += kStraight.Row({{std::to_string(place + 1), "number"}, {NameOf(report, order[place]), "name"},
                      {RecordText(record), "number straight"}, {ShareText(record), "number"},
                      {std::to_string(WeeksWon(member, Format::Straight)), "number weeks"}});
  }
  return html + kTableEnd;
}

std::string ConfidenceTable(const PoolReport& report, const std::vector<FormatMember>& members) {
  std::string html = "<h3>Confidence</h3>\n<p class=\"note\">The numbers of the games picked right.</p>\n" +
                     kConfidence.Start();
  // Points alone decide; weeks won are shown but do not separate members level on points.
  const std::vector<size_t> order =
      Order(members, [](const FormatMember& a, const FormatMember& b) { return a.confidence > b.confidence; });
  for (size_t place = 0; place < order.size(); ++place) {
    const FormatMember& member = members[order[place]];
    html += kConfidence.Row({{std::to_string(place + 1), "number"}, {NameOf(report, order[place]), "name"},
                      {std::to_string(member.confidence), "number points"},
                      {std::to_string(WeeksWon(member, Format::Confidence)), "number weeks"}});
  }
  return html + kTableEnd;
}

std::string RunText(const season::SurvivorRun& run) {
  // Only 1 takes the singular; no wins reads "0 weeks".
  const std::string wins = std::to_string(run.wins) + (run.wins == 1 ? " week" : " weeks");
  switch (run.end) {
    // An end of None covers both a member still in and one who has not started; `alive` tells them
    // apart.
    case season::SurvivorEnd::None: return run.alive ? "in, " + wins + " survived" : "no pick yet";
    case season::SurvivorEnd::Lost: return "out in week " + season::SeasonWeekCode(run.out_week) + ", lost (" + wins + " survived)";
    case season::SurvivorEnd::Tied: return "out in week " + season::SeasonWeekCode(run.out_week) + ", tied (" + wins + " survived)";
    case season::SurvivorEnd::Missed:
      return "out in week " + season::SeasonWeekCode(run.out_week) + ", no winning pick (" + wins + " survived)";
  }
  // Reached only by a value that none of the cases names.
  return {};
}

std::string SurvivorTable(const PoolReport& report, const season::FormatStandings& standings) {
  const std::vector<FormatMember>& members = standings.members;
  // A member neither in nor out has made no pick and is not counted. With 3 in, 5 out and 2
  // without a pick, the line reads 3 of 8 members.
  const size_t playing = static_cast<size_t>(std::count_if(members.begin(), members.end(), [](const FormatMember& m) {
    return m.survivor.alive || m.survivor.out_week != 0;
  }));
  std::string html = "<h3>Survivor</h3>\n<p class=\"note\" id=\"survivors-left\">" +
                     std::to_string(standings.survivors_left.size()) + " of " + std::to_string(playing) +
                     (playing == 1 ? " member" : " members") + " still in";
  // The names are joined raw and made safe once as a whole below; escaping them here as well would
  // do it twice.
  std::string names;
  for (size_t m = 0; m < members.size(); ++m)
    if (members[m].survivor.alive) names += (names.empty() ? "" : ", ") + NameOf(report, m);
  html += names.empty() ? std::string(".") : ": " + HtmlText(names) + ".";
  html += "</p>\n" + kSurvivor.Start();
  const std::vector<size_t> order = Order(members, [](const FormatMember& a, const FormatMember& b) {
    // Those still in come first, then the latest to go out, then the longer run. A member without
    // a pick has out week 0 and so lands at the bottom.
    if (a.survivor.alive != b.survivor.alive) return a.survivor.alive;
    if (a.survivor.out_week != b.survivor.out_week) return a.survivor.out_week > b.survivor.out_week;
    return a.survivor.wins > b.survivor.wins;
  });
  for (const size_t m : order)
    html += kSurvivor.Row({{NameOf(report, m), "name"}, {RunText(members[m].survivor), members[m].survivor.alive ? "run in" : "run"}});
  return html + kTableEnd;
}

std::string TiebreakTable(const PoolReport& report, const std::vector<FormatMember>& members) {
  std::string html = "<h3>Tiebreak</h3>\n<p class=\"note\">The combined points of the week's last game: closest wins, "
                     "then a guess under before one over.</p>\n" +
                     kTiebreak.Start();
  // Ranks by weeks won alone, as the guesses are settled week by week in the standings and do not
  // appear here.
  const std::vector<size_t> order = Order(members, [](const FormatMember& a, const FormatMember& b) {
    return WeeksWon(a, Format::Tiebreak) > WeeksWon(b, Format::Tiebreak);
  });
  for (size_t place = 0; place < order.size(); ++place)
    html += kTiebreak.Row({{std::to_string(place + 1), "number"}, {NameOf(report, order[place]), "name"},
                      {std::to_string(WeeksWon(members[order[place]], Format::Tiebreak)), "number weeks"}});
  return html + kTableEnd;
}

// Supplies the column headings and cell labels of WinnersTable, where it is written unescaped, and
// the list of formats in FormatsSection.
const char* Heading(Format format) {
  switch (format) {
    case Format::Ats: return "Against the spread";
    case Format::Straight: return "Straight";
    case Format::Confidence: return "Confidence";
    case Format::Survivor: return "Survivor";
    case Format::Tiebreak: return "Tiebreak";
  }
  return "";
}

std::string WinnersTable(const PoolReport& report) {
  std::vector<Format> shown;
  // Survivor gets no column even when it is on; its own table shows the runs.
  for (Format format : season::kFormats)
    if (report.formats.Has(format) && format != Format::Survivor) shown.push_back(format);
  std::string html = "<h3>Weekly winners</h3>\n<p class=\"note\">Each week once every game has its score: the most "
                     "wins (points in confidence)";
  html += report.formats.Has(Format::Tiebreak) ? ", ties broken by the tiebreak" : "";
  html += "; names together shared the week.</p>\n<table id=\"winners-table\" class=\"cards\"><thead><tr><th>Week</th>";
  for (Format format : shown) html += std::string("<th>") + Heading(format) + "</th>";
  html += "</tr></thead><tbody>\n";
  int week = 0;
  // Each turn writes one week, and the loop at its end moves w past that week's entries. Entries
  // of one week must therefore stand together: for weeks 1, 1, 2, w goes 0, 2, 3.
  for (size_t w = 0; w < report.format_standings.winners.size();) {
    week = report.format_standings.winners[w].week;
    html += "<tr><td class=\"number\" data-label=\"Week\">" + season::SeasonWeekCode(week) + "</td>";
    for (Format format : shown) {
      std::string names;
      // Starts at the week's first entry and stops where the week changes, so only this row's
      // winners are searched.
      for (size_t k = w; k < report.format_standings.winners.size() && report.format_standings.winners[k].week == week; ++k) {
        if (report.format_standings.winners[k].format != format) continue;
        // Winners are kept by member key, so each is looked up in the standings for the position
        // NameOf needs; a key found nowhere adds no name.
        for (const std::string& key : report.format_standings.winners[k].members)
          for (size_t m = 0; m < report.format_standings.members.size(); ++m)
            if (report.format_standings.members[m].member == key) names += (names.empty() ? "" : ", ") + NameOf(report, m);
      }
      // A format without a winner that week shows "-", which keeps one cell under each heading.
      html += "<td class=\"winners " + std::string(season::FormatName(format)) + "\" data-label=\"" + Heading(format) +
              "\">" + HtmlText(names.empty() ? "-" : names) + "</td>";
    }
    html += "</tr>\n";
    while (w < report.format_standings.winners.size() && report.format_standings.winners[w].week == week) ++w;
  }
  html += kTableEnd;
  if (report.format_standings.winners.empty()) html += "<p class=\"note\">No week has ended yet.</p>\n";
  return html;
}

}  // namespace

// Throws std::runtime_error with the reader's message if either table cannot be read. Both are
// read before the report is touched, so a failed read leaves it as it was.
void ReadFormats(PoolReport& report) {
  const season::TableRead<season::FormatSet> formats = season::ReadSeasonFormats();
  if (!formats.ok()) throw std::runtime_error(formats.error);
  const season::TableRead<season::FormatPicks> picks = season::ReadFormatPicks();
  if (!picks.ok()) throw std::runtime_error(picks.error);
  // The two lists run in step: entry k of each belongs to entrants[k + 1], the offset that NameOf
  // adds back.
  std::vector<std::string> members;
  std::vector<season::SeasonResults> ats;
  for (size_t i = 1; i < report.entrants.size(); ++i) {
    members.push_back(report.entrants[i].file_key);
    ats.push_back(report.entrants[i].season);
  }
  report.formats = formats.value;
  // The tiebreak's game is the week's last by its day where gvn-import has kept the days.
  report.format_standings = season::StandingsOf(formats.value, members, ats, report.games, picks.value,
                                                gvn_serve::KickoffOfDays(gvn_serve::ReadGameDays()));
}

std::string FormatsSection(const PoolReport& report) {
  // A report whose formats equal the default set gets no section at all, not even a heading.
  if (report.formats == season::FormatSet()) return {};
  std::string on;
  // Ats is left out of the list because the sentence names what is played beside it.
  for (Format format : season::kFormats)
    if (format != Format::Ats && report.formats.Has(format)) on += std::string(on.empty() ? "" : ", ") + Heading(format);
  std::string html = "<section id=\"formats\"><h2>Pool formats</h2>\n<p class=\"note\">Played beside the picks against "
                     "the spread: " + HtmlText(on) + ".</p>\n";
  const std::vector<FormatMember>& members = report.format_standings.members;
  if (report.formats.Has(Format::Straight)) html += StraightTable(report, members);
  if (report.formats.Has(Format::Confidence)) html += ConfidenceTable(report, members);
  if (report.formats.Has(Format::Survivor)) html += SurvivorTable(report, report.format_standings);
  if (report.formats.Has(Format::Tiebreak)) html += TiebreakTable(report, members);
  // The winners table follows whichever formats are on, since it picks its own columns from the
  // same set.
  return html + WinnersTable(report) + "</section>\n";
}

}  // namespace gvn_report
