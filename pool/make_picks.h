// The pick screen: one member's picks for one week. The list shows the week's games with the
// current picks; a left click on a game opens its pick box (a team against the spread, a side of
// the total, each with a rating); DONE and the right button save the picks to the pick table.
#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "pool/pool_screen.h"
#include "season/records.h"

namespace pool {

// ---------------------------------------------------------------------------------------------
// The list.

inline constexpr int kPickRows = 15;
// Row k (1-15) is drawn from viewport y 16k + 32 down 16.
constexpr int PickRowY(int row) { return 16 * row + 32; }
// The row a click at screen y names; division truncates towards zero, so row 1 answers from y 49
// and every later row r from 16r + 48 to 16r + 63. Rows outside 1-15 name no game.
constexpr int PickRowAt(int screen_y) { return (screen_y - 64) / 16 + 1; }

// A rating's colour: its pick bar on the list and its legend bar. 0 (black, unseen) for "5", not
// yet rated, and for anything that is not a rating.
int RatingColour(const std::string& star);

// ---------------------------------------------------------------------------------------------
// The pick box: every choice square is one row of a table that drawing, the marks and the
// clicks all read.

enum class PickField { AtsTeam, AtsStar, TotalPick, TotalStar };
struct PickSquare {
  int16_t x, y;        // top left in the viewport; a square is 16 by 16
  PickField field;     // what a click on it sets
  const char* value;   // the value it sets; nullptr for a team square, which sets its team's code
  const char* label;   // written beside it; nullptr for a team square, which shows the team's name
  season::Side side = season::Side::Home;  // the team of a team square
  int16_t label_x() const { return static_cast<int16_t>(x + 24); }
  ClickArea area() const { return ShiftedClickArea(x, y, x + 16, y + 16); }
};
inline constexpr std::array<PickSquare, 14> kPickSquares{{
    {108, 170, PickField::AtsTeam, nullptr, nullptr, season::Side::Home},
    {108, 190, PickField::AtsTeam, nullptr, nullptr, season::Side::Visitor},
    {320, 170, PickField::AtsStar, "0", "Just a Pick"},
    {320, 190, PickField::AtsStar, "1", "1 Star"},
    {320, 210, PickField::AtsStar, "2", "2 Star"},
    {320, 230, PickField::AtsStar, "3", "3 Star"},
    {320, 250, PickField::AtsStar, "4", "4 Star"},
    {108, 300, PickField::TotalPick, "OV", "OVERS"},
    {108, 320, PickField::TotalPick, "UN", "UNDERS"},
    {320, 300, PickField::TotalStar, "0", "Just a Pick"},
    {320, 320, PickField::TotalStar, "1", "1 Star"},
    {320, 340, PickField::TotalStar, "2", "2 Star"},
    {320, 360, PickField::TotalStar, "3", "3 Star"},
    {320, 380, PickField::TotalStar, "4", "4 Star"},
}};
// DONE is drawn from (280, 410) to (360, 430) and answers a click well inside it.
inline constexpr ClickArea kDoneArea{301, 431, 339, 445};

// The value a square stands for in this game, and whether the pick holds it (an "X" on it).
std::string SquareValue(const PickSquare& square, const season::Pick& pick);
bool IsMarked(const PickSquare& square, const season::Pick& pick);
// The square a click at a screen point falls on; nothing between squares.
const PickSquare* SquareAt(int x, int y);
// A click on a square: its field takes the square's value, the other fields are kept.
void Choose(const PickSquare& square, season::Pick& pick);

// ---------------------------------------------------------------------------------------------

// The "make_picks" screen for a week code and a pick table (a file key and ".dbf").
void MakePicks(const std::string& week_code, const std::string& pick_table);

}  // namespace pool
