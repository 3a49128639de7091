// The week selector: what a click at each screen point selects, and the loop around it.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/gfx.h"
#include "platform/headless.h"
#include "season/codes.h"
#include "tests/support/headless_script.h"
#include "tests/support/screen_pixels.h"
#include "tests/support/screen_test.h"
#include "tests/ui/button_probes.h"
#include "ui/toolkit.h"
#include "ui/week_selector.h"

namespace {

using gvn_test::CountColour;
using ToolkitScreen = gvn_test::ScreenTest;

// Screen coordinates; the buttons are drawn 17 higher in the viewport.
struct Hit {
  // `expected` is empty where a click selects nothing; `what` only labels a failure.
  int x, y;
  std::optional<std::string> expected;
  const char* what;
};

// Edges are probed one pixel apart: y 101 still gives "01" and y 102 gives "02"; x 200 hits the
// PreSeason column and x 201 misses it. Where a week column and the exit area overlap, as at (320,
// 370), the week must win.
const Hit kHits[] = {
    {128, 150, "P4", "PreSeason 4"},
    {320, 210, "07", "Week 7"},
    {512, 210, "22", "Week 22"},
    {128, 390, "exit", "EXIT button"},
    {56, 250, "P9", "PreSeason 9, left edge"},
    {200, 81, "P1", "PreSeason 1, right edge"},
    {320, 63, "01", "row 1 reaches up to y 63"},
    {320, 101, "01", "last y of row 1"},
    {320, 102, "02", "first y of row 2"},
    {584, 370, "30", "Week 30"},
    {440, 361, "29", "Week 29, left edge"},
    {320, 360, "14", "a week column overrides exit (row 14)"},
    {320, 370, "15", "a week column overrides exit (row 15)"},
    {320, 390, "exit", "below Week 15, inside the exit area"},
    {396, 360, "exit", "between Week 14 and x 400"},
    {100, 479, "exit", "bottom of the screen under EXIT"},
    {128, 300, std::nullopt, "left column below PreSeason 9, above EXIT"},
    {128, 262, std::nullopt, "first y below PreSeason 9"},
    {320, 62, std::nullopt, "just above row 1"},
    {320, 20, std::nullopt, "the title line"},
    {55, 150, std::nullopt, "left of the PreSeason column"},
    {201, 150, std::nullopt, "between the PreSeason and the first week column"},
    {393, 210, std::nullopt, "right of the first week column"},
    {585, 210, std::nullopt, "right of the second week column"},
    {401, 400, std::nullopt, "right of the exit area"},
    {512, 400, std::nullopt, "below Week 30"},
    {55, 400, std::nullopt, "left of the exit area"},
};

// WeekAt is called without the screen fixture, and EXPECT_EQ lets the remaining points run after a
// mismatch.
TEST(WeekSelectorHitTest, ClicksSelectTheButtonUnderThemOrNothing) {
  for (const Hit& hit : kHits) {
    EXPECT_EQ(ui::WeekAt(hit.x, hit.y), hit.expected) << hit.what << " at " << hit.x << "," << hit.y;
  }
}

// The click is queued beforehand because SelectWeek returns only once a click has chosen
// something.
TEST_F(ToolkitScreen, SelectWeekTakesTheFirstClick) {
  machine().QueueClick(128, 150);
  EXPECT_EQ(ui::SelectWeek(), "P4");
}

// The points at y 300 and y 50 hit nothing, so "07" from the third click shows that both were used
// up without ending the loop.
TEST_F(ToolkitScreen, SelectWeekIgnoresClicksOnNothingAndClearsTheScreen) {
  machine().QueueClick(128, 300);
  machine().QueueClick(320, 50);
  machine().QueueClick(320, 210);
  EXPECT_EQ(ui::SelectWeek(), "07");
  EXPECT_FALSE(machine().CursorVisible());
  // Both corners count: columns 0 to 639 and rows 0 to 462, the 463 rows of 480 that remain below
  // the viewport's offset of 17.
  EXPECT_EQ(CountColour(0, 0, 639, 462, 0), 640 * 463);
}

TEST_F(ToolkitScreen, SelectWeekWaitsWhileOnlyIgnoredClicksCome) {
  machine().QueueClick(128, 300);
  EXPECT_TRUE(gvn_test::StillWaits([] { ui::SelectWeek(); }));
}

// Ties the drawing to the hit test: each button is looked for at its place from kWeekColumns and
// kWeekRows, then a point on its label is given to WeekAt. Here any code will do; which one is
// left to kHits.
TEST_F(ToolkitScreen, EveryDrawnButtonAnswersAClickOnItsLabel) {
  ui::DrawWeekSelector();
  for (const ui::WeekColumn& column : ui::kWeekColumns) {
    for (int row = 1; row <= column.rows; ++row) {
      SCOPED_TRACE(std::string(column.label_prefix) + std::to_string(row));
      const int top = ui::kWeekRows.Top(row), bottom = top + ui::kWeekButtonHeight;
      EXPECT_EQ(gfx::getpixel(column.left - 1, top), 15);
      EXPECT_EQ(gfx::getpixel(column.right, bottom - 1), 7);
      // The label is black on the button and stays inside it.
      EXPECT_GT(CountColour(column.left, top + 1, column.right, bottom, 0), 0);
      EXPECT_EQ(CountColour(column.right + 1, top, column.right + 30, bottom, 0),
                30 * (bottom - top + 1));
      // `top` is a viewport coordinate while WeekAt takes screen ones, so kViewportTop is added; x
      // needs no shift.
      const int label_middle_y = top + ui::kWeekLabelDown + 5 + ui::kViewportTop;
      EXPECT_TRUE(ui::WeekAt(column.label_x + 5, label_middle_y).has_value());
    }
  }
  const ui::Rect exit = ui::kExitButton.drawn;
  EXPECT_GT(CountColour(exit.left, exit.top + 1, exit.right, exit.bottom, 0), 0);
  EXPECT_GT(CountColour(200, 10, 639, 20, 14), 0);  // the yellow instruction line
}

TEST_F(ToolkitScreen, TheExitButtonAnswersAtItsCentreButNotJustOutsideItsArea) {
  ui::DrawWeekSelector();
  ui_test::ExpectDrawn(ui::kExitButton);
  const ui_test::ScreenPoint centre = ui_test::DrawnCentre(ui::kExitButton);
  EXPECT_EQ(ui::WeekAt(centre.x, centre.y), season::kExitWeek);
  // These points are taken around `hit`, the area that answers clicks, which is kept apart from
  // `drawn`, the painted rectangle.
  for (const ui_test::ScreenPoint& p : ui_test::JustOutside(ui::kExitButton.hit))
    EXPECT_EQ(ui::WeekAt(p.x, p.y), std::nullopt) << p.x << "," << p.y;
}

}  // namespace
