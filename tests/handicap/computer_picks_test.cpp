// The computer's picks: sides and ratings against the spread and on the total, as stored in
// comp_pks.dbf, the replacement of a week's records, and the two refusals.
#include "handicap/computer_picks.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "handicap/predict_game.h"
#include "platform/gfx.h"
#include "season/codes.h"
#include "season_fixture.h"
#include "tests/support/files.h"
#include "tests/support/headless_script.h"
#include "tests/support/screen_pixels.h"
#include "tests/support/screen_test.h"
#include "tests/support/season_files.h"
#include "ui/toolkit.h"

namespace handicap {
namespace {

using gvn_test::AddGames;
using gvn_test::CountColour;
using gvn_test::ReadRecords;
using gvn_test::StillWaits;

TEST(PickRatings, EdgeTablesDifferOnlyAtOneStar) {
  const struct { double edge; char spread, total; } cases[] = {
      {0, '5', '5'},    {4, '5', '5'},   {4.1, '0', '0'}, {6, '0', '0'},   {6.5, '1', '0'},
      {7, '1', '0'},    {7.5, '1', '1'}, {9, '1', '1'},   {9.5, '2', '2'}, {12, '2', '2'},
      {12.5, '3', '3'}, {15, '3', '3'},  {15.5, '4', '4'}, {40, '4', '4'},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(SpreadEdgeRating(c.edge), c.spread) << c.edge;
    EXPECT_EQ(TotalEdgeRating(c.edge), c.total) << c.edge;
  }
}

// One game of the week: who is favoured, the lines, the score the engine is to predict, and the
// four pick fields expected in its comp_pks.dbf record ("" for a blank field).
struct PickCase {
  const char* what;
  char favourite;  // 'H' home, 'V' visitor, '-' neither
  const char* spread;
  const char* over_under;
  int home_points, visitor_points;  // predicted; -1: the visitor has no statistics
  char ats_side;  // 'H', 'V' or '-' none
  const char* ats_star;
  const char* total_pick;
  const char* total_star;
};

constexpr PickCase kPickCases[] = {
    {"favourite at home covers by 3.5", 'H', "03.5", "41.0", 24, 17, 'H', "5", "OV", "0"},
    {"favourite at home by 14.5, no total", 'H', "03.5", "00.0", 28, 10, 'H', "3", "", ""},
    {"visiting favourite, tie predicted", 'V', "07.0", "30.0", 20, 20, 'H', "1", "OV", "3"},
    {"margin equal to the spread, total 40.7", 'H', "03.0", "41.0", 20, 17, 'H', "5", "UN", "5"},
    {"underdog by 6 at home, total 48.4", 'V', "02.0", "30.0", 24, 20, 'H', "0", "OV", "4"},
    {"edge 6.5 rates a star on the spread, none on the total", 'H', "03.5", "39.5", 20, 10, 'H',
     "1", "UN", "0"},
    {"spread 255 is off the board", 'H', "255.", "30.0", 24, 17, '-', "", "OV", "4"},
    {"favourite names neither team", '-', "03.0", "50.0", 20, 17, '-', "", "UN", "2"},
    {"visitor without statistics", 'H', "03.0", "41.0", 20, -1, '-', "", "", ""},
    {"underdog by 21 on the road", 'H', "01.0", "58.0", 10, 30, 'V', "4", "UN", "3"},
    {"total edge 8 is one star", 'H', "10.0", "41.0", 20, 10, 'H', "5", "UN", "1"},
};

int HomeTeam(size_t game) { return static_cast<int>(2 * game + 1); }
int VisitorTeam(size_t game) { return static_cast<int>(2 * game + 2); }
std::string HomeCode(size_t game) { return season::TwoDigitCode(HomeTeam(game)); }
std::string VisitorCode(size_t game) { return season::TwoDigitCode(VisitorTeam(game)); }

// The decision alone, with no file at all: the same cases, the prediction given as its text.
TEST(DecidePicks, TheTableOfCasesWithoutAnyFile) {
  for (size_t g = 0; g < std::size(kPickCases); ++g) {
    const PickCase& c = kPickCases[g];
    if (c.visitor_points < 0) continue;  // no prediction: the screen makes no pick at all
    SCOPED_TRACE(c.what);
    season::Pick game;
    game.week = "05";
    game.home = HomeCode(g);
    game.visitor = VisitorCode(g);
    game.favorite = c.favourite == 'H' ? HomeCode(g) : c.favourite == 'V' ? VisitorCode(g) : "00";
    game.spread = c.spread;
    game.over_under = c.over_under;
    const season::Pick picked = DecidePicks(game, PredictionText(c.home_points, c.visitor_points));
    const std::string ats = c.ats_side == 'H' ? HomeCode(g) : c.ats_side == 'V' ? VisitorCode(g) : "";
    EXPECT_EQ(picked.ats_pick, ats);
    EXPECT_EQ(picked.ats_star, c.ats_star);
    EXPECT_EQ(picked.total_pick, c.total_pick);
    EXPECT_EQ(picked.total_star, c.total_star);
    EXPECT_EQ(picked.home, game.home);
    EXPECT_EQ(picked.spread, game.spread);
    EXPECT_EQ(picked.over_under, game.over_under);
  }
}

// Enters each case as a game of the week, with statistics that predict its score.
void EnterCases(const std::string& week) {
  for (size_t g = 0; g < std::size(kPickCases); ++g) {
    const PickCase& c = kPickCases[g];
    const int favourite = c.favourite == 'H' ? HomeTeam(g) : c.favourite == 'V' ? VisitorTeam(g) : 0;
    AddGames({{week, HomeTeam(g), VisitorTeam(g), favourite, c.spread, c.over_under}});
    hcptest::SetStats(static_cast<int>(2 * g + 1), hcptest::PointsOnlyStats(c.home_points));
    if (c.visitor_points >= 0) {
      hcptest::SetStats(static_cast<int>(2 * g + 2),
                        hcptest::PointsOnlyStats(hcptest::VisitorRawPoints(c.visitor_points)));
    }
  }
}

class ComputerPicksTest : public gvn_test::ScreenTest {
 protected:
  void SetUp() override { hcptest::CreateSeasonFiles(); }
  // Runs the screen for a week and clicks through its final wait.
  void Pick(const std::string& week) {
    gvn_test::Click(machine(), 320, 300);  // the wait takes a press that comes after the buttons are up
    MakeComputerPicks(week);
  }
};

TEST_F(ComputerPicksTest, PicksAndRatingsAsStoredInCompPks) {
  EnterCases("05");
  for (size_t g = 0; g < std::size(kPickCases); ++g) {
    const PickCase& c = kPickCases[g];
    if (c.visitor_points < 0) continue;
    const std::string expected = PredictionText(c.home_points, c.visitor_points);
    ASSERT_EQ(PredictGame("comp", HomeCode(g), VisitorCode(g), "05"), expected) << c.what;
  }
  Pick("05");

  const auto records = ReadRecords(season::kCompPicksFile);
  ASSERT_EQ(records.size(), std::size(kPickCases));
  for (size_t g = 0; g < std::size(kPickCases); ++g) {
    const PickCase& c = kPickCases[g];
    const auto& r = records[g];
    SCOPED_TRACE(c.what);
    EXPECT_EQ(r.at("week"), "05");
    EXPECT_EQ(r.at("home"), HomeCode(g));
    EXPECT_EQ(r.at("visitor"), VisitorCode(g));
    EXPECT_EQ(r.at("spread"), c.spread);
    EXPECT_EQ(r.at("ov_un"), c.over_under);
    const std::string ats = c.ats_side == 'H' ? HomeCode(g) : c.ats_side == 'V' ? VisitorCode(g) : "  ";
    EXPECT_EQ(r.at("pick_ats"), ats);
    EXPECT_EQ(r.at("star_ats"), *c.ats_star ? c.ats_star : " ");
    EXPECT_EQ(r.at("pick_o_u"), *c.total_pick ? c.total_pick : "  ");
    EXPECT_EQ(r.at("star_o_u"), *c.total_star ? c.total_star : " ");
  }
}

TEST_F(ComputerPicksTest, PickingAWeekAgainReplacesOnlyThatWeeksRecords) {
  AddGames({{.week = "04", .home = 1, .visitor = 2, .total = "30.0"},
            {.week = "05", .home = 3, .visitor = 4, .total = "30.0"},
            {.week = "05", .home = 5, .visitor = 6, .total = "30.0"}});
  for (int team = 1; team <= 6; ++team) hcptest::SetStats(team, hcptest::PointsOnlyStats(20));
  Pick("04");
  Pick("05");
  // New statistics before the second run: the replaced records carry the new picks.
  hcptest::SetStats(3, hcptest::PointsOnlyStats(3));
  Pick("05");

  const auto records = ReadRecords(season::kCompPicksFile);
  ASSERT_EQ(records.size(), 3u);
  EXPECT_EQ(records[0].at("week"), "04");
  EXPECT_EQ(records[1].at("week"), "05");
  EXPECT_EQ(records[1].at("home"), "03");
  EXPECT_EQ(records[1].at("pick_o_u"), "UN");  // 3 + 18 = 21, a tenth up 23.1 against 30
  EXPECT_EQ(records[2].at("week"), "05");
  EXPECT_EQ(records[2].at("home"), "05");
  EXPECT_EQ(records[2].at("pick_o_u"), "OV");  // 20 + 18 = 38, 41.8 against 30
}

// The pick boxes of one row, pixel for pixel against the boxes drawn as they should be: the
// rating's colour from x 480 and 560, the text one row down in black, the team's name cut to 6
// characters with a blank on each side, the over/under pick with two blanks on each side.
TEST_F(ComputerPicksTest, PickBoxesShowTheCutNameAndThePickInBlack) {
  AddGames({{"05", 1, 2, 1, "03.5", "30.0"}});
  hcptest::SetStats(1, hcptest::PointsOnlyStats(28));
  hcptest::SetStats(2, hcptest::PointsOnlyStats(hcptest::VisitorRawPoints(10)));
  EXPECT_TRUE(StillWaits([] { MakeComputerPicks("05"); }));  // waits for its click

  constexpr int kTop = 128, kBottom = 144;  // the first row's boxes
  auto region = [&](int left, int right) { return gvn_test::Capture(left, kTop, right, kBottom); };
  const std::vector<int> ats = region(480, 536), total = region(560, 616);

  gfx::clearviewport();
  gfx::settextstyle(gfx::SMALL_FONT, gfx::HORIZ_DIR, 1);
  gfx::setusercharsize(7, 6, 5, 3);
  gfx::settextjustify(gfx::LEFT_TEXT, gfx::TOP_TEXT);
  ui::DrawButton(480, kTop, 536, kBottom, 14, 14);  // 28-10 against 3.5: edge 14.5, three stars
  ui::DrawButton(560, kTop, 616, kBottom, 10, 10);  // 41.8 against 30: edge 11.8, two stars
  gfx::setcolor(0);
  gfx::outtextxy(480, kTop + 1, " Buffal ");
  gfx::outtextxy(560, kTop + 1, "  OV  ");
  EXPECT_EQ(ats, region(480, 536));
  EXPECT_EQ(total, region(560, 616));
  EXPECT_GT(CountColour(480, kTop, 536, kBottom, 0), 20);  // the text is there at all
}

TEST_F(ComputerPicksTest, AWeekWithoutGamesIsReportedAndChangesNothing) {
  AddGames({{"04", 1, 2}});
  hcptest::SetStats(1, hcptest::PointsOnlyStats(20));
  hcptest::SetStats(2, hcptest::PointsOnlyStats(20));
  Pick("04");
  const std::string before = gvn_test::ReadFile(season::kCompPicksFile);
  machine().QueueKey(13);
  MakeComputerPicks("06");
  EXPECT_EQ(gvn_test::ReadFile(season::kCompPicksFile), before);
  EXPECT_EQ(CountColour(0, 0, 639, 462, 0), 640 * 463);  // left cleared
}

using ComputerPicksPreseason = gvn_test::ScreenTest;

TEST_F(ComputerPicksPreseason, PreseasonWeeksAreRefusedBeforeAnyTableIsOpened) {
  // No season files at all: opening any table would end the program.
  machine().QueueKey(13);
  EXPECT_FALSE(StillWaits([] { MakeComputerPicks("P3"); }));
  EXPECT_TRUE(std::filesystem::is_empty(dir_));
  EXPECT_EQ(CountColour(0, 0, 639, 462, 0), 640 * 463);
}

TEST_F(ComputerPicksPreseason, TheRefusalSaysWhy) {
  // Without a key the message box is still on the screen when the script runs out.
  EXPECT_TRUE(StillWaits([] { MakeComputerPicks("P1"); }));
  EXPECT_GT(CountColour(194, 184, 444, 294, 7), 1000);  // the grey dialog frame
  EXPECT_TRUE(std::filesystem::is_empty(dir_));
}

}  // namespace
}  // namespace handicap
