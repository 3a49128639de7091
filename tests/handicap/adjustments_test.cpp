// The injury and weather adjustments: the stepping rule, the gauges and weather rows on the
// screen by pixel probes, every click stored at once, and a game adjusted from the menu through
// gvn-drive whose adjusted prediction then follows the stored values.
#include "handicap/adjustments.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "handicap/predict_game.h"
#include "platform/gfx.h"
#include "season/codes.h"
#include "season/game_line.h"
#include "season_fixture.h"
#include "tests/support/files.h"
#include "tests/support/headless_script.h"
#include "tests/support/run_command.h"
#include "tests/support/screen_pixels.h"
#include "tests/support/screen_test.h"
#include "tests/support/season_directory.h"
#include "tests/support/season_files.h"

namespace handicap {
namespace {

constexpr int kTop = 17;  // screen y of the viewport's first row

TEST(StepAdjustment, OnePercentAClickThroughZeroStoppingAtTheEnds) {
  const struct {
    int m, v;
    int minus, plus;
  } cases[] = {
      // none; minus 1 .. M-1; minus M; plus 1; plus 2 .. M-1; plus M
      {15, 0, 1, 16},   {15, 1, 2, 0},    {15, 14, 15, 13}, {15, 15, 15, 14}, {15, 16, 0, 17},
      {15, 17, 16, 18}, {15, 29, 28, 30}, {15, 30, 29, 30},
      {10, 0, 1, 11},   {10, 5, 6, 4},    {10, 9, 10, 8},   {10, 10, 10, 9},  {10, 11, 0, 12},
      {10, 15, 14, 16}, {10, 19, 18, 20}, {10, 20, 19, 20},
      {20, 0, 1, 21},   {20, 1, 2, 0},    {20, 19, 20, 18}, {20, 20, 20, 19}, {20, 21, 0, 22},
      {20, 39, 38, 40}, {20, 40, 39, 40},
      // Outside 0..2M: the minus half lowers by one, the plus half leaves it.
      {15, 31, 30, 31}, {10, 45, 44, 45}, {20, -1, -2, -1},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(StepAdjustment(c.v, c.m, GaugeHalf::Minus), c.minus) << "M " << c.m << " v " << c.v;
    EXPECT_EQ(StepAdjustment(c.v, c.m, GaugeHalf::Plus), c.plus) << "M " << c.m << " v " << c.v;
  }
}

TEST(AdjustmentAt, HitBandsAndHalvesInScreenCoordinates) {
  const struct {
    int x, y;
    bool hit;
    AdjustmentRow::Kind kind;
    size_t index;
    season::Side side;
    GaugeHalf half;
  } cases[] = {
      {223, 73, true, AdjustmentRow::Kind::Gauge, 0, season::Side::Home, GaugeHalf::Minus},
      {266, 87, true, AdjustmentRow::Kind::Gauge, 0, season::Side::Home, GaugeHalf::Minus},
      {268, 80, true, AdjustmentRow::Kind::Gauge, 0, season::Side::Home, GaugeHalf::Plus},
      {311, 80, true, AdjustmentRow::Kind::Gauge, 0, season::Side::Home, GaugeHalf::Plus},
      {267, 80, false, {}, 0, {}, {}},  // the centre line belongs to neither half
      {222, 80, false, {}, 0, {}, {}},
      {240, 72, false, {}, 0, {}, {}},
      {240, 88, false, {}, 0, {}, {}},
      {541, 105, true, AdjustmentRow::Kind::Gauge, 1, season::Side::Visitor, GaugeHalf::Minus},
      {629, 301, true, AdjustmentRow::Kind::Gauge, 6, season::Side::Visitor, GaugeHalf::Plus},
      {585, 301, false, {}, 0, {}, {}},
      {300, 230, true, AdjustmentRow::Kind::Gauge, 4, season::Side::Home, GaugeHalf::Plus},
      {100, 344, true, AdjustmentRow::Kind::Weather, 0, season::Side::Home, {}},  // band, no box
      {450, 387, true, AdjustmentRow::Kind::Weather, 2, season::Side::Home, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
    const std::optional<AdjustmentHit> hit = AdjustmentAt(c.x, c.y);
    ASSERT_EQ(hit.has_value(), c.hit);
    if (!hit) continue;
    EXPECT_EQ(hit->row.kind, c.kind);
    EXPECT_EQ(hit->row.index, c.index);
    if (c.kind == AdjustmentRow::Kind::Gauge) {
      EXPECT_EQ(hit->row.side, c.side);
      EXPECT_EQ(hit->half, c.half);
    }
  }
  EXPECT_EQ(AdjustmentAt(100, 344)->box, std::nullopt);
  EXPECT_EQ(AdjustmentAt(341, 344)->box, 0u);
  EXPECT_EQ(AdjustmentAt(479, 360)->box, 1u);
  EXPECT_EQ(AdjustmentAt(501, 373)->box, 2u);
  EXPECT_EQ(AdjustmentAt(400, 344)->box, std::nullopt);  // between two boxes
  EXPECT_TRUE(HitsDoneButton(241, 427));
  EXPECT_TRUE(HitsDoneButton(399, 454));
  EXPECT_FALSE(HitsDoneButton(240, 440));
  EXPECT_FALSE(HitsDoneButton(300, 455));
}

// Screen points of the gauge halves and weather boxes, as a person clicks them.
struct Point {
  int x, y;
};
constexpr int kGaugeHitY[] = {80, 112, 144, 176, 230, 262, 294};
Point Minus(size_t group, season::Side side = season::Side::Home) {
  return {side == season::Side::Home ? 240 : 558, kGaugeHitY[group]};
}
Point Plus(size_t group, season::Side side = season::Side::Home) {
  return {side == season::Side::Home ? 290 : 608, kGaugeHitY[group]};
}
constexpr int kWeatherHitY[] = {344, 362, 380};
constexpr int kBoxHitX[] = {370, 450, 530};
Point Box(size_t row, size_t box) { return {kBoxHitX[box], kWeatherHitY[row]}; }
constexpr Point kDone{300, 440};

class AdjustScreenTest : public gvn_test::ScreenTest {
 protected:
  void SetUp() override {
    hcptest::CreateSeasonFiles();
    gvn_test::AddGames({{"05", 4, 20}, {"05", 1, 17}});
    game_line_ = season::GameLineStart(*season::ReadGame(2), season::ReadTeamList());
  }
  void Click(Point p, int times = 1) {
    for (int i = 0; i < times; ++i) gvn_test::Click(machine(), p.x, p.y);
  }
  // Runs the screen over the queued clicks; it is still waiting at the end.
  void Adjust() { EXPECT_TRUE(gvn_test::StillWaits([this] { AdjustGame(game_line_); })); }
  static gvn_test::Record Game(int record) {
    return gvn_test::ReadRecords(season::kScheduleFile).at(static_cast<size_t>(record - 1));
  }
  // Screen pixels of colour in a rectangle given in viewport coordinates.
  static int Count(int x1, int y1, int x2, int y2, int colour) { return gvn_test::CountColour(x1, y1, x2, y2, colour); }
  static bool AllOf(int x1, int y1, int x2, int y2, int colour) {
    return Count(x1, y1, x2, y2, colour) == (x2 - x1 + 1) * (y2 - y1 + 1);
  }
  // The pixels that a text in the screen's style and colour 3 leaves at (x, y), drawn alone.
  static std::vector<bool> TextMask(const std::string& text, int x, int y) {
    std::vector<int> saved;
    for (int j = y; j < y + 14; ++j)
      for (int i = x; i < x + 40; ++i) saved.push_back(gfx::getpixel(i, j));
    gfx::setfillstyle(gfx::SOLID_FILL, gfx::BLACK);
    gfx::bar(x, y, x + 39, y + 13);
    gfx::settextstyle(gfx::SMALL_FONT, gfx::HORIZ_DIR, 1);
    gfx::setusercharsize(7, 6, 7, 6);
    gfx::setcolor(gfx::CYAN);
    gfx::outtextxy(x, y, text);
    std::vector<bool> mask;
    for (int j = y; j < y + 14; ++j)
      for (int i = x; i < x + 40; ++i) mask.push_back(gfx::getpixel(i, j) == gfx::CYAN);
    size_t k = 0;
    for (int j = y; j < y + 14; ++j)
      for (int i = x; i < x + 40; ++i) gfx::putpixel(i, j, saved[k++]);
    return mask;
  }
  static std::vector<bool> ShownMask(int x, int y) {
    std::vector<bool> mask;
    for (int j = y; j < y + 14; ++j)
      for (int i = x; i < x + 40; ++i) mask.push_back(gfx::getpixel(i, j) == gfx::CYAN);
    return mask;
  }
  // The percentage shown under the home (or visitor) gauge of a group.
  static bool Shows(const std::string& text, int x, int value_y) {
    return ShownMask(x, value_y) == TextMask(text, x, value_y);
  }

  std::string game_line_;
};

TEST_F(AdjustScreenTest, ANewGameShowsEmptyGaugesAndNoneSelected) {
  Adjust();
  EXPECT_TRUE(Shows("0%", 262, 72));
  EXPECT_TRUE(Shows("0%", 580, 288));
  EXPECT_EQ(Count(224, 57, 311, 71, gfx::RED) + Count(224, 57, 311, 71, gfx::BLUE), 0);
  for (int box_top : {320, 338, 356}) {
    EXPECT_TRUE(AllOf(421, box_top + 1, 479, box_top + 1, gfx::GREEN)) << box_top;
    EXPECT_EQ(gfx::getpixel(345, box_top + 14), gfx::BLACK) << box_top;
    EXPECT_EQ(gfx::getpixel(560, box_top + 8), gfx::LIGHTGRAY) << box_top;  // right edge line
  }
}

// Every gauge of a new game, pixel by pixel: a white frame, a white centre line across it from
// top to bottom, black inside; and the same after a row is drawn again on its own. The
// quarterback's value line is written on its frame's bottom line, so its cyan text may stand on
// the lines too; black may not.
TEST_F(AdjustScreenTest, EveryEmptyGaugeHasItsWhiteFrameAndCentreLine) {
  static constexpr int kGaugeTops[] = {56, 88, 120, 152, 206, 238, 270};
  auto white_line = [](int x1, int y1, int x2, int y2) {
    const int pixels = (x2 - x1 + 1) * (y2 - y1 + 1);
    return Count(x1, y1, x2, y2, gfx::WHITE) + Count(x1, y1, x2, y2, gfx::CYAN) == pixels &&
           Count(x1, y1, x2, y2, gfx::WHITE) > pixels / 2;
  };
  auto check_gauges = [&](const char* when) {
    for (const auto& [x1, x2] : {std::pair{222, 312}, std::pair{540, 630}}) {
      const int centre = (x1 + x2 + 1) / 2;
      for (const int top : kGaugeTops) {
        SCOPED_TRACE(std::string(when) + ": gauge at " + std::to_string(x1) + "," + std::to_string(top));
        EXPECT_TRUE(white_line(x1, top, x2, top));
        EXPECT_TRUE(white_line(x1, top + 16, x2, top + 16));
        EXPECT_TRUE(white_line(x1, top, x1, top + 16));
        EXPECT_TRUE(white_line(x2, top, x2, top + 16));
        EXPECT_TRUE(white_line(centre, top, centre, top + 16));
        EXPECT_TRUE(AllOf(x1 + 2, top + 1, centre - 1, top + 15, gfx::BLACK));
        EXPECT_TRUE(AllOf(centre + 1, top + 1, x2 - 1, top + 15, gfx::BLACK));
      }
    }
  };
  Adjust();
  check_gauges("new game");
  Click(Minus(0));
  Click(Plus(0));
  Click(Plus(6, season::Side::Visitor));
  Click(Minus(6, season::Side::Visitor));
  Adjust();
  check_gauges("stepped and back to none");
}

TEST_F(AdjustScreenTest, QuarterbackStepsStoredAndDrawnAfterEveryClick) {
  Click(Minus(0), 3);
  Adjust();
  EXPECT_EQ(Game(2).at("hqb"), "03");
  // DrawButton(258, 57, 267, 71, 4, 4): the fill and its edge one pixel to the left.
  EXPECT_TRUE(AllOf(257, 57, 267, 71, gfx::RED));
  EXPECT_EQ(Count(256, 57, 256, 71, gfx::RED), 0);
  EXPECT_EQ(Count(268, 57, 311, 71, gfx::RED), 0);
  EXPECT_TRUE(Shows("3%", 262, 72));

  Click(Plus(0), 3);
  Adjust();
  EXPECT_EQ(Game(2).at("hqb"), "00");
  EXPECT_EQ(Count(224, 57, 311, 71, gfx::RED), 0);
  EXPECT_TRUE(Shows("0%", 262, 72));

  Click(Plus(0));
  Adjust();
  EXPECT_EQ(Game(2).at("hqb"), "16");
  // DrawButton(268, 57, 270, 71, 1, 1): its edge covers the centre line.
  EXPECT_TRUE(AllOf(267, 57, 270, 71, gfx::BLUE));
  EXPECT_EQ(Count(271, 57, 311, 71, gfx::BLUE) + Count(224, 57, 266, 71, gfx::BLUE), 0);
  EXPECT_TRUE(Shows("1%", 262, 72));
  // The other game's record and the other fields of this one are untouched.
  EXPECT_EQ(Game(1).at("hqb"), "00");
  EXPECT_EQ(Game(2).at("vqb"), "00");
}

TEST_F(AdjustScreenTest, RunningBacksStopAtTenWithTheBarAtTheFrame) {
  Click(Minus(1), 16);
  Adjust();
  EXPECT_EQ(Game(2).at("hrb"), "10");
  EXPECT_TRUE(AllOf(222, 89, 267, 103, gfx::RED));
  EXPECT_TRUE(Shows("10%", 262, 105));
}

TEST_F(AdjustScreenTest, DefensiveLinesAndTheVisitorColumn) {
  Click(Plus(4));
  Click(Minus(4, season::Side::Visitor));
  Click(Minus(0, season::Side::Visitor), 3);
  Adjust();
  EXPECT_EQ(Game(2).at("hdl"), "21");
  EXPECT_EQ(Game(2).at("vdl"), "01");
  EXPECT_EQ(Game(2).at("vqb"), "03");
  EXPECT_EQ(Game(2).at("hqb"), "00");
  // The visitor's gauges are the home team's, 318 pixels to the right.
  EXPECT_TRUE(AllOf(257 + 318, 57, 267 + 318, 71, gfx::RED));
  EXPECT_TRUE(Shows("3%", 262 + 318, 72));
  EXPECT_TRUE(AllOf(268, 207, 269, 221, gfx::BLUE));  // 2.25 pixels, rounded: 267 + 2
  EXPECT_TRUE(Shows("1%", 580, 224));
}

TEST_F(AdjustScreenTest, AValueOutsideItsRangeShowsAnEmptyGaugeWithoutValueLine) {
  season::Game game = *season::ReadGame(2);
  game.home_injury[0] = "45";
  season::RewriteGame(game);
  Adjust();
  EXPECT_EQ(Count(224, 57, 311, 71, gfx::RED) + Count(224, 57, 311, 71, gfx::BLUE), 0);
  EXPECT_EQ(Count(222, 72, 318, 85, gfx::CYAN), 0);
  EXPECT_TRUE(Shows("0%", 262, 105));  // the next row is drawn as ever

  Click(Plus(0));  // left as it is
  Click(Minus(0));
  Adjust();
  EXPECT_EQ(Game(2).at("hqb"), "44");
}

TEST_F(AdjustScreenTest, WeatherBoxesStoreTheirCodes) {
  Click(Box(0, 0));
  Click(Box(1, 2));
  Click(Box(2, 1));
  Click({100, 380});  // the band beside the boxes stores nothing
  Adjust();
  const auto record = Game(2);
  EXPECT_EQ(record.at("wge"), "OF");
  EXPECT_EQ(record.at("wsp"), "RE");
  EXPECT_EQ(record.at("wfg"), "00");
  EXPECT_TRUE(AllOf(341, 321, 399, 321, gfx::GREEN));  // Offense selected
  EXPECT_EQ(gfx::getpixel(450, 321), gfx::BLACK);
  EXPECT_TRUE(AllOf(501, 339, 559, 339, gfx::GREEN));  // Return selected

  season::Game game = *season::ReadGame(2);
  game.weather[season::kGeneralWeather] = "XX";
  season::RewriteGame(game);
  Adjust();
  EXPECT_EQ(Count(340, 320, 560, 336, gfx::GREEN) + Count(340, 320, 560, 336, gfx::WHITE), 0);
  Click(Box(0, 2));
  Adjust();
  EXPECT_EQ(Game(2).at("wge"), "DF");
}

TEST_F(AdjustScreenTest, DoneLeavesTheScreenCleared) {
  Click(Minus(0));
  Click(kDone);
  AdjustGame(game_line_);
  EXPECT_EQ(Count(0, 0, 639, 462, gfx::BLACK), 640 * 463);
  EXPECT_EQ(Game(2).at("hqb"), "01");
}

// A game adjusted from the menu as a person does it, then the prediction engine on its record.
using AdjustThroughGvnDrive = gvn_test::SeasonDirectory;

TEST_F(AdjustThroughGvnDrive, FromTheMenuToTheStoredAdjustmentsAndTheAdjustedPrediction) {
  CopyShippedFiles();
  hcptest::CreateSeasonFiles();
  // The worked example of the engine's own tests: 22 to 17 without adjustments.
  TeamStats home;
  home.games_played = 8, home.completions = 160, home.passing_yards = 1900, home.interceptions = 8;
  home.passing_tds = 12, home.rush_attempts = 240, home.rushing_yards = 1000, home.rushing_tds = 8;
  home.fumbles = 10, home.field_goals = 14, home.points_made = 190, home.run_defence_rank = 7;
  home.pass_defence_rank = 12;
  TeamStats visitor;
  visitor.games_played = 8, visitor.completions = 150, visitor.passing_yards = 1650;
  visitor.interceptions = 12, visitor.passing_tds = 9, visitor.rush_attempts = 220;
  visitor.rushing_yards = 880, visitor.rushing_tds = 6, visitor.fumbles = 12;
  visitor.field_goals = 12, visitor.points_made = 150, visitor.run_defence_rank = 3;
  visitor.pass_defence_rank = 8;
  hcptest::SetStats(4, home);
  hcptest::SetStats(20, visitor);
  gvn_test::AddGames({{"05", 4, 20, 4, "03.0", "41.0"}});
  const auto before = gvn_test::ReadRecords(season::kScheduleFile);
  const std::string plain = PredictGame("comp", "04", "20", "05");
  ASSERT_EQ(plain, "2217");

  std::ostringstream script;
  auto click = [&](int x, int y) { script << "move " << x << " " << y << "\nclick " << x << " " << y << "\n"; };
  script << "move 170 5\n";  // ADJUST opens
  click(180, 25);            // INJURIES/WEATHER
  click(300, 170);           // Week 5
  click(380, 70);            // the first game's ADJUST button
  for (int i = 0; i < 3; ++i) click(240, 80);  // home quarterback minus, three times
  click(608, 230);                             // visitor defensive line plus
  click(370, 344);                             // general weather: offense
  script << "shot adjust\n";
  click(300, 440);  // Done with Adjustments
  click(320, 430);  // EXIT of the game list
  click(100, 380);  // EXIT of the week selector
  script << "move 610 5\n";
  click(600, 25);  // QUIT PROGRAM
  gvn_test::WriteFile(dir_ / "script", script.str());
  const std::string command = std::string("timeout 60 ") + GVN_BIN_DIR + "/gvn-drive --dir " + dir_.string() +
                              " --shots " + dir_.string() + " gvn_135 " + (dir_ / "script").string() + " 2>/dev/null";
  const int status = gvn_test::RunCommand(command).status;
  ASSERT_NE(status, -1);
  EXPECT_EQ(status, 0);
  std::filesystem::copy_file(dir_ / "adjust.png", dir_.parent_path() / "handicap_adjust_drive.png",
                             std::filesystem::copy_options::overwrite_existing);

  // Exactly the clicked fields changed.
  auto expected = before;
  expected[0]["hqb"] = "03";
  expected[0]["vdl"] = "21";
  expected[0]["wge"] = "OF";
  EXPECT_EQ(gvn_test::ReadRecords(season::kScheduleFile), expected);

  // The adjusted prediction, worked out here from the stored texts: a weaker home quarterback by
  // 3 and a stronger visiting defensive line by 1 take 4 points off the home passing percentage
  // and 1 off its rushing; passing and rushing points scale with their percentages; offensive
  // weather adds 3 to both sides before the visitor's tenth.
  const gvn_test::Record stored = gvn_test::ReadRecords(season::kScheduleFile)[0];  // a copy: the list is a temporary
  const double home_passing = 100 - std::stod(stored.at("hqb")) - (std::stod(stored.at("vdl")) - 20);
  const double home_rushing = 100 - (std::stod(stored.at("vdl")) - 20);
  const double home_total =
      1.0 + 9.975 * home_passing / 100 + 6.708333333 * home_rushing / 100 * 0.82 + 5.25;
  const double visitor_total = 19.137736;  // nothing of the visitor's own attack changed
  const int home_points = static_cast<int>(std::round(home_total)) + 3;
  const int visitor_points =
      static_cast<int>(std::round((static_cast<int>(std::round(visitor_total)) + 3) * 0.9));
  EXPECT_EQ(PredictGame("graph", "04", "20", "05"), PredictionText(home_points, visitor_points));
  EXPECT_EQ(PredictGame("graph", "04", "20", "05"), "2420");
  EXPECT_EQ(PredictGame("comp", "04", "20", "05"), plain);
}

}  // namespace
}  // namespace handicap
