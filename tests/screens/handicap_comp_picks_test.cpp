// The computer picks screen reached as a person reaches it: gvn_135 started in a season
// directory, VIEW, COMPUTER PICKS, Week 5; then the screen waits for its click with the rows and
// the coloured pick boxes drawn.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "handicap/computer_picks.h"
#include "platform/gfx.h"
#include "platform/headless.h"
#include "season_fixture.h"
#include "shell/main_program.h"
#include "shell/season.h"

namespace {

using hcptest::PointsOnlyStats;
using hcptest::VisitorRawPoints;

constexpr int kViewportTop = 17;
constexpr int RowY(int game) { return 112 + 16 * game; }

int CountScreenColour(int left, int top, int right, int bottom, int colour) {
  int count = 0;
  for (int y = top; y <= bottom; ++y)
    for (int x = left; x <= right; ++x) count += gfx::ScreenPixel(x, y) == colour;
  return count;
}

TEST(ComputerPicksScreen, FromTheMenuToAWeeksPicks) {
  hcptest::SeasonDir dir("ComputerPicksScreen");
  hcptest::CreateSeasonFiles();
  std::ofstream("main.001") << "not a picture";  // the opening picture only has to exist here

  // Three games of week 05 (predicted score, lines) and one of week 04 that must not show.
  hcptest::AddGame({{"week", "04"}, {"home", "07"}, {"visitor", "08"}});
  hcptest::AddGame({{"week", "05"}, {"home", "01"}, {"visitor", "20"}, {"favorite", "01"},
                    {"spread", "03.5"}, {"ov_un", "30.0"}});  // 28-10: home ***, over **
  hcptest::AddGame({{"week", "05"}, {"home", "02"}, {"visitor", "21"}, {"favorite", "21"},
                    {"spread", "07.0"}, {"ov_un", "30.0"}});  // 20-20: home *, over ***
  hcptest::AddGame({{"week", "05"}, {"home", "03"}, {"visitor", "22"}, {"favorite", "03"},
                    {"spread", "01.0"}, {"ov_un", "58.0"}});  // 10-30: visitor ****, under ***
  hcptest::SetStats(1, PointsOnlyStats(28));
  hcptest::SetStats(20, PointsOnlyStats(VisitorRawPoints(10)));
  hcptest::SetStats(2, PointsOnlyStats(20));
  hcptest::SetStats(21, PointsOnlyStats(VisitorRawPoints(20)));
  hcptest::SetStats(3, PointsOnlyStats(10));
  hcptest::SetStats(22, PointsOnlyStats(VisitorRawPoints(30)));

  platform::HeadlessScope scope;
  scope.machine().QueueScript(
      "move 70 5\n"        // VIEW opens under the cursor
      "move 100 40\n"
      "click 100 40\n"     // COMPUTER PICKS
      "move 300 170\n"
      "click 300 170\n");  // Week 5
  EXPECT_THROW(RunMainProgram(), platform::ScriptExhausted);
  const std::string shot = (dir.path().parent_path() / "handicap_comp_picks.png").string();
  scope.machine().SaveSnapshot(shot);

  // The picks are stored before the screen waits.
  const auto records = hcptest::ReadRecords(season::kCompPicksFile);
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

}  // namespace
