#include "ui/results_grid.h"

#include <string>

#include "platform/gfx.h"
#include "ui/toolkit.h"

namespace ui {
namespace {

constexpr int kGridColour = gfx::LIGHTGRAY;
constexpr int kGridLeft = 0, kGridRight = kScreenRight;
constexpr int kTopLine = 12, kHeadingLine = 36, kBottom = 396;
constexpr int kGroupHeadingY = 13, kHeadingY = 24;
constexpr int kLabelHeadingX = 2;
// The lines from the top line down: the frame's sides and each group's double line on its left.
constexpr int kFullDividers[] = {0, 98, 100, 364, 366, 630};
constexpr TextAt kGroupHeadings[] = {{180, kGroupHeadingY, "Against The Spread"},
                                     {455, kGroupHeadingY, "Overs / Unders"}};

// Each row's line runs 10 below its top, two above the next row.
constexpr int RowLineY(int row) { return kResultsRows.Top(row) + 10; }

// The tallies as a grid row in the screen kit's terms: columns at the tally x, no headings of
// their own (the column headings stand off the tallies), wide enough for three-digit counts.
constexpr int kTallyWidth = 11;
constexpr std::array<GridColumn, season::kCategoryCount> TallyColumns() {
  std::array<GridColumn, season::kCategoryCount> columns{};
  for (size_t c = 0; c < columns.size(); ++c)
    columns[c] = {kResultsColumns[c].x, nullptr, kTallyWidth, gfx::CYAN};
  return columns;
}
constexpr std::array<GridColumn, season::kCategoryCount> kTallyColumns = TallyColumns();
constexpr Grid kTallyGrid{kTallyColumns, TextStyle::kMenu, kHeadingY, kGridColour, kResultsRows};

void Line(int x1, int y1, int x2, int y2) { gfx::line(x1, y1, x2, y2); }

}  // namespace

void DrawResultsGrid(std::string_view label_heading) {
  SetTextStyle(TextStyle::kMenu);
  gfx::setlinestyle(gfx::SOLID_LINE, 0, gfx::NORM_WIDTH);
  gfx::setcolor(kGridColour);
  Line(kGridLeft, kTopLine, kGridRight, kTopLine);
  Line(kGridLeft, kHeadingLine, kGridRight, kHeadingLine);
  for (int x : kFullDividers) Line(x, kTopLine, x, kBottom);
  for (const ResultsColumn& column : kResultsColumns)
    if (column.divider_x != 0) Line(column.divider_x, kHeadingLine, column.divider_x, kBottom);
  for (int row = 1; row <= kResultsRows.count; ++row)
    Line(kGridLeft, RowLineY(row), kGridRight, RowLineY(row));

  WriteTexts(kGridColour, kGroupHeadings);
  WriteText(kGridColour, kLabelHeadingX, kHeadingY, label_heading);
  for (const ResultsColumn& column : kResultsColumns)
    WriteText(kGridColour, column.heading_x, kHeadingY, column.heading);
}

void DrawResultsLabel(int row, int x, int colour, std::string_view label) {
  SetTextStyle(TextStyle::kMenu);
  WriteText(colour, x, kResultsRows.Top(row), label);
}

void DrawResultsRow(int row, const season::Tally& tally, int colour) {
  std::array<std::string, season::kCategoryCount> texts;
  for (int c = 0; c < season::kCategoryCount; ++c) texts[static_cast<size_t>(c)] = season::RowTallyText(tally, c);
  DrawGridRow(kTallyGrid, row, texts, colour);
}

void DrawResultsTotals(const season::Tally& tally) {
  constexpr int kTotalsClearRight = 400;
  DrawButton(0, kResultsFootClearTop, kTotalsClearRight, kResultsFootY + 16, gfx::BLACK, gfx::BLACK);
  SetTextStyle(TextStyle::kMenu);
  WriteText(gfx::LIGHTCYAN, 0, kResultsFootY, "Totals:");
  for (int c = 0; c < season::kCategoryCount; ++c)
    WriteText(gfx::LIGHTCYAN, kResultsColumns[static_cast<size_t>(c)].x, kResultsFootY,
              season::TotalTallyText(tally, c));
}

}  // namespace ui
