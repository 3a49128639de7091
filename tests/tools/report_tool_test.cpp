// gvn-report run as the operator runs it on a small season directory made through the season
// layer: the page on standard output or in a file, a member whose table is missing, picks of a
// game not yet played, the pool's name, a table that cannot be read, a season directory without
// its schedule, and wrong command lines.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "season/codes.h"
#include "season/records.h"
#include "season/tables.h"
#include "season/users.h"
#include "tests/support/files.h"
#include "tests/tools/tools_fixture.h"

namespace {

namespace fs = std::filesystem;

using tools_test::ReadFile;

// Week 05: the Bills (favoured by 3.5) beat the Dolphins 24-17. One member picked the Bills with
// two stars and the over on 40.5; a second member's table is gone.
class ReportTool : public tools_test::SeasonDirectoryTest {
 protected:
  void SetUp() override {
    SeasonDirectoryTest::SetUp();
    fs::current_path("season");
    season::Game game = season::NewGame("05", "02", "09");
    game.spread = "03.5";
    game.over_under = "40.5";
    game.home_score = "24";
    game.visitor_score = "17";
    season::AppendGame(game);
    ASSERT_TRUE(season::CreatePickTable("AAAAAAAA"));
    const season::Pick pick{.week = "05", .home = "02", .visitor = "09", .favorite = "02", .spread = "03.5",
                            .over_under = "40.5", .ats_pick = "02", .ats_star = "2", .total_pick = "OV",
                            .total_star = "0"};
    season::AppendPicks("aaaaaaaa.dbf", std::span(&pick, 1));
    const season::User users[] = {{"AAAAAAAA", "ANN SMITH"}, {"BBBBBBBB", "BOB JONES"}};
    ASSERT_TRUE(season::WriteUsers(users));
    fs::current_path(dir_);
  }
  static int Run(const std::string& arguments) { return RunTool("gvn-report", arguments, "out.html"); }
};

// A link planted where the page is written first is refused: its target and the page stay.
TEST_F(ReportTool, ALinkPlantedBesideThePageIsNotWrittenThrough) {
  gvn_test::WriteFile("victim", "someone else's file");
  gvn_test::WriteFile("page.html", "last week's page");
  fs::create_symlink("victim", "page.html.new");
  EXPECT_EQ(Run("--dir season --week 5 -o page.html"), 1);
  EXPECT_NE(ReadFile("err.txt").find("page.html.new: File exists"), std::string::npos) << ReadFile("err.txt");
  EXPECT_EQ(ReadFile("victim"), "someone else's file");
  EXPECT_EQ(ReadFile("page.html"), "last week's page");
  EXPECT_TRUE(fs::is_regular_file(fs::symlink_status("page.html")));
}

TEST_F(ReportTool, ThePageGoesToAFileOrToStandardOutputAlike) {
  ASSERT_EQ(Run("--dir season --week 5 -o page.html"), 0) << ReadFile("err.txt");
  EXPECT_EQ(ReadFile("out.html"), "");
  const std::string page = ReadFile("page.html");
  EXPECT_FALSE(fs::exists("page.html.new"));
  ASSERT_EQ(Run("--week 05 --dir season"), 0);
  EXPECT_EQ(ReadFile("out.html"), page);

  // The season's year from when its schedule was written (the machine's 1 September 1996).
  EXPECT_NE(page.find("<title>Pool report, 1996 season, week 05</title>"), std::string::npos);
  EXPECT_NE(page.find("<h1>Pool report</h1>\n<p class=\"season\">1996 season, week 05</p>"), std::string::npos);
  EXPECT_NE(page.find("<td data-label=\"Dolphins at Bills:\"><span class=\"pick won\" title=\"won\">Bills \u2605\u2605 "
                      "\u2713</span><span class=\"pick won\" title=\"won\">Over pick \u2713</span></td>"),
            std::string::npos);
  EXPECT_NE(page.find("<td class=\"name\">A  SMITH</td><td class=\"tally\">00 00 00</td><td class=\"tally\">00 00 00</td>"
                      "<td class=\"tally\">01 00 00</td>"),
            std::string::npos);
  EXPECT_NE(page.find("<td class=\"name\">BOB JONES</td><td class=\"none\" colspan=\"1\">This member's pick table is "
                      "missing.</td>"),
            std::string::npos);
  EXPECT_NE(page.find("<td class=\"name\">B  JONES</td><td class=\"tally\"></td>"), std::string::npos);
  EXPECT_NE(page.find("<td class=\"number all\">2-0-0</td><td class=\"number all-share\">100.0%</td>"), std::string::npos);

  // A page written again replaces the old one whole.
  gvn_test::WriteFile("page.html", "an older page, longer than nothing at all");
  ASSERT_EQ(Run("--dir season --week 5 -o page.html"), 0);
  EXPECT_EQ(ReadFile("page.html"), page);
}

// Week 06 is still to be played: a member's pick of it stays off the page until its score is in,
// unless the operator asks for every pick; a game of the week the member has not picked (its
// record as the first visit copies it) reads as no pick either way. The pool's name heads the page
// as text.
TEST_F(ReportTool, PicksOfGamesNotPlayedStayOffThePageUnlessAskedAndTheTitleIsText) {
  fs::current_path("season");
  season::AppendGame(season::NewGame("06", "09", "02"));
  const season::Game unpicked = season::NewGame("06", "03", "04");
  season::AppendGame(unpicked);
  season::Pick not_picked = season::PickOfGame(unpicked);
  not_picked.ats_pick = not_picked.total_pick = season::kNoPick;
  not_picked.ats_star = not_picked.total_star = season::kStarUnrated;
  const season::Pick picks[] = {{.week = "06", .home = "09", .visitor = "02", .favorite = "09", .spread = "00.0",
                                 .over_under = "00.0", .ats_pick = "02", .ats_star = "3", .total_pick = "UN",
                                 .total_star = "1"},
                                not_picked};
  season::AppendPicks("aaaaaaaa.dbf", picks);
  fs::current_path(dir_);
  // The member's row of the grid ends with the game not picked.
  const std::string unpicked_cell =
      "<td data-label=\"Broncos at Bengals:\"><span class=\"pick none\">-</span></td></tr>\n<tr><td "
      "class=\"name\">BOB JONES";

  ASSERT_EQ(Run("--dir season --week 6 --title \"The <Office> pool\""), 0) << ReadFile("err.txt");
  std::string page = ReadFile("out.html");
  EXPECT_NE(page.find("<td data-label=\"Bills at Dolphins:\"><span class=\"pick hidden\">picked</span></td>"),
            std::string::npos);
  EXPECT_EQ(page.find("Bills \u2605\u2605\u2605"), std::string::npos);
  EXPECT_EQ(page.find("Under \u2605"), std::string::npos);
  EXPECT_NE(page.find("<title>The &lt;Office&gt; pool, 1996 season, week 06</title>"), std::string::npos);
  EXPECT_NE(page.find("<h1>The &lt;Office&gt; pool</h1>"), std::string::npos);
  EXPECT_NE(page.find("not played yet"), std::string::npos);
  EXPECT_NE(page.find(unpicked_cell), std::string::npos);

  ASSERT_EQ(Run("--show-picks --dir season --week 6"), 0) << ReadFile("err.txt");
  page = ReadFile("out.html");
  EXPECT_NE(page.find("<span class=\"pick\">Bills \u2605\u2605\u2605</span><span class=\"pick\">Under \u2605</span>"),
            std::string::npos);
  EXPECT_EQ(page.find("picked</span>"), std::string::npos);
  EXPECT_NE(page.find(unpicked_cell), std::string::npos);
  // The played week still shows its picks without being asked.
  ASSERT_EQ(Run("--dir season --week 5"), 0);
  EXPECT_NE(ReadFile("out.html").find("Bills \u2605\u2605 \u2713"), std::string::npos);
}

// A damaged table is said on standard error with its name and the engine's reason; standard
// output, where the page goes without -o, stays empty: no code line of the table engine in it.
TEST_F(ReportTool, ASeasonFileThatCannotBeReadIsSaidAndNoPageIsWritten) {
  struct Case {
    const char* file;
    std::string bytes;
    const char* arguments;
    const char* error;
  };
  const Case kCases[] = {
      {"season/aaaaaaaa.dbf", "not a table", "--dir season --week 5 -o page.html",
       "gvn-report: AAAAAAAA.dbf cannot be read as a table: its header is damaged (code 1); no page was written\n"},
      {"season/comp_pks.dbf", "", "--dir season --week 5",
       "gvn-report: comp_pks.dbf cannot be read as a table: its header is damaged (code 1); no page was written\n"},
      {"season/schedule.dbf", std::string(40, 'x'), "--dir season --week 5",
       "gvn-report: schedule.dbf cannot be read as a table: its header is damaged (code 16); no page "
       "was written\n"},
  };
  for (const Case& c : kCases) {
    const std::string before = ReadFile(c.file);
    gvn_test::WriteFile(c.file, c.bytes);
    EXPECT_EQ(Run(c.arguments), 1) << c.file;
    EXPECT_EQ(ReadFile("err.txt"), c.error) << c.file;
    EXPECT_EQ(ReadFile("out.html"), "") << c.file;
    EXPECT_FALSE(fs::exists("page.html")) << c.file;
    gvn_test::WriteFile(c.file, before);
  }

  fs::remove("season/schedule.dbf");
  EXPECT_EQ(Run("--dir season --week 5 -o page.html"), 1);
  EXPECT_EQ(ReadFile("err.txt"), "gvn-report: the season directory has no schedule.dbf; no page was written\n");
  EXPECT_EQ(Run("--dir nowhere --week 5"), 1);
  EXPECT_EQ(ReadFile("err.txt"), "gvn-report: cannot work in the folder nowhere\n");
  EXPECT_EQ(Run("--dir season --week 5 -o no/such/folder/page.html"), 1);
  EXPECT_FALSE(fs::exists("page.html"));
}

TEST_F(ReportTool, AWrongCommandLineIsSaid) {
  const std::pair<const char*, const char*> kCases[] = {
      {"--dir season", "--week is missing"},
      {"--week 31", "--week needs a week from 1 to 30 or P1 to P9, not \"31\""},
      {"--week P0", "--week needs a week from 1 to 30 or P1 to P9, not \"P0\""},
      {"--week 005", "--week needs a week from 1 to 30 or P1 to P9, not \"005\""},
      {"--week 5 extra", "unexpected argument extra"},
      {"--week 5 --title", "--title: 1 required TEXT missing"},
  };
  for (const auto& [arguments, problem] : kCases) {
    EXPECT_EQ(Run(arguments), 2) << arguments;
    EXPECT_EQ(ReadFile("err.txt"), "gvn-report: " + std::string(problem) +
                                       "\nusage: gvn-report [--dir DIR] --week NN [-o FILE.html] [--title TEXT] [--show-picks]\n"
                                       "gvn-report --help lists the options\n")
        << arguments;
  }
  EXPECT_EQ(Run("--dir season --week P3"), 0);  // a pre-season week, here without games
  EXPECT_NE(ReadFile("out.html").find("No games are entered for this week."), std::string::npos);
}

}  // namespace
