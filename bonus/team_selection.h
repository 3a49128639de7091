// The team selection screen: a button per team of the history's league in two columns (15 rows
// of 30 teams, or 16 of 32), one table for drawing and hitting.
#pragma once
#include <array>
#include <optional>

#include "season/codes.h"

namespace bonus {

struct TeamColumn {
  int left, right;  // the box's x range; a click counts strictly between the two
  int name_x;
  int first_code;   // the team of row 1
};
inline constexpr int kTeamRows = 15;
inline constexpr std::array<TeamColumn, 2> kTeamColumns{{{76, 244, 129, 1}, {396, 564, 449, 16}}};

// The columns of either league: the 30-team list's above, or 16 rows of 32 teams.
struct TeamLayout {
  std::array<TeamColumn, 2> columns;
  int rows;
};
inline constexpr TeamLayout kLayout30{kTeamColumns, kTeamRows};
inline constexpr TeamLayout kLayout32{{{{76, 244, 129, 1}, {396, 564, 449, 17}}}, 16};
const TeamLayout& LayoutOf(const season::League& league);

// Row r (1-15) is drawn from y 20r + 44 to 20r + 64 with the name at 20r + 45; it answers
// clicks from its top to just above its bottom, the next row's top. Screen and drawing
// coordinates are the same: bonus draws on the whole screen.
inline constexpr int BoxTop(int row) { return 20 * row + 44; }
inline constexpr int BoxBottom(int row) { return 20 * row + 64; }
inline constexpr int NameY(int row) { return 20 * row + 45; }

// The team code a click at (x, y) picks, or nothing.
std::optional<int> TeamAt(int x, int y, const season::League& league = season::kLeague30);

enum class Choosing { Home, Visitor };

// Clears the screen and draws the title asking for the home team, the hint and every team's box.
void DrawTeamSelection(const season::League& league = season::kLeague30);
// Turns the title to the visiting team; the home team's box is blacked out by PickTeam.
void AskForVisitingTeam();
// Waits until a click picks a team, paints its box black and returns its code. The right button
// alone ends the program with status 1 (platform::ProgramEnd).
int PickTeam(const season::League& league = season::kLeague30);

}  // namespace bonus
