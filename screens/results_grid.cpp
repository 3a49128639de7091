#include "screens/results_grid.h"

#include <string>

#include "platform/gfx.h"
#include "ui/toolkit.h"

namespace screens {
namespace {

constexpr int kGridColour = gfx::LIGHTGRAY;
constexpr int kGridLeft = 0, kGridRight = ui::kScreenRight;
constexpr int kTopLine = 12, kHeadingLine = 36, kBottom = 396;
constexpr int kGroupHeadingY = 13, kHeadingY = 24;
constexpr int kLabelHeadingX = 2;
// The lines from the top line down: the frame's sides and each group's double line on its left.
constexpr int kFullDividers[] = {0, 98, 100, 364, 366, 630};
constexpr ui::TextAt kGroupHeadings[] = {{180, kGroupHeadingY, "Against The Spread"},
                                         {455, kGroupHeadingY, "Overs / Unders"}};

// Each row's line runs 10 below its top, two above the next row.
constexpr int RowLineY(int row) { return kResultsRows.Top(row) + 10; }

// The tallies as a grid row in the screen kit's terms: columns at the tally x, no headings of
// their own (the column headings stand off the tallies), wide enough for three-digit counts.
constexpr int kTallyWidth = 11;
constexpr std::array<ui::GridColumn, season::kCategoryCount> TallyColumns() {
  std::array<ui::GridColumn, season::kCategoryCount> columns{};
  for (size_t c = 0; c < columns.size(); ++c)
    columns[c] = {kResultsColumns[c].x, nullptr, kTallyWidth, gfx::CYAN};
  return columns;
}
constexpr std::array<ui::GridColumn, season::kCategoryCount> kTallyColumns = TallyColumns();
constexpr ui::Grid kTallyGrid{kTallyColumns, ui::TextStyle::Menu, kHeadingY, kGridColour, kResultsRows};

void Line(int x1, int y1, int x2, int y2) { gfx::line(x1, y1, x2, y2); }

}  // namespace

void DrawResultsGrid(std::string_view label_heading) {
  ui::SetTextStyle(ui::TextStyle::Menu);
  gfx::setlinestyle(gfx::SOLID_LINE, 0, gfx::NORM_WIDTH);
  gfx::setcolor(kGridColour);
  Line(kGridLeft, kTopLine, kGridRight, kTopLine);
  Line(kGridLeft, kHeadingLine, kGridRight, kHeadingLine);
  for (int x : kFullDividers) Line(x, kTopLine, x, kBottom);
  for (const ResultsColumn& column : kResultsColumns)
    if (column.divider_x != 0) Line(column.divider_x, kHeadingLine, column.divider_x, kBottom);
  for (int row = 1; row <= kResultsRows.count; ++row)
    Line(kGridLeft, RowLineY(row), kGridRight, RowLineY(row));

  ui::WriteTexts(kGridColour, kGroupHeadings);
  ui::WriteText(kGridColour, kLabelHeadingX, kHeadingY, label_heading);
  for (const ResultsColumn& column : kResultsColumns)
    ui::WriteText(kGridColour, column.heading_x, kHeadingY, column.heading);
}

void DrawResultsLabel(int row, int x, int colour, std::string_view label) {
  ui::SetTextStyle(ui::TextStyle::Menu);
  ui::WriteText(colour, x, kResultsRows.Top(row), label);
}

void DrawResultsRow(int row, const season::Tally& tally, int colour) {
  std::array<std::string, season::kCategoryCount> texts;
  for (int c = 0; c < season::kCategoryCount; ++c) texts[static_cast<size_t>(c)] = season::RowTallyText(tally, c);
  ui::DrawGridRow(kTallyGrid, row, texts, colour);
}

void DrawResultsTotals(const season::Tally& tally) {
  constexpr int kTotalsClearRight = 400;
  ui::DrawButton(0, kResultsFootClearTop, kTotalsClearRight, kResultsFootY + 16, gfx::BLACK, gfx::BLACK);
  ui::SetTextStyle(ui::TextStyle::Menu);
  ui::WriteText(gfx::LIGHTCYAN, 0, kResultsFootY, "Totals:");
  for (int c = 0; c < season::kCategoryCount; ++c)
    ui::WriteText(gfx::LIGHTCYAN, kResultsColumns[static_cast<size_t>(c)].x, kResultsFootY,
                  season::TotalTallyText(tally, c));
}

}  // namespace screens
