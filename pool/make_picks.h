// The pick screen: one member's picks for one week. The list shows the week's games with the
// current picks; a left click on a game opens its pick box (a team against the spread, a side of
// the total, each with a rating); DONE saves the game's picks to the pick table (a pick that
// cannot be saved is shown as the error box and the row stays as the table holds it), and the
// right button leaves the list.
#pragma once
#include <array>
#include <string>

#include "platform/gfx.h"
#include "season/records.h"
#include "ui/button.h"
#include "ui/grid.h"
#include "ui/screen_kit.h"

namespace pool {

// ---------------------------------------------------------------------------------------------
// The list.

// Row k (1-15) is drawn from viewport y 16k + 32 down 16. A click's row is (y - 64) div 16 + 1,
// the division truncating towards zero: row 1 answers from y 49, every later row r from 16r + 48
// to 16r + 63.
inline constexpr ui::Rows kPickRows{.first_top = 48, .pitch = 16, .count = 15, .hit_origin = 64};
// The rows of a league's week: 15, or 16 in a 32-team league, the 16th answering from y 304 to 319.
constexpr ui::Rows PickRowsOf(const season::League& league) {
  ui::Rows rows = kPickRows;
  rows.count = league.MaxWeekGames();
  return rows;
}

// ---------------------------------------------------------------------------------------------
// The pick box: every choice square is one row of a table that drawing, the marks and the
// clicks all read.

// A grey square of 16 by 16 with its top left at viewport (x, y) and its label 24 to the right.
// It answers clicks one pixel inside its left and right edges and from 4 pixels below its top to
// 2 below its bottom on the screen, a little lower than it is drawn, as the pick box always has.
constexpr ui::Button Square(int x, int y, const char* label) {
  return {.drawn = {.left = x, .top = y, .right = x + 16, .bottom = y + 16},
          .hit = {.left = x + 1, .top = y + ui::kViewportTop + 4, .right = x + 15,
                  .bottom = y + 16 + ui::kViewportTop + 2},
          .label = {.x = x + 24, .y = y, .text = label},
          .fill = gfx::LIGHTGRAY,
          .edge = gfx::BLACK};
}

enum class PickField { AtsTeam, AtsStar, TotalPick, TotalStar };
struct PickSquare {
  ui::Button square;  // a team square has no label of its own: it shows its team's short name
  PickField field;    // what a click on it sets
  const char* value;  // the value it sets; nullptr for a team square, which sets its team's code
  season::Side side = season::Side::Home;  // the team of a team square
};
inline constexpr std::array<PickSquare, 14> kPickSquares{{
    {Square(108, 170, nullptr), PickField::AtsTeam, nullptr, season::Side::Home},
    {Square(108, 190, nullptr), PickField::AtsTeam, nullptr, season::Side::Visitor},
    {Square(320, 170, "Just a Pick"), PickField::AtsStar, "0"},
    {Square(320, 190, "1 Star"), PickField::AtsStar, "1"},
    {Square(320, 210, "2 Star"), PickField::AtsStar, "2"},
    {Square(320, 230, "3 Star"), PickField::AtsStar, "3"},
    {Square(320, 250, "4 Star"), PickField::AtsStar, "4"},
    {Square(108, 300, "OVERS"), PickField::TotalPick, "OV"},
    {Square(108, 320, "UNDERS"), PickField::TotalPick, "UN"},
    {Square(320, 300, "Just a Pick"), PickField::TotalStar, "0"},
    {Square(320, 320, "1 Star"), PickField::TotalStar, "1"},
    {Square(320, 340, "2 Star"), PickField::TotalStar, "2"},
    {Square(320, 360, "3 Star"), PickField::TotalStar, "3"},
    {Square(320, 380, "4 Star"), PickField::TotalStar, "4"},
}};
// DONE answers a click well inside the button as drawn.
inline constexpr ui::Button kDoneButton{
    .drawn = {.left = 280, .top = 410, .right = 360, .bottom = 430},
    .hit = {.left = 301, .top = 431, .right = 339, .bottom = 445},
    .label = {.x = 305, .y = 412, .text = "DONE"},
    .fill = gfx::LIGHTGRAY,
    .edge = gfx::BLACK,
};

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
