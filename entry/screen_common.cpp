/*
 * Turns team codes into places on the team screens and clicks back into codes, both from the same
 * TeamScreen, so the two directions agree. It also asks the YES / NO questions.
 */
#include "entry/screen_common.h"

#include "platform/gfx.h"

namespace entry {

const TeamScreen& TeamScreenOf(const season::League& league) {
  return league == season::kLeague32 ? kTeamScreenOf32 : kTeamScreenOf30;
}

// Code 16 is in the right column with 30 teams but in the left with 32.
const TeamColumn& ColumnOfTeam(int code, const TeamScreen& screen) {
  return code > screen.columns[1].first_code - 1 ? screen.columns[1] : screen.columns[0];
}

// With 30 teams, a click at (400, 125) is in the right column, row 3: code 16 + 3 - 1 = 18.
std::optional<int> TeamAt(int x, int y, const TeamScreen& screen) {
  for (const TeamColumn& column : screen.columns) {
    if (x < column.hit_x1 || x > column.hit_x2) continue;
    const std::optional<int> row = screen.rows.At(y);
    if (!row) return std::nullopt;
    return column.first_code + *row - 1;
  }
  return std::nullopt;
}

ui::Box TeamButton(int code, const TeamScreen& screen) {
  const TeamColumn& column = ColumnOfTeam(code, screen);
  const int row = RowOfTeam(code, screen);
  return {.drawn = {.left = column.button_x1, .top = TeamRowTop(row), .right = column.button_x2,
                    .bottom = TeamRowBottom(row)}};
}

ui::Box TeamBlank(int code, const TeamScreen& screen) {
  const TeamColumn& column = ColumnOfTeam(code, screen);
  const int row = RowOfTeam(code, screen);
  return {.drawn = {.left = column.button_x1, .top = TeamRowTop(row), .right = column.blank_x2,
                    .bottom = TeamRowBottom(row)},
          .fill = gfx::BLACK,
          .edge = gfx::BLACK};
}

// The callers clear the box from the viewport afterwards.
bool AskYesOrNo(std::span<const ui::TextAt> question) {
  ui::DrawChoiceBox(kYesNoBox, question);
  return ui::WaitForChoice(kYesNoBox) == ui::Choice::First;
}

}  // namespace entry
