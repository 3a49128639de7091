// gvn-report apart from the files: the escaping of outside texts, records and shares, the
// standings' order, the running record and its chart, what a pick shows, and a whole page made
// from a small report that holds nothing but its own style.
#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <string>
#include <vector>

#include "season/codes.h"
#include "season/records.h"
#include "season/scoring.h"
#include "tools/gvn-report/pool_report.h"
#include "tools/gvn-report/report_page.h"

namespace {

using gvn_report::Entrant;
using gvn_report::HtmlText;
using gvn_report::Record;

TEST(ReportText, OutsideTextIsShownAsTheTextItIs) {
  struct Case {
    std::string text, html;
  };
  // Markup characters become entities, and an ampersand is escaped even where it already starts an
  // entity, so the reader sees the text as it was typed. Each byte that is not part of valid
  // UTF-8, and each control character here, becomes one U+FFFD (EF BF BD): the two bytes of the
  // overlong slash give two of them. The last case needs its length of 4, since the literal would
  // otherwise end at the zero byte, and its expected text is split so that the b is not read as a
  // hex digit.
  const Case kCases[] = {
      {"<b>x</b>", "&lt;b&gt;x&lt;/b&gt;"},
      {"A & B \"C\" 'D'", "A &amp; B &quot;C&quot; &#39;D&#39;"},
      {"&lt;", "&amp;lt;"},
      {"ANN SMITH", "ANN SMITH"},
      {"Jos\xC3\xA9 \xE2\x98\x85", "Jos\xC3\xA9 \xE2\x98\x85"},   // UTF-8 stays
      {"M\xFCller", "M\xEF\xBF\xBDller"},                      // a byte that is no UTF-8
      {"\xC0\xAF", "\xEF\xBF\xBD\xEF\xBF\xBD"},                // an overlong slash
      {"\xE2\x98", "\xEF\xBF\xBD\xEF\xBF\xBD"},                // a sequence cut short
      {std::string("a\0b\x1b", 4), "a\xEF\xBF\xBD" "b\xEF\xBF\xBD"},
  };
  for (const Case& c : kCases) EXPECT_EQ(HtmlText(c.text), c.html) << c.text;
}

TEST(ReportRecords, RecordsAndSharesLeaveThePushesOut) {
  // The number in a PickResult is a rating column: 0 to 4 are picks against the spread by stars, 5
  // to 9 are over/under picks, so 6 is an over/under pick with one star.
  season::Tally tally;
  // Against the spread: two plain wins, a three-star loss, a push; over/under: a one-star loss.
  tally.Add(season::PickScore{season::PickResult{0, season::Outcome::Win}, season::PickResult{6, season::Outcome::Loss}});
  tally.Add(season::PickScore{season::PickResult{0, season::Outcome::Win}, std::nullopt});
  tally.Add(season::PickScore{season::PickResult{3, season::Outcome::Loss}, std::nullopt});
  tally.Add(season::PickScore{season::PickResult{4, season::Outcome::Push}, std::nullopt});
  // A Record reads wins, losses, pushes. All picks are the sum of the two kinds: 2-1-1 and 0-1-0
  // make 2-2-1.
  EXPECT_EQ(gvn_report::AgainstSpread(tally), (Record{2, 1, 1}));
  EXPECT_EQ(gvn_report::OverUnder(tally), (Record{0, 1, 0}));
  EXPECT_EQ(gvn_report::AllPicks(tally), (Record{2, 2, 1}));
  EXPECT_EQ(gvn_report::RecordText(gvn_report::AgainstSpread(tally)), "2-1-1");

  struct Share {
    Record record;
    const char* text;
  };
  // The share is wins among wins and losses, so 2-1-1 is 2 of 3. With nothing decided there is no
  // divisor and a dash stands in. The last two fall exactly on a half, 1.25 and 6.25, and must go
  // up; rounding halves to even would give 1.2 and 6.2.
  const Share kShares[] = {{{2, 1, 1}, "66.7%"}, {{1, 7, 0}, "12.5%"}, {{0, 0, 4}, "-"}, {{}, "-"},
                           {{3, 0, 0}, "100.0%"}, {{0, 2, 0}, "0.0%"}, {{1, 2, 0}, "33.3%"},
                           {{1, 79, 0}, "1.3%"}, {{1, 15, 0}, "6.3%"}};
  for (const Share& s : kShares) EXPECT_EQ(gvn_report::ShareText(s.record), s.text) << gvn_report::RecordText(s.record);
}

// An entrant whose season holds these outcomes of plain picks against the spread, by week.
Entrant EntrantWith(const std::string& name, const std::vector<std::vector<season::Outcome>>& weeks) {
  // The outer list is indexed by week, its first entry being week 1; an empty inner list is a week
  // without picks. Each score goes into both the week's tally and the season's totals, which have
  // to agree.
  Entrant entrant;
  entrant.name = name;
  for (size_t w = 0; w < weeks.size(); ++w)
    for (const season::Outcome outcome : weeks[w]) {
      const season::PickScore score{season::PickResult{0, outcome}, std::nullopt};
      entrant.season.weeks[w].tally.Add(score);
      entrant.season.totals.Add(score);
    }
  return entrant;
}

TEST(ReportStandings, BestShareFirstThenMoreWinsThenFewerLossesAndNoPicksLast) {
  using season::Outcome;
  const Outcome W = Outcome::Win, L = Outcome::Loss, P = Outcome::Push;
  const std::vector<Entrant> entrants = {
      EntrantWith("Computer", {{W, L}}),     // 50%, one win
      EntrantWith("No picks", {}),           // nothing decided
      EntrantWith("Two of four", {{W, W, L, L}}),  // 50%, two wins
      EntrantWith("Perfect", {{W}, {P}}),    // 100%
      EntrantWith("Only pushes", {{P, P}}),  // nothing decided
      EntrantWith("Also one", {{W, L, P}}),  // 50%, one win: as the computer, after it
  };
  // The numbers are places in the list above. Of the three at 50%, two wins go before one, and the
  // computer and "Also one" are equal, so they keep their listed order. The two with nothing
  // decided come last, also as listed.
  EXPECT_EQ(gvn_report::StandingsOrder(entrants), (std::vector<size_t>{3, 2, 0, 5, 1, 4}));

  // The running record is wins less losses so far, one value for each week asked for. A push or an
  // empty week repeats the value before it: 2, then 2 - 3 = -1, -1 again, then 0 after the last
  // win.
  EXPECT_EQ(gvn_report::RunningRecord(entrants[3], 3), (std::vector<int32_t>{1, 1, 1}));
  EXPECT_EQ(gvn_report::RunningRecord(EntrantWith("Up and down", {{W, W}, {L, L, L}, {}, {W}}), 4),
            (std::vector<int32_t>{2, -1, -1, 0}));
  // The latest week counts over all the entrants, here week 2 from the push of "Perfect"; with no
  // scores at all it is 0.
  EXPECT_EQ(gvn_report::LastScoredWeek(entrants), 2);  // a push is scored too
  EXPECT_EQ(gvn_report::LastScoredWeek({EntrantWith("No picks", {})}), 0);
}

TEST(ReportPicks, APickShowsItsSideItsRatingAndHowItCameOut) {
  season::TeamList teams{};
  teams[2] = "Buffalo Bills";
  teams[9] = "Miami Dolphins";
  // The codes are two-digit texts, while the team list is indexed by their number. The pick names
  // the visitor, so a mix-up of the two sides would show as "Bills".
  season::Pick pick{.week = "05", .home = "02", .visitor = "09", .favorite = "02", .spread = "03.5",
                    .over_under = "41.0", .ats_pick = "09", .ats_star = "3", .total_pick = "UN", .total_star = "0"};
  EXPECT_EQ(gvn_report::SpreadPickText(pick, teams), "Dolphins");
  EXPECT_EQ(gvn_report::TotalPickText(pick), "Under");
  pick.ats_pick = "00";
  EXPECT_EQ(gvn_report::SpreadPickText(pick, teams), "");
  pick.ats_pick = "17";  // a team that does not play in the game
  EXPECT_EQ(gvn_report::SpreadPickText(pick, teams), "");
  pick.total_pick = "  ";
  EXPECT_EQ(gvn_report::TotalPickText(pick), "");

  // "0" is a pick without stars and still has a word of its own, unlike "5", which is shown as not
  // rated. A blank or a digit beyond these gives no text.
  const std::pair<const char*, const char*> kRatings[] = {
      {"0", "pick"}, {"1", "\u2605"}, {"4", "\u2605\u2605\u2605\u2605"}, {"5", "not rated"}, {" ", ""}, {"7", ""}};
  for (const auto& [star, text] : kRatings) EXPECT_EQ(gvn_report::RatingText(star), text) << star;
  EXPECT_EQ(gvn_report::OutcomeText(season::PickResult{2, season::Outcome::Push}), "push");
  EXPECT_EQ(gvn_report::OutcomeText(std::nullopt), "");
}

TEST(ReportChart, EachLineHasAPointAWeekAndItsNameAsText) {
  const std::string svg = gvn_report::RunningRecordChart(
      {{"Computer", {1, 2, 3}}, {"<b>x</b>", {-1, -2, 0}}, {"Flat", {0, 0, 0}}});
  EXPECT_EQ(svg.rfind("<svg xmlns=\"http://www.w3.org/2000/svg\"", 0), 0u);
  // The title has to follow its line directly and may hold no "<", so a name left unescaped would
  // not match and would be missing from the names below.
  const std::regex polyline("<polyline [^>]*points=\"([^\"]*)\"><title>([^<]*)</title>");
  std::vector<std::string> names;
  for (auto it = std::sregex_iterator(svg.begin(), svg.end(), polyline); it != std::sregex_iterator(); ++it) {
    const std::string points = (*it)[1];
    // A point is written "x,y", so three commas mean three points, one for each week.
    EXPECT_EQ(std::count(points.begin(), points.end(), ','), 3) << points;
    names.push_back((*it)[2]);
  }
  EXPECT_EQ(names, (std::vector<std::string>{"Computer", "&lt;b&gt;x&lt;/b&gt;", "Flat"}));
  // The top and bottom value lines carry the highest and lowest record.
  EXPECT_NE(svg.find(">+3</text>"), std::string::npos);
  // The lowest value is in the middle of the second line, so the scale has to look at every week
  // and not just at where the lines end.
  EXPECT_NE(svg.find(">-2</text>"), std::string::npos);
  EXPECT_NE(gvn_report::LineColour(0), gvn_report::LineColour(1));
}

// The stamp is month/day/year with two digits for the year. The century is the latest one that
// does not pass this_year: in 2026, "00" is 2000 but "27" is 1927. January and February count to
// the season begun the year before, so 02/11/96 gives 1995 and 03/01/96 gives 1996. A stamp that
// does not read as a date, or has anything after it, gives 0.
TEST(ReportSeason, TheYearASeasonBeganFromWhenItsScheduleWasWritten) {
  const struct {
    const char* stamp;
    int this_year, season;
  } cases[] = {
      {"09/01/96", 2026, 1996}, {"12/28/26", 2026, 2026}, {"01/15/27", 2027, 2026},  // the playoffs
      {"02/11/96", 1996, 1995}, {"03/01/96", 1996, 1996}, {"09/01/00", 2026, 2000},
      {"09/01/27", 2026, 1927},  // never a year still to come
      {"", 2026, 0}, {"13/01/96", 2026, 0}, {"09/01/96x", 2026, 0}, {"no date", 2026, 0},
  };
  for (const auto& c : cases) EXPECT_EQ(gvn_report::SeasonYearOf(c.stamp, c.this_year), c.season) << c.stamp;
}

TEST(ReportPage, APageHoldsOnlyItsOwnStyleAndChartAndEscapesEveryName) {
  gvn_report::PoolReport report;
  report.week_code = "05";
  report.teams[2] = "Buffalo Bills";
  report.teams[9] = "Miami <Dolphins>";
  season::Game game = season::NewGame("05", "02", "09");
  game.home_score = "24";
  game.visitor_score = "17";
  report.week_games = report.games = {game};
  // Four empty weeks come first so that the outcome falls in week 5, the week of the report.
  Entrant computer = EntrantWith("Computer", {{}, {}, {}, {}, {season::Outcome::Win}});
  computer.computer = true;
  Entrant member = EntrantWith("<b>x</b>", {{}, {}, {}, {}, {season::Outcome::Loss}});
  member.results_name = "<b>x</b>";
  member.has_table = true;
  member.week_picks = {season::Pick{.week = "05", .home = "02", .visitor = "09", .favorite = "02", .spread = "03.5",
                                    .over_under = "40.5", .ats_pick = "09", .ats_star = "2", .total_pick = "OV",
                                    .total_star = "0"}};
  // The week is scored from the picks and the final score, so both must be filled in before this
  // call.
  member.week = season::ScoreWeek(member.week_picks, "05", report.games);
  // The list takes copies, so a later change to computer or member would not reach the report.
  report.entrants = {computer, member};

  const std::string page = gvn_report::ReportPage(report);
  EXPECT_EQ(page.rfind("<!DOCTYPE html>", 0), 0u);
  EXPECT_EQ(page.find("<b>"), std::string::npos);
  EXPECT_EQ(page.find("<Dolphins>"), std::string::npos);
  EXPECT_NE(page.find("<td class=\"name\">&lt;b&gt;x&lt;/b&gt;</td>"), std::string::npos);
  // The short name keeps the brackets of the team's name, so team names need escaping as much as
  // members' names do.
  EXPECT_NE(page.find("&lt;Dolphins&gt; at Bills"), std::string::npos);
  // Nothing that runs, and nothing from elsewhere: the only address is the SVG namespace.
  for (const char* absent : {"<script", "src=", "<link", "<img", "url(", "@import", "<iframe", "<object"})
    EXPECT_EQ(page.find(absent), std::string::npos) << absent;
  // A match runs up to the next quote and must equal the namespace as a whole. The bare "//" also
  // catches addresses written without a scheme.
  const std::regex address("(https?:|file:|//)[^\"]*");
  for (auto it = std::sregex_iterator(page.begin(), page.end(), address); it != std::sregex_iterator(); ++it)
    EXPECT_EQ(it->str(), "http://www.w3.org/2000/svg");
  EXPECT_NE(page.find("<meta name=\"viewport\""), std::string::npos);
  // The member's pick: the visitor with two stars, lost by 3.5; the over on 40.5 won.
  EXPECT_NE(page.find("<span class=\"pick lost\" title=\"lost\">&lt;Dolphins&gt; \u2605\u2605 \u2717</span>"),
            std::string::npos);
  // The game's 24 + 17 = 41 points are half a point over the line. "pick" is the text of the
  // rating "0".
  EXPECT_NE(page.find("<span class=\"pick won\" title=\"won\">Over pick \u2713</span>"), std::string::npos);
  EXPECT_NE(page.find("&lt;Dolphins&gt; 17 at Bills 24"), std::string::npos);
}

}  // namespace
