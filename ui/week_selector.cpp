#include "ui/week_selector.h"

#include <string>

#include "platform/gfx.h"
#include "season/codes.h"
#include "ui/toolkit.h"

namespace ui {

namespace {

std::string WeekCode(const WeekColumn& column, int row) {
  if (column.preseason) return season::PreseasonWeekCode(row);
  return season::SeasonWeekCode(column.first_week + row - 1);
}

bool InColumn(const WeekColumn& column, int x, int row) {
  return x >= column.left && x <= column.right && row >= 1 && row <= column.rows;
}

}  // namespace

void DrawWeekSelector() {
  gfx::clearviewport();
  SetTextStyle(TextStyle::Screen);
  WriteText(gfx::YELLOW, 200, 10, "Use mouse to select a Week or \"EXIT\"");
  for (const WeekColumn& column : kWeekColumns) {
    for (int row = 1; row <= column.rows; ++row) {
      const int top = kWeekRows.Top(row);
      const int number = column.preseason ? row : column.first_week + row - 1;
      const std::string label = column.label_prefix + std::to_string(number);
      Draw(Box{.drawn = {.left = column.left, .top = top, .right = column.right,
                         .bottom = top + kWeekButtonHeight},
               .label = {.x = column.label_x, .y = top + kWeekLabelDown}},
           label);
    }
  }
  Draw(kExitButton);
}

// The tests run in a fixed order: EXIT first, the PreSeason column only when EXIT did not
// answer, and then the two week columns, either of which overrides what came before.
std::optional<std::string> WeekAt(int x, int y) {
  const int row = kWeekRows.NumberAt(y);
  std::optional<std::string> result;
  const WeekColumn& preseason = kWeekColumns[0];
  if (Hits(kExitButton, x, y)) {
    result = season::kExitWeek;
  } else if (InColumn(preseason, x, row)) {
    result = WeekCode(preseason, row);
  }
  for (std::size_t i = 1; i < kWeekColumns.size(); ++i) {
    if (InColumn(kWeekColumns[i], x, row)) result = WeekCode(kWeekColumns[i], row);
  }
  return result;
}

}  // namespace ui
