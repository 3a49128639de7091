// The week selector's layout: one table of button columns that both the drawing and the hit test
// read, so a button and the area that answers a click on it cannot drift apart.
#pragma once
#include <array>
#include <optional>
#include <string>

namespace ui {

struct WeekColumn {
  int left, right;  // button x range, inclusive (viewport and screen x are the same)
  int label_x;
  int rows;         // rows 1..rows carry a button
  const char* label_prefix;
  int first_week;   // the week that row 1 stands for
  bool preseason;   // "P" + row instead of a two-digit week
};

inline constexpr std::array<WeekColumn, 3> kWeekColumns{{
    {56, 200, 84, 9, "PreSeason ", 1, true},
    {248, 392, 293, 15, "Week ", 1, false},
    {440, 584, 485, 15, "Week ", 16, false},
}};

// Row i (1-based) is drawn from viewport y 20i + 44 to 20i + 64, its label at 20i + 46.
inline constexpr int RowTop(int row) { return 20 * row + 44; }
inline constexpr int RowBottom(int row) { return 20 * row + 64; }
inline constexpr int RowLabelY(int row) { return 20 * row + 46; }

struct ExitButton {
  int left, top, right, bottom;  // viewport
  int label_x, label_y;
  int hit_top;                   // screen y from which a click means "exit"
  int hit_right;
};
inline constexpr ExitButton kExitButton{56, 352, 200, 400, 110, 364, 352, 400};

// Draws the whole selector into the current viewport (cleared first).
void DrawWeekSelector();
// What a click at screen point (x, y) selects; nothing for a click that hits no button.
std::optional<std::string> WeekAt(int x, int y);

}  // namespace ui
