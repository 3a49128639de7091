// The menu bar and its five drop-down menus: one table that the drawing, the opening test and
// the click test all read. Titles and hit areas are screen coordinates; drop-down drawing is in
// the viewport, which starts at screen row 17 (ui::kViewportTop).
#pragma once
#include <array>

#include "shell/menu_keywords.h"
#include "ui/screen_kit.h"

namespace shell {

inline constexpr int kMenuBarBottom = 15;  // the bar fills screen rows 0-15
inline constexpr int kFirstItemRowTop = 18;  // screen y from which a click can choose an item

struct MenuTitle {
  const char* text;
  int text_x;
  int separator_x;  // the line that ends (or, for EXIT, starts) the title's place on the bar
};

struct MenuItem {
  const char* text;
  Keyword keyword;
  int top, bottom;  // screen y of the row that chooses it, inclusive
};

struct DropDownMenu {
  MenuTitle title;
  int open_left, open_right;   // screen x over the bar that opens the menu, inclusive
  int bar_left, bar_right, bar_bottom;  // the drop-down bar in the viewport, top 0
  int column_left, column_right;        // screen x of the item column, inclusive
  int item_count;
  std::array<MenuItem, 4> items;
  int separator_count;  // lines at viewport y 16, 32, ... from bar_left to bar_right
};

inline constexpr int kItemTextX = 8;     // item text x, right of bar_left
inline constexpr int kItemTextTop = 3;   // first item text y in the viewport
inline constexpr int kItemPitch = 16;    // between item texts and between separators

inline constexpr std::array<DropDownMenu, 5> kMenus{{
    {.title = {.text = "ENTER", .text_x = 10, .separator_x = 50},
     .open_left = 0, .open_right = 50,
     .bar_left = 0, .bar_right = 75, .bar_bottom = 64,
     .column_left = 1, .column_right = 75,
     .item_count = 4,
     .items = {{{.text = "STATISTICS", .keyword = Keyword::Statistics, .top = 18, .bottom = 32},
                {.text = "SCHEDULE", .keyword = Keyword::Schedule, .top = 33, .bottom = 48},
                {.text = "SPREADS", .keyword = Keyword::Spreads, .top = 49, .bottom = 64},
                {.text = "SCORES", .keyword = Keyword::Scores, .top = 65, .bottom = 82}}},
     .separator_count = 4},
    {.title = {.text = "VIEW", .text_x = 64, .separator_x = 100},
     .open_left = 51, .open_right = 100,
     .bar_left = 50, .bar_right = 175, .bar_bottom = 64,
     .column_left = 51, .column_right = 175,
     .item_count = 4,
     .items = {{{.text = "GRAPHIC COMPARISON", .keyword = Keyword::Graphics, .top = 18, .bottom = 32},
                {.text = "COMPUTER PICKS", .keyword = Keyword::CompPicks, .top = 33, .bottom = 48},
                {.text = "COMPUTER RESULTS", .keyword = Keyword::CompResults, .top = 49, .bottom = 64},
                {.text = "USER RESULTS", .keyword = Keyword::UserResults, .top = 65, .bottom = 80}}},
     .separator_count = 4},
    {.title = {.text = "POOL", .text_x = 114, .separator_x = 150},
     .open_left = 101, .open_right = 150,
     .bar_left = 100, .bar_right = 180, .bar_bottom = 48,
     .column_left = 101, .column_right = 180,
     .item_count = 3,
     .items = {{{.text = "ADD USER", .keyword = Keyword::AddUser, .top = 18, .bottom = 32},
                {.text = "DELETE USER", .keyword = Keyword::DeleteUser, .top = 33, .bottom = 48},
                {.text = "MAKE PICKS", .keyword = Keyword::MakePicks, .top = 49, .bottom = 64},
                {}}},
     .separator_count = 2},
    {.title = {.text = "ADJUST", .text_x = 158, .separator_x = 200},
     .open_left = 151, .open_right = 200,
     .bar_left = 150, .bar_right = 260, .bar_bottom = 16,
     .column_left = 151, .column_right = 260,
     .item_count = 1,
     .items = {{{.text = "INJURIES/WEATHER", .keyword = Keyword::Adjust, .top = 18, .bottom = 32},
                {}, {}, {}}},
     .separator_count = 0},
    // EXIT's place on the bar starts at its separator and reaches the right edge of the screen.
    {.title = {.text = "EXIT", .text_x = 604, .separator_x = 590},
     .open_left = 590, .open_right = ui::kScreenRight,
     .bar_left = 550, .bar_right = 639, .bar_bottom = 16,
     .column_left = 550, .column_right = ui::kScreenRight,
     .item_count = 1,
     .items = {{{.text = "QUIT PROGRAM", .keyword = Keyword::Exit, .top = 18, .bottom = 32},
                {}, {}, {}}},
     .separator_count = 0},
}};

// The cursor rests on a title: over the bar and x up to 200 or from 590.
inline constexpr bool OnMenuTitle(int x, int y) { return y <= kMenuBarBottom && (x <= 200 || x >= 590); }

// Draws the menu bar in screen coordinates (the viewport must still be the whole screen).
void DrawMenuBar();

}  // namespace shell
