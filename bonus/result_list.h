// What a search shows: the list of the meetings found, or the message that there were none.
#pragma once
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "season/codes.h"

namespace bonus {

// The columns of the list, their headings at y 0; a line's texts stand at the same x.
// The visitor's column leaves the home column room for its widest entry ("Buccaneers - 24").
struct ListColumn {
  int x;
  const char* heading;
};
inline constexpr std::array<ListColumn, 7> kListColumns{{
    {0, "YEAR"}, {50, "WEEK"}, {100, "HOME"}, {210, "VISITOR"}, {350, "SPREAD"}, {480, "TOTAL"}, {530, "WON BY"},
}};
enum ListColumnIndex { kYearColumn, kWeekColumn, kHomeColumn, kVisitorColumn, kSpreadColumn, kTotalColumn, kMarginColumn };
// The winner's bar lies under its team's entry, 96 wide and 14 high.
inline constexpr int kWinnerBarWidth = 95;

// The list of either league: the 30-team list's columns above, or, for the longer nicknames of
// the 32-team list ("Commanders - 24"), the visitor's column further right and wider bars.
struct ListLayout {
  std::array<ListColumn, 7> columns;
  int winner_bar_width;
};
inline constexpr ListLayout kListLayout30{kListColumns, kWinnerBarWidth};
inline constexpr ListLayout kListLayout32{
    {{{0, "YEAR"}, {50, "WEEK"}, {100, "HOME"}, {220, "VISITOR"}, {350, "SPREAD"}, {480, "TOTAL"}, {530, "WON BY"}}},
    115};
const ListLayout& ListLayoutOf(const season::League& league);

// One row of the list at y: year, week, the winner's bar, both teams with their points, the
// favourite's spread, the total and the margin.
void DrawMeetingRow(std::string_view line, int y, const season::League& league = season::kLeague30);

// The message for a search that found nothing; waits for a click and clears the screen.
void ShowNoMeetings();

// One work file line a row, 32 rows a screen. A list that fits is one screen; a longer one goes
// on over further screens of the same layout with "page N of M" at the bottom right, and a click
// shows the next. Returns after the click on the last screen.
void ShowMeetings(const std::vector<std::string>& lines, const season::League& league = season::kLeague30);

}  // namespace bonus
