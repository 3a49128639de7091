// The week selector's layout: one table of button columns that both the drawing and the hit test
// read, so a button and the area that answers a click on it cannot drift apart.
#pragma once
#include <array>
#include <optional>
#include <string>

#include "ui/button.h"
#include "ui/grid.h"

namespace ui {

struct WeekColumn {
  int left, right;  // button x range, inclusive (viewport and screen x are the same)
  int label_x;
  int rows;         // rows 1..rows carry a button
  const char* label_prefix;
  int first_week;   // the week that row 1 stands for
  bool preseason;   // a pre-season week code instead of a season week's
};

inline constexpr std::array<WeekColumn, 3> kWeekColumns{{
    {.left = 56, .right = 200, .label_x = 84, .rows = 9, .label_prefix = "PreSeason ",
     .first_week = 1, .preseason = true},
    {.left = 248, .right = 392, .label_x = 293, .rows = 15, .label_prefix = "Week ",
     .first_week = 1, .preseason = false},
    {.left = 440, .right = 584, .label_x = 485, .rows = 15, .label_prefix = "Week ",
     .first_week = 16, .preseason = false},
}};

// Row r's buttons are drawn from viewport y 20r + 44 to 20r + 64, their labels 2 lower; a click
// at screen y falls in row (y - 82) / 20 + 1.
inline constexpr Rows kWeekRows{.first_top = 64, .pitch = 20, .count = 15, .hit_origin = 82};
inline constexpr int kWeekButtonHeight = 20;
inline constexpr int kWeekLabelDown = 2;

// EXIT answers from its top down to the bottom of the screen and to the right as far as x 400,
// under the first week column; a week button there still wins (see WeekAt).
inline constexpr Button kExitButton{
    .drawn = {.left = 56, .top = 352, .right = 200, .bottom = 400},
    .hit = {.left = 56, .top = 352, .right = 400, .bottom = kScreenBottom},
    .label = {.x = 110, .y = 364, .text = "EXIT", .style = TextStyle::Large},
};

// Draws the whole selector into the current viewport (cleared first).
void DrawWeekSelector();
// What a click at screen point (x, y) selects: a week code or season::kExitWeek; nothing for a
// click that hits no button.
std::optional<std::string> WeekAt(int x, int y);

}  // namespace ui
