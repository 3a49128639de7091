// Rows at a pitch, and a grid of them for tables of results: the columns as a table (x, heading,
// width, colour), a row of texts written into them, and the row under a screen y.
#pragma once
#include <optional>
#include <span>
#include <string>

#include "ui/screen_kit.h"

namespace ui {

// Row r (from 1 to count) starts at viewport y first_top + pitch * (r - 1). The row under a
// screen y is (y - hit_origin) / pitch + 1, the division truncating toward zero as every list of
// the system counts it; row 1 therefore also takes the pitch - 1 pixels above hit_origin, and
// the hit origin is data of its own because the lists do not agree on it.
struct Rows {
  int first_top;  // viewport
  int pitch;
  int count;
  int hit_origin;  // screen

  constexpr int Top(int row) const { return first_top + pitch * (row - 1); }
  // The row number under screen y, whether or not such a row exists.
  constexpr int NumberAt(int screen_y) const { return (screen_y - hit_origin) / pitch + 1; }
  constexpr std::optional<int> At(int screen_y) const {
    const int row = NumberAt(screen_y);
    if (row < 1 || row > count) return std::nullopt;
    return row;
  }
};

struct GridColumn {
  int x;
  const char* heading;
  int width;  // in characters: a longer text is cut to it
  int colour;
};

struct Grid {
  std::span<const GridColumn> columns;
  TextStyle style;
  int heading_y;
  int heading_colour;
  Rows rows;
};

// Every column's heading at its x.
void DrawGridHeadings(const Grid& grid);
// Text i of `texts` in column i of the row, in the column's colour unless the row has a colour
// of its own; texts beyond the last column are left out.
void DrawGridRow(const Grid& grid, int row, std::span<const std::string> texts,
                 std::optional<int> row_colour = std::nullopt);
inline std::optional<int> GridRowAt(const Grid& grid, int screen_y) { return grid.rows.At(screen_y); }

}  // namespace ui
