// gvn-report on a season that plays every pool format: each format's standings, the survivors
// left and the weekly winners on the page; a formats table that cannot be read; a season of the
// picks against the spread alone has no formats part.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "season/format_tables.h"
#include "season/records.h"
#include "season/users.h"
#include "tests/tools/tools_fixture.h"

namespace {

namespace fs = std::filesystem;
using tools_test::ReadFile;

// Week 01: the Bills (02) beat the Dolphins (09) 24-17, the Patriots (10) won at the Colts (03)
// 13-10, the last game, 23 points. Week 02: one game still to play.
class ReportFormats : public tools_test::SeasonDirectoryTest {
 protected:
  // The tables are written under the current folder, so the working folder moves into the season
  // first and back out at the end. The tool is then started from above it with "--dir season".
  void SetUp() override {
    SeasonDirectoryTest::SetUp();
    fs::current_path("season");
    season::Game bills = season::NewGame("01", "02", "09");
    bills.home_score = "24";
    bills.visitor_score = "17";
    season::Game colts = season::NewGame("01", "03", "10");
    colts.home_score = "10";
    colts.visitor_score = "13";
    // The order of the schedule matters: where no days are kept, the last game listed for a week
    // gives the points for its tiebreak, here the Colts' 23 and not the Bills' 41. The game of
    // week 02 gets no scores, which keeps that week open.
    for (const season::Game& game : {bills, colts, season::NewGame("02", "02", "10")}) season::AppendGame(game);
    const season::User users[] = {{"AAAAAAAA", "ANN <b>SMITH</b>"}, {"BBBBBBBB", "BOB JONES"}};
    ASSERT_TRUE(season::WriteUsers(users));
    std::string error;
    ASSERT_TRUE(season::WriteSeasonFormats(*season::ParseFormatList("straight,confidence,survivor,tiebreak", error)));
    // A row is the member's key, week, home team, visitor and the team picked. Ann has both
    // winners (02 and 10), 2-0-0; Bob has the Bills but also the losing Colts, 1-1-0.
    const std::vector<season::WinnerPick> straight{{"AAAAAAAA", "01", "02", "09", "02"}, {"AAAAAAAA", "01", "03", "10", "10"},
                                                   {"BBBBBBBB", "01", "02", "09", "02"}, {"BBBBBBBB", "01", "03", "10", "03"}};
    // The last number is what a right pick earns. Ann earns 1 on the Bills and misses 2 on the
    // Colts; Bob misses 2 on the Dolphins and earns 1 on the Patriots. The equal totals leave the
    // week's confidence winner to the tiebreak guesses.
    const std::vector<season::WinnerPick> confidence{{"AAAAAAAA", "01", "02", "09", "02", 1}, {"AAAAAAAA", "01", "03", "10", "03", 2},
                                                     {"BBBBBBBB", "01", "02", "09", "09", 2}, {"BBBBBBBB", "01", "03", "10", "10", 1}};
    // Ann's team won and Bob's lost, so one member stays in and the other goes out in the first
    // week.
    const std::vector<season::SurvivorPick> survivor{{"AAAAAAAA", "01", "02"}, {"BBBBBBBB", "01", "03"}};
    // The guesses are set so that 23 points favour Bob and 41 favour Ann. With guesses that favour
    // the same member for both totals, the tests could not tell which game decided.
    const std::vector<season::TiebreakPick> tiebreak{{"AAAAAAAA", "01", 30}, {"BBBBBBBB", "01", 20}};
    ASSERT_TRUE(season::WriteStraightPicks(straight));
    ASSERT_TRUE(season::WriteConfidencePicks(confidence));
    ASSERT_TRUE(season::WriteSurvivorPicks(survivor));
    ASSERT_TRUE(season::WriteTiebreakPicks(tiebreak));
    fs::current_path(dir_);
  }
  // Gives the tool's exit status. Without -o the page is what the tool prints, and that is kept in
  // out.html; its messages are read from err.txt.
  static int Run(const std::string& arguments) { return RunTool("gvn-report", arguments, "out.html"); }
};

TEST_F(ReportFormats, EachFormatsStandingsTheSurvivorsLeftAndTheWeeklyWinners) {
  ASSERT_EQ(Run("--dir season --week 2"), 0) << ReadFile("err.txt");
  const std::string page = ReadFile("out.html");
  const std::string ann = "ANN &lt;b&gt;SMITH&lt;/b&gt;";
  for (const std::string& expected : std::vector<std::string>{
           "<td class=\"number\" data-label=\"#\">1</td><td class=\"name\">" + ann +
               "</td><td class=\"number straight\" data-label=\"Won-lost-push\">2-0-0</td>",
           "<td class=\"number\" data-label=\"#\">2</td><td class=\"name\">BOB JONES</td>"
           "<td class=\"number straight\" data-label=\"Won-lost-push\">1-1-0</td>",
           // Both score 1 in confidence; Bob's guess of 20 is 3 under the 23 points, Ann's 7 over.
           "<td class=\"name\">BOB JONES</td><td class=\"number points\" data-label=\"Points\">1</td>"
           "<td class=\"number weeks\" data-label=\"Weeks won\">1</td>",
           "<p class=\"note\" id=\"survivors-left\">1 of 2 members still in: " + ann + ".</p>",
           "<td class=\"name\">" + ann + "</td><td class=\"run in\" data-label=\"Run\">in, 1 week survived</td>",
           "<td class=\"name\">BOB JONES</td><td class=\"run\" data-label=\"Run\">out in week 01, lost (0 weeks survived)</td>",
           "<tr><td class=\"number\" data-label=\"Week\">01</td><td class=\"winners ats\" data-label=\"Against the spread\">-</td>"
           "<td class=\"winners straight\" data-label=\"Straight\">" + ann +
               "</td><td class=\"winners confidence\" data-label=\"Confidence\">BOB JONES</td>"
               "<td class=\"winners tiebreak\" data-label=\"Tiebreak\">BOB JONES</td></tr>",
       }) {
    EXPECT_NE(page.find(expected), std::string::npos) << expected;
  }
  // The report is asked for up to week 2, yet a week with a game still to play gets no row of
  // winners.
  EXPECT_EQ(page.find("data-label=\"Week\">02</td>"), std::string::npos) << "week 02 has not ended";
  EXPECT_EQ(page.find("<b>"), std::string::npos);
}

TEST_F(ReportFormats, TheTiebreakGameIsTheWeeksLastByItsDayWhereTheDaysAreKept) {
  // The Bills' game, first in the schedule, is played a week after the Colts': its 41 points
  // decide, and Ann's 30 is closer than Bob's 20, in confidence (tied at 1) and the tiebreak.
  gvn_test::WriteFile("season/gvn-serve.days", "01 02 09 1996-09-08\n01 03 10 1996-09-01\n");
  // From 41 points Ann's guess is 11 away and Bob's 21, the reverse of the test above with the
  // same picks.
  ASSERT_EQ(Run("--dir season --week 2"), 0) << ReadFile("err.txt");
  const std::string ann = "ANN &lt;b&gt;SMITH&lt;/b&gt;";
  const std::string expected = "<td class=\"winners confidence\" data-label=\"Confidence\">" + ann +
                               "</td><td class=\"winners tiebreak\" data-label=\"Tiebreak\">" + ann + "</td></tr>";
  EXPECT_NE(ReadFile("out.html").find(expected), std::string::npos) << expected;
}

TEST_F(ReportFormats, AFormatsTableThatCannotBeReadIsSaidAndNoPageIsWritten) {
  // This overwrites the good table from SetUp, while the list of formats still names survivor, so
  // the report has to open the broken file.
  gvn_test::WriteFile("season/survivor.dbf", "not a table");
  EXPECT_EQ(Run("--dir season --week 1 -o page.html"), 1);
  EXPECT_NE(ReadFile("err.txt").find("gvn-report: survivor.dbf cannot be read as a table: "), std::string::npos) << ReadFile("err.txt");
  // A failed run must not leave a page behind that could pass for a finished one.
  EXPECT_FALSE(fs::exists("page.html"));
}

TEST_F(ReportFormats, APoolOfThePicksAgainstTheSpreadAloneHasNoFormatsPart) {
  // The pick tables from SetUp stay in place, so it is the empty list of formats, not a lack of
  // picks, that removes the part.
  InSeason([] { return season::WriteSeasonFormats(season::FormatSet()); });
  ASSERT_EQ(Run("--dir season --week 1"), 0) << ReadFile("err.txt");
  EXPECT_EQ(ReadFile("out.html").find("id=\"formats\""), std::string::npos);
  // A season with no list of formats at all must give the same page as one whose list is empty.
  fs::remove("season/formats.dbf");
  ASSERT_EQ(Run("--dir season --week 1"), 0) << ReadFile("err.txt");
  EXPECT_EQ(ReadFile("out.html").find("id=\"formats\""), std::string::npos);
}

}  // namespace
