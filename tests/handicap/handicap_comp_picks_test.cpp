// The computer picks screen reached as a person reaches it: gvn_135 started in a season
// directory, VIEW, COMPUTER PICKS, Week 5; then the screen waits for its click with the rows and
// the coloured pick boxes drawn. Once in-process, once through gvn-drive and its screenshot.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "handicap/computer_picks.h"
#include "platform/gfx.h"
#include "platform/headless.h"
#include "season/codes.h"
#include "season_fixture.h"
#include "shell/main_program.h"
#include "tests/support/files.h"
#include "tests/support/headless_script.h"
#include "tests/support/png_reader.h"
#include "tests/support/run_command.h"
#include "tests/support/screen_pixels.h"
#include "tests/support/season_directory.h"
#include "tests/support/season_files.h"
#include "ui/screen_kit.h"

namespace {

using gvn_test::RgbImage;
using hcptest::PointsOnlyStats;
using hcptest::VisitorRawPoints;

using ui::kViewportTop;
constexpr int RowY(int game) { return 112 + 16 * game; }

int CountScreenColour(int left, int top, int right, int bottom, int colour) {
  return gvn_test::CountColour(left, top, right, bottom, colour, gvn_test::Origin::Screen);
}

constexpr const char* kMenuToWeekFive =
    "move 70 5\n"        // VIEW opens under the cursor
    "move 100 40\n"
    "click 100 40\n"     // COMPUTER PICKS
    "move 300 170\n"
    "click 300 170\n";  // Week 5

// The season of both tests, in a season directory of the shipped files with the tests' own teams
// and statistics: three games of week 05, one of week 04 that must not show.
class ComputerPicksScreen : public gvn_test::SeasonDirectory {
 protected:
  void SetUp() override {
    CopyShippedFiles();
    hcptest::CreateSeasonFiles();
    gvn_test::AddGames({
        {"04", 7, 8},
        {"05", 1, 20, 1, "03.5", "30.0"},   // 28-10: home ***, over **
        {"05", 2, 21, 21, "07.0", "30.0"},  // 20-20: home *, over ***
        {"05", 3, 22, 3, "01.0", "58.0"},   // 10-30: visitor ****, under ***
    });
    hcptest::SetStats(1, PointsOnlyStats(28));
    hcptest::SetStats(20, PointsOnlyStats(VisitorRawPoints(10)));
    hcptest::SetStats(2, PointsOnlyStats(20));
    hcptest::SetStats(21, PointsOnlyStats(VisitorRawPoints(20)));
    hcptest::SetStats(3, PointsOnlyStats(10));
    hcptest::SetStats(22, PointsOnlyStats(VisitorRawPoints(30)));
  }
};

TEST_F(ComputerPicksScreen, FromTheMenuToAWeeksPicks) {
  platform::HeadlessScope scope;
  scope.machine().QueueScript(kMenuToWeekFive);
  EXPECT_TRUE(gvn_test::StillWaits(shell::RunMainProgram));
  const std::string shot = (dir_.parent_path() / "handicap_comp_picks.png").string();
  scope.machine().SaveSnapshot(shot);

  // The picks are stored before the screen waits.
  const auto records = gvn_test::ReadRecords(season::kCompPicksFile);
  ASSERT_EQ(records.size(), 3u);

  // Pick boxes: against the spread at x 480-536, on the total at 560-616, rows from y 128. A box
  // is 17 rows high, so its last row is the next box's first.
  struct Box { int game; int left; int colour; };
  const Box boxes[] = {
      {1, 480, 14}, {1, 560, 10}, {2, 480, 13}, {2, 560, 14}, {3, 480, 12}, {3, 560, 14},
  };
  for (const Box& box : boxes) {
    const int top = RowY(box.game) + kViewportTop;
    SCOPED_TRACE("game " + std::to_string(box.game) + " x " + std::to_string(box.left));
    EXPECT_EQ(gfx::ScreenPixel(box.left + 20, top + 15), box.colour);  // below the text
    EXPECT_EQ(gfx::ScreenPixel(box.left + 55, top + 8), box.colour);   // right of the text
    // The black text inside the box.
    EXPECT_GT(CountScreenColour(box.left + 1, top + 1, box.left + 50, top + 14, 0), 20);
  }
  // No fourth row: week 04's game is not listed.
  EXPECT_EQ(CountScreenColour(0, RowY(4) + kViewportTop + 1, 639, RowY(4) + kViewportTop + 15, 0),
            640 * 15);

  // Favourites in red, the others in light blue: home of games 1 and 3, visitor of game 2.
  struct Name { int game; int x; int colour; };
  for (const Name& name : {Name{1, 0, 12}, Name{1, 176, 9}, Name{2, 0, 9}, Name{2, 176, 12},
                           Name{3, 0, 12}, Name{3, 176, 9}}) {
    const int top = RowY(name.game) + kViewportTop;
    SCOPED_TRACE("name of game " + std::to_string(name.game) + " at x " + std::to_string(name.x));
    EXPECT_GT(CountScreenColour(name.x, top, name.x + 170, top + 15, name.colour), 30);
    EXPECT_EQ(CountScreenColour(name.x, top, name.x + 170, top + 15, 21 - name.colour), 0);
  }

  // The legend from the plain pick to four stars, each button in its rating's colour.
  const int legend_y = 28 + kViewportTop;
  const struct { int x; int colour; } legend[] = {{10, 9}, {140, 13}, {270, 10}, {400, 14}, {530, 12}};
  for (const auto& button : legend) EXPECT_EQ(gfx::ScreenPixel(button.x, legend_y), button.colour);
  // The title line in light cyan at the top of the viewport, the DONE line in grey at y 420.
  EXPECT_GT(CountScreenColour(0, kViewportTop, 639, kViewportTop + 14, 11), 200);
  EXPECT_GT(CountScreenColour(0, 420 + kViewportTop, 320, 434 + kViewportTop, 7), 50);
}

TEST_F(ComputerPicksScreen, ThroughGvnDrive) {
  gvn_test::WriteFile(dir_ / "script", std::string(kMenuToWeekFive) + "shot comp_picks\n");
  const std::string command = std::string("timeout 60 ") + GVN_BIN_DIR + "/gvn-drive --dir " +
                              dir_.string() + " --shots " + dir_.string() + " gvn_135 " +
                              (dir_ / "script").string() + " 2>/dev/null";
  const int status = gvn_test::RunCommand(command).status;
  ASSERT_NE(status, -1);
  EXPECT_EQ(status, 3);  // the screen still waits for its click

  EXPECT_EQ(gvn_test::ReadRecords(season::kCompPicksFile).size(), 3u);
  RgbImage shot;
  ASSERT_TRUE(gvn_test::ReadPng((dir_ / "comp_picks.png").string(), shot));
  ASSERT_EQ(shot.width, 640);
  ASSERT_EQ(shot.height, 480);
  std::filesystem::copy_file(dir_ / "comp_picks.png", dir_.parent_path() / "handicap_comp_picks_drive.png",
                             std::filesystem::copy_options::overwrite_existing);
  auto high = [](int c) { return c > 200; };
  auto low = [](int c) { return c < 40; };
  // Game 1 against the spread: three stars, yellow; on the total: two stars, light green.
  const RgbImage::Pixel ats = shot.at(500, RowY(1) + kViewportTop + 15);
  EXPECT_TRUE(high(ats.r) && high(ats.g) && low(ats.b));
  const RgbImage::Pixel total = shot.at(580, RowY(1) + kViewportTop + 15);
  EXPECT_TRUE(low(total.r) && high(total.g) && low(total.b));
  // Game 2: one star, light magenta; game 3: four stars, light red.
  const RgbImage::Pixel one_star = shot.at(500, RowY(2) + kViewportTop + 15);
  EXPECT_TRUE(high(one_star.r) && low(one_star.g) && high(one_star.b));
  const RgbImage::Pixel four_stars = shot.at(500, RowY(3) + kViewportTop + 15);
  EXPECT_TRUE(high(four_stars.r) && low(four_stars.g) && low(four_stars.b));
}

}  // namespace
