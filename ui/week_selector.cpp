#include "ui/week_selector.h"

#include <string>

#include "platform/gfx.h"
#include "ui/toolkit.h"

namespace ui {

namespace {

std::string TwoDigits(int week) {
  return std::string{static_cast<char>('0' + week / 10), static_cast<char>('0' + week % 10)};
}

std::string WeekCode(const WeekColumn& column, int row) {
  if (column.preseason) return "P" + std::to_string(row);
  return TwoDigits(column.first_week + row - 1);
}

// The click row: row 1 reaches up to screen y 63, every later row r covers 20r + 62 to 20r + 81.
// The division truncates toward zero, which is what makes row 1 taller.
int ClickRow(int y) { return (y - 82) / 20 + 1; }

bool InColumn(const WeekColumn& column, int x, int row) {
  return x >= column.left && x <= column.right && row >= 1 && row <= column.rows;
}

}  // namespace

void DrawWeekSelector() {
  gfx::clearviewport();
  gfx::settextstyle(gfx::SMALL_FONT, gfx::HORIZ_DIR, 1);
  gfx::setusercharsize(7, 6, 5, 3);
  gfx::setcolor(gfx::YELLOW);
  gfx::outtextxy(200, 10, "Use mouse to select a Week or \"EXIT\"");
  for (const WeekColumn& column : kWeekColumns) {
    for (int row = 1; row <= column.rows; ++row) {
      DrawButton(static_cast<int16_t>(column.left), static_cast<int16_t>(RowTop(row)),
                 static_cast<int16_t>(column.right), static_cast<int16_t>(RowBottom(row)), 7, 15);
      gfx::setcolor(gfx::BLACK);
      const int number = column.preseason ? row : column.first_week + row - 1;
      gfx::outtextxy(column.label_x, RowLabelY(row), column.label_prefix + std::to_string(number));
    }
  }
  DrawButton(kExitButton.left, kExitButton.top, kExitButton.right, kExitButton.bottom, 7, 15);
  gfx::settextstyle(gfx::TRIPLEX_FONT, gfx::HORIZ_DIR, 1);
  gfx::setcolor(gfx::BLACK);
  gfx::outtextxy(kExitButton.label_x, kExitButton.label_y, "EXIT");
}

// The tests run in a fixed order: EXIT first, the PreSeason column only when EXIT did not
// answer, and then the two week columns, either of which overrides what came before.
std::optional<std::string> WeekAt(int x, int y) {
  const int row = ClickRow(y);
  std::optional<std::string> result;
  const WeekColumn& preseason = kWeekColumns[0];
  if (y >= kExitButton.hit_top && x >= kExitButton.left && x <= kExitButton.hit_right) {
    result = "exit";
  } else if (InColumn(preseason, x, row)) {
    result = WeekCode(preseason, row);
  }
  for (std::size_t i = 1; i < kWeekColumns.size(); ++i) {
    if (InColumn(kWeekColumns[i], x, row)) result = WeekCode(kWeekColumns[i], row);
  }
  return result;
}

}  // namespace ui
