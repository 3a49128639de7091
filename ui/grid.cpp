/*
 * Writes a grid's headings and rows as text at the columns' x positions, setting the grid's style
 * once before each run; it draws no lines and clears nothing underneath.
 */
#include "ui/grid.h"

#include <algorithm>
#include <string_view>

namespace ui {

void DrawGridHeadings(const Grid& grid) {
  SetTextStyle(grid.style);
  for (const GridColumn& column : grid.columns)
    if (column.heading) WriteText(grid.heading_colour, column.x, grid.heading_y, column.heading);
}

void DrawGridRow(const Grid& grid, int row, std::span<const std::string> texts,
                 std::optional<int> row_colour) {
  SetTextStyle(grid.style);
  const std::size_t count = std::min(texts.size(), grid.columns.size());
  for (std::size_t i = 0; i < count; ++i) {
    const GridColumn& column = grid.columns[i];
    // A negative width counts as 0, since the cast would otherwise make it huge and cut nothing.
    // With width 3, "12-10" becomes "12-".
    const std::string_view text = std::string_view(texts[i]).substr(
        0, static_cast<std::size_t>(std::max(column.width, 0)));
    WriteText(row_colour.value_or(column.colour), column.x, grid.rows.Top(row), text);
  }
}

}  // namespace ui
