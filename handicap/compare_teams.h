// The graphic comparison screens: ChooseGameToView lists a week's games with a VIEW button each
// (the week's game list of screens/game_list.h), and CompareTeams sets one game's two teams side
// by side (comparison.h says what it shows).
// Both only read football.dat, schedule.dbf and teamstat.dbf.
#pragma once
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "handicap/comparison.h"

namespace handicap {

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
