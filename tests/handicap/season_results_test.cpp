// The season results screen's foot: each week's status line is wholly cleared before the next
// and before the totals, so nothing of "Processing Week #:" is left beside them.
#include "screens/season_results.h"

#include <gtest/gtest.h>

#include "platform/gfx.h"
#include "screens/results_grid.h"
#include "season_fixture.h"
#include "tests/support/headless_script.h"
#include "tests/support/screen_pixels.h"
#include "tests/support/screen_test.h"
#include "ui/screen_kit.h"

namespace handicap {
namespace {

using SeasonResultsScreen = gvn_test::ScreenTest;

// Which rows the status text of week 30 draws on, alone on a black screen.
TEST_F(SeasonResultsScreen, TheStatusLineIsClearedWhereverItsTextDrew) {
  ui::SetTextStyle(ui::TextStyle::Menu);
  ui::WriteText(gfx::LIGHTRED, 0, screens::kResultsFootY, "Processing Week #: 30");
  int top = -1, bottom = -1;
  for (int y = screens::kResultsFootY - 10; y <= screens::kResultsFootY + 20; ++y) {
    if (gvn_test::CountColour(0, y, 639, y, gfx::LIGHTRED) == 0) continue;
    if (top < 0) top = y;
    bottom = y;
  }
  ASSERT_GE(top, 0);
  EXPECT_GE(top, screens::kResultsFootClearTop);
  EXPECT_LE(bottom, screens::kResultsFootY + 16);
}

TEST_F(SeasonResultsScreen, NoPixelOfTheStatusLineStaysBesideTheTotals) {
  hcptest::CreateSeasonFiles();
  EXPECT_TRUE(gvn_test::StillWaits([] { screens::ShowSeasonResults(screens::kComputer); }));
  // Under the grid's last line, down to the totals line's bottom: light cyan totals only.
  EXPECT_EQ(gvn_test::CountColour(0, screens::kResultsFootClearTop - 4, 639, screens::kResultsFootY + 16, gfx::LIGHTRED), 0);
  EXPECT_GT(gvn_test::CountColour(0, screens::kResultsFootY, 639, screens::kResultsFootY + 16, gfx::LIGHTCYAN), 0);
}

}  // namespace
}  // namespace handicap
