// The computer's picks for one week: every game of the week is predicted in the plain mode,
// picked against the spread and on the over/under, rated by its edge, shown on one screen and
// stored in comp_pks.dbf, replacing the week's earlier picks.
//
// Decisions where the stored data gives no sound pick:
// - A game without a prediction (a team without games played, see predict_game.h) gets no pick
//   at all: its row shows "NO STATS" where the picks would be, and its comp_pks.dbf record
//   carries the game with blank pick and star fields.
// - A favourite code that is neither the home nor the visiting team's names no favourite and no
//   underdog: the game gets no pick against the spread (the over/under pick is still made).
#pragma once
#include <string>

#include "season/records.h"

namespace handicap {

// Star ratings by edge (the absolute difference between prediction and the bookmakers' number):
// "4".."1" stars, "0" a plain pick, "5" too close to call (stored, drawn invisibly, not counted).
// The two columns differ only at one star: over 6 against the spread, over 7 on the total.
char SpreadEdgeRating(double edge);
char TotalEdgeRating(double edge);

// The two picks of a game, decided from its favourite, spread and total and its prediction text
// (not empty): the game comes back with its pick and star fields filled, each pair left blank
// when no pick is made (a spread of 255, a total of 0, a favourite that is neither team).
// Nothing else is read or written.
season::Pick DecidePicks(season::Pick game, const std::string& prediction);

// The "comp_picks" screen for one week code. Returns with the viewport cleared.
void MakeComputerPicks(const std::string& week_code);

}  // namespace handicap
