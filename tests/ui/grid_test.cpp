// Rows at a pitch and the grid of results built on them.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/gfx.h"
#include "tests/support/screen_pixels.h"
#include "tests/support/screen_test.h"
#include "ui/grid.h"

namespace {

using gvn_test::Capture;
using ToolkitScreen = gvn_test::ScreenTest;

// A results table: ten week rows from viewport y 37, 12 apart.
constexpr ui::GridColumn kColumns[] = {
    {.x = 70, .heading = "Week", .width = 2, .colour = gfx::LIGHTGRAY},
    {.x = 104, .heading = "pick", .width = 8, .colour = gfx::CYAN},
    {.x = 157, .heading = nullptr, .width = 8, .colour = gfx::CYAN},
};
constexpr ui::Grid kGrid{.columns = kColumns,
                         .style = ui::TextStyle::Menu,
                         .heading_y = 24,
                         .heading_colour = gfx::LIGHTGRAY,
                         .rows = {.first_top = 37, .pitch = 12, .count = 10, .hit_origin = 55}};

TEST(GridRowsTest, TheRowUnderAScreenYTruncatesTowardZero) {
  struct Case {
    int y;
    std::optional<int> row;
  };
  // Row r from 2 on covers screen y 12r + 43 to 12r + 54; row 1 also the 11 pixels above 55.
  const Case cases[] = {
      {0, std::nullopt}, {43, std::nullopt}, {44, 1}, {54, 1}, {55, 1}, {66, 1}, {67, 2},
      {78, 2}, {79, 3}, {162, 9}, {163, 10}, {174, 10}, {175, std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(ui::GridRowAt(kGrid, c.y), c.row) << c.y;
  EXPECT_EQ(kGrid.rows.NumberAt(43), 0);
  EXPECT_EQ(kGrid.rows.NumberAt(175), 11);
  EXPECT_EQ(kGrid.rows.Top(1), 37);
  EXPECT_EQ(kGrid.rows.Top(10), 145);
}

// The same texts written one by one, in the small font at 1:1.
std::vector<int> Reference(const std::vector<std::pair<int, std::string>>& texts, int y,
                           const std::vector<int>& colours) {
  gfx::clearviewport();
  gfx::settextstyle(gfx::SMALL_FONT, gfx::HORIZ_DIR, 1);
  gfx::setusercharsize(2, 2, 2, 2);
  gfx::settextjustify(gfx::LEFT_TEXT, gfx::TOP_TEXT);
  for (std::size_t i = 0; i < texts.size(); ++i) {
    gfx::setcolor(colours[i]);
    gfx::outtextxy(texts[i].first, y, texts[i].second);
  }
  return Capture(0, 0, 639, 200);
}

TEST_F(ToolkitScreen, GridRowsAreWrittenIntoTheirColumnsCutToTheirWidth) {
  const std::vector<std::string> texts = {"05", "01 00 02 and more", "00 01 00", "left out"};
  ui::SetTextStyle(ui::TextStyle::Large);  // the grid sets its own style
  gfx::clearviewport();
  ui::DrawGridRow(kGrid, 3, texts);
  EXPECT_TRUE(Capture(0, 0, 639, 200) ==
              Reference({{70, "05"}, {104, "01 00 02"}, {157, "00 01 00"}}, 61,
                      {gfx::LIGHTGRAY, gfx::CYAN, gfx::CYAN}));

  gfx::clearviewport();
  ui::DrawGridRow(kGrid, 1, std::vector<std::string>{"05", "01"}, gfx::LIGHTRED);
  EXPECT_TRUE(Capture(0, 0, 639, 200) ==
              Reference({{70, "05"}, {104, "01"}}, 37, {gfx::LIGHTRED, gfx::LIGHTRED}));

  gfx::clearviewport();
  ui::DrawGridHeadings(kGrid);
  EXPECT_TRUE(Capture(0, 0, 639, 200) ==
              Reference({{70, "Week"}, {104, "pick"}}, 24, {gfx::LIGHTGRAY, gfx::LIGHTGRAY}));
}

}  // namespace
