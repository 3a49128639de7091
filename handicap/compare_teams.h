// The graphic comparison screens: ChooseGameToView lists a week's games with a VIEW button each,
// and CompareTeams sets one game's two teams side by side (comparison.h says what it shows).
// Both only read football.dat, schedule.dbf and teamstat.dbf.
#pragma once
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "handicap/comparison.h"
#include "season/codes.h"
#include "ui/button.h"
#include "ui/grid.h"
#include "ui/screen_kit.h"

namespace handicap {

// The game list's layout, read by its drawing and its hit test alike. Row i (1-15) has its names
// at viewport y 20i + 24 and its VIEW button from there to 20i + 44, x 350 to 410; a click at
// screen y falls in row (y - 62) / 20 + 1, so row 1 answers from y 43 to 81.
inline constexpr ui::Rows kViewRows{.first_top = 44, .pitch = 20, .count = 15, .hit_origin = 62};
constexpr int ViewRowY(int row) { return kViewRows.Top(row); }
inline constexpr int kViewX1 = 350, kViewX2 = 410, kViewLabelX = 366;
// EXIT answers from its top down to the bottom of the screen.
inline constexpr ui::Button kListExit{
    .drawn = {.left = 280, .top = 400, .right = 360, .bottom = 424},
    .hit = {.left = 280, .top = 400, .right = 360, .bottom = ui::kScreenBottom},
    .label = {.x = 304, .y = 403, .text = "EXIT"},
};

// The rows of a league's week: 15, or 16 in a 32-team league.
constexpr ui::Rows ViewRowsOf(const season::League& league) {
  ui::Rows rows = kViewRows;
  rows.count = league.MaxWeekGames();
  return rows;
}
// The row number a click in the VIEW column selects, from 1 to the rows' count whether or not
// that row holds a game; nothing outside the column or those rows.
std::optional<int> ViewRowAt(int x, int y, const ui::Rows& rows = kViewRows);

// Everything CompareTeams shows of one game, read from the season files.
struct Comparison {
  std::vector<ScreenText> texts;  // the title, spread and total, and the adjustments
  std::array<RowFigures, kRowCount> rows;
  std::vector<std::string> teams_without_statistics;  // names, blanks trimmed
};
// The comparison of the game a game line names (its record number in characters 1-3, the home
// and the visiting team's names padded to 21 characters after it); the prediction is the
// engine's adjusted one. Nothing when schedule.dbf has no such record.
std::optional<Comparison> ReadComparison(const std::string& game_line,
                                         const std::string& week_code);
// Draws it into the cleared viewport; leaves the text justified left and vertically centred.
void DrawComparison(const Comparison& comparison);

// The "graphics" screen for one week. Returns when EXIT is clicked, or at once (after a message)
// when the week has no games.
void ChooseGameToView(const std::string& week_code);
// One game's comparison: drawn, a click waited for, the viewport cleared.
void CompareTeams(const std::string& game_line, const std::string& week_code);

}  // namespace handicap
