#include "entry/screen_common.h"

#include "platform/gfx.h"

namespace entry {

const TeamColumn& ColumnOfTeam(int code) {
  return code > kTeamColumns[1].first_code - 1 ? kTeamColumns[1] : kTeamColumns[0];
}

std::optional<int> TeamAt(int x, int y) {
  for (const TeamColumn& column : kTeamColumns) {
    if (x < column.hit_x1 || x > column.hit_x2) continue;
    const std::optional<int> row = kTeamRows.At(y);
    if (!row) return std::nullopt;
    return column.first_code + *row - 1;
  }
  return std::nullopt;
}

ui::Box TeamButton(int code) {
  const TeamColumn& column = ColumnOfTeam(code);
  const int row = RowOfTeam(code);
  return {.drawn = {.left = column.button_x1, .top = TeamRowTop(row), .right = column.button_x2,
                    .bottom = TeamRowBottom(row)}};
}

ui::Box TeamBlank(int code) {
  const TeamColumn& column = ColumnOfTeam(code);
  const int row = RowOfTeam(code);
  return {.drawn = {.left = column.button_x1, .top = TeamRowTop(row), .right = column.blank_x2,
                    .bottom = TeamRowBottom(row)},
          .fill = gfx::BLACK,
          .edge = gfx::BLACK};
}

bool AskYesOrNo(std::span<const ui::TextAt> question) {
  ui::DrawChoiceBox(kYesNoBox, question);
  return ui::WaitForChoice(kYesNoBox) == ui::Choice::First;
}

}  // namespace entry
