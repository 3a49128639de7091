// The results grid shared by the season results of a pick table and the all-users table of one
// week: a frame of two heading rows over 30 rows, one label column (the week or the user) and
// the ten tally columns of the result categories, five against the spread and five on the
// over/under. One table of columns places the headings, the dividers and the tallies alike.
//
// Everything is drawn in the small font at 1:1, in viewport coordinates.
#pragma once
#include <array>
#include <string_view>

#include "season/scoring.h"
#include "ui/grid.h"

namespace screens {

// One tally column: where its tallies go, its heading, and the divider line on its left (0 for
// the first column of a group, whose double line is the group's own).
struct ResultsColumn {
  int x;
  int heading_x;
  const char* heading;
  int divider_x;
};
inline constexpr std::array<ResultsColumn, season::kCategoryCount> kResultsColumns{{
    {104, 115, "pick", 0},
    {157, 160, "1 star", 153},
    {210, 213, "2 star", 206},
    {263, 266, "3 star", 259},
    {316, 319, "4 star", 312},
    {371, 380, "pick", 0},
    {422, 425, "1 star", 418},
    {475, 478, "2 star", 471},
    {528, 521, "3 star", 524},
    {581, 584, "4 star", 577},
}};

// Row r (1-30) at y 25 + 12r, with the line under it at 35 + 12r. Nothing in the grid answers a
// click, so the rows have no hit origin of their own.
inline constexpr int kResultsRowCount = 30;
inline constexpr ui::Rows kResultsRows{37, 12, kResultsRowCount, 0};

inline constexpr int kResultsTitleY = 0;
inline constexpr int kResultsFootY = 402;  // the status line and the totals line
// The foot's texts reach a row above their y, so it is cleared from just under the grid's last
// line, wholly erasing the line before.
inline constexpr int kResultsFootClearTop = 396;

// The frame, the row lines and the headings, in colour 7; `label_heading` heads the label column
// ("Week Number", "User Name").
void DrawResultsGrid(std::string_view label_heading);
// A row's label in its colour at x.
void DrawResultsLabel(int row, int x, int colour, std::string_view label);
// The ten tallies of a row ("01 00 02") in one colour.
void DrawResultsRow(int row, const season::Tally& tally, int colour);
// The totals line: its status area cleared, "Totals:" and each column's "12-7-1".
void DrawResultsTotals(const season::Tally& tally);

}  // namespace screens
