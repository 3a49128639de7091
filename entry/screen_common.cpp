#include "entry/screen_common.h"

#include "platform/gfx.h"
#include "ui/toolkit.h"

namespace entry {

void SetScreenTextStyle() {
  gfx::settextstyle(gfx::SMALL_FONT, gfx::HORIZ_DIR, 1);
  gfx::setusercharsize(7, 6, 5, 3);
}

void WriteText(int colour, int x, int y, std::string_view text) {
  gfx::setcolor(colour);
  gfx::outtextxy(x, y, text);
}

platform::MouseReading WaitForScreenClick() {
  ui::MouseShow();
  platform::MouseReading click = ui::WaitForClick();
  ui::MouseHide();
  return click;
}

const TeamColumn& ColumnOfTeam(int code) {
  return code > kTeamColumns[1].first_code - 1 ? kTeamColumns[1] : kTeamColumns[0];
}

std::optional<int> TeamAt(int x, int y) {
  for (const TeamColumn& column : kTeamColumns) {
    if (x < column.hit_x1 || x > column.hit_x2) continue;
    const int row = TeamRowAt(y);
    if (row < 1 || row > kTeamRows) return std::nullopt;
    return column.first_code + row - 1;
  }
  return std::nullopt;
}

void DrawFootButton(const FootButton& button) {
  ui::DrawButton(button.x1, kFootTop, button.x2, kFootBottom, gfx::LIGHTGRAY, gfx::WHITE);
  WriteText(gfx::BLACK, button.label_x, kFootLabelY, button.label);
}

bool HitsFootButton(const FootButton& button, int x, int y) {
  return y >= kFootHitTop && x >= button.x1 && x <= button.x2;
}

void DrawAnswerBox(std::span<const QuestionLine> question) {
  gfx::clearviewport();
  gfx::setfillstyle(gfx::SOLID_FILL, gfx::DARKGRAY);
  gfx::bar(200, 100, 400, 200);
  for (const QuestionLine& line : question) WriteText(gfx::WHITE, line.x, line.y, line.text);
  for (const AnswerButton& button : kAnswerButtons)
    ui::DrawButton(button.x1, kAnswerTop, button.x2, kAnswerBottom, gfx::LIGHTGRAY, gfx::WHITE);
  for (const AnswerButton& button : kAnswerButtons)
    WriteText(gfx::BLACK, button.label_x, kAnswerLabelY, button.label);
}

std::optional<bool> AnswerAt(int x, int y) {
  if (y < kAnswerHitTop || y > kAnswerHitBottom) return std::nullopt;
  for (const AnswerButton& button : kAnswerButtons)
    if (x >= button.x1 && x <= button.x2) return button.yes;
  return std::nullopt;
}

bool WaitForAnswer() {
  for (;;) {
    const platform::MouseReading click = WaitForScreenClick();
    if (std::optional<bool> answer = AnswerAt(click.x, click.y)) return *answer;
  }
}

}  // namespace entry
