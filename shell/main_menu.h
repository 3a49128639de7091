// The menu bar and its five drop-down menus: one table that the drawing, the opening test and
// the click test all read. Titles and hit areas are screen coordinates; drop-down drawing is in
// the viewport, which starts at screen row 17.
#pragma once
#include <array>

namespace shell {

inline constexpr int kMenuBarBottom = 15;  // the bar fills screen rows 0-15
inline constexpr int kViewportTop = 17;
inline constexpr int kFirstItemRowTop = 18;  // screen y from which a click can choose an item

struct MenuTitle {
  const char* text;
  int text_x;
  int separator_x;  // the line that ends (or, for EXIT, starts) the title's place on the bar
};

struct MenuItem {
  const char* text;
  const char* keyword;
  int row_top, row_bottom;  // screen y of the row that chooses it, inclusive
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
inline constexpr int kAnyX = 639;

inline constexpr std::array<DropDownMenu, 5> kMenus{{
    {{"ENTER", 10, 50}, 0, 50, 0, 75, 64, 1, 75, 4,
     {{{"STATISTICS", "statistics", 18, 32},
       {"SCHEDULE", "schedule", 33, 48},
       {"SPREADS", "spreads", 49, 64},
       {"SCORES", "scores", 65, 82}}},
     4},
    {{"VIEW", 64, 100}, 51, 100, 50, 175, 64, 51, 175, 4,
     {{{"GRAPHIC COMPARISON", "graphics", 18, 32},
       {"COMPUTER PICKS", "comp_picks", 33, 48},
       {"COMPUTER RESULTS", "comp_res", 49, 64},
       {"USER RESULTS", "user_res", 65, 80}}},
     4},
    {{"POOL", 114, 150}, 101, 150, 100, 180, 48, 101, 180, 3,
     {{{"ADD USER", "add_user", 18, 32},
       {"DELETE USER", "del_user", 33, 48},
       {"MAKE PICKS", "make_picks", 49, 64},
       {}}},
     2},
    {{"ADJUST", 158, 200}, 151, 200, 150, 260, 16, 151, 260, 1,
     {{{"INJURIES/WEATHER", "adjust", 18, 32}, {}, {}, {}}},
     0},
    {{"EXIT", 604, 590}, 590, kAnyX, 550, 639, 16, 550, kAnyX, 1,
     {{{"QUIT PROGRAM", "exit", 18, 32}, {}, {}, {}}},
     0},
}};

// The cursor rests on a title: over the bar and x up to 200 or from 590.
inline constexpr bool OnMenuTitle(int x, int y) { return y <= kMenuBarBottom && (x <= 200 || x >= 590); }

// Draws the menu bar in screen coordinates (the viewport must still be the whole screen).
void DrawMenuBar();

}  // namespace shell
