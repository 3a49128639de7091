/*
 * Draws one box per team and turns mouse clicks into team codes. DrawTeamSelection paints the
 * screen once, PickTeam then waits for a click, and AskForVisitingTeam changes only the title
 * before a second pick. Drawing and hit testing read the same layout, so the same league must be
 * passed to both.
 */
#include "bonus/team_selection.h"

#include <cstddef>
#include <cstdint>

#include "bonus/matchups.h"
#include "ui/button.h"
#include "ui/screen_kit.h"
#include "platform/gfx.h"
#include "platform/program_end.h"
#include "ui/toolkit.h"

namespace bonus {

namespace {

constexpr int kRightButtonOnly = 2;
constexpr int kCancelledStatus = 1;

// The reference stays valid because LayoutOf returns one of two constants, not a temporary.
struct TeamBox {
  const TeamColumn& column;
  int row;
};

TeamBox BoxOf(int code, const TeamLayout& layout) {
  const std::size_t column = code <= layout.rows ? 0 : 1;
  return {layout.columns[column], code - layout.columns[column].first_code + 1};
}

void DrawBox(const TeamBox& box, int16_t fill, int16_t edge) {
  ui::DrawShape({box.column.left, BoxTop(box.row), box.column.right, BoxBottom(box.row)}, fill, edge);
}

void DrawTitle(const char* which, int team_x) {
  ui::WriteText(gfx::CYAN, 0, 0, "Use the mouse to select the");
  ui::WriteText(gfx::LIGHTCYAN, 190, 0, which);
  ui::WriteText(gfx::CYAN, team_x, 0, "team.");
}

}  // namespace

const TeamLayout& LayoutOf(const season::League& league) {
  return league == season::kLeague32 ? kLayout32 : kLayout30;
}

std::optional<int> TeamAt(int x, int y, const season::League& league) {
  const TeamLayout& layout = LayoutOf(league);
  // Checked before the division, which truncates towards zero: y = 50 would otherwise count as row
  // 1.
  if (y < BoxTop(1) || y >= BoxBottom(layout.rows)) return std::nullopt;
  for (const TeamColumn& column : layout.columns) {
    // With 30 teams, a click at (400, 150) gives 16 + 86 / 20 = 20, which BoxOf maps back to row 5
    // of the right column.
    if (x > column.left && x < column.right) return column.first_code + (y - BoxTop(1)) / 20;
  }
  return std::nullopt;
}

void DrawTeamSelection(const season::League& league) {
  gfx::cleardevice();
  ui::SetTextStyle(ui::TextStyle::Screen);
  DrawTitle("HOME", 225);
  ui::WriteText(gfx::CYAN, 0, 25, "Click RIGHT button to cancel...");
  const std::span<const char* const> names = TeamNames(league);
  for (int code = 1; code <= league.team_count; ++code) {
    const TeamBox box = BoxOf(code, LayoutOf(league));
    DrawBox(box, gfx::LIGHTGRAY, gfx::WHITE);
    ui::WriteText(gfx::WHITE, box.column.name_x, NameY(box.row), names[static_cast<std::size_t>(code - 1)]);
  }
}

void AskForVisitingTeam() {
  // Covers the old title down to y 24; the hint starts at 25.
  ui::DrawButton(0, 0, 639, 24, 0, 0);
  DrawTitle("VISITING", 245);
  // Written over the first hint without clearing it, one point shorter.
  ui::WriteText(gfx::CYAN, 0, 25, "Click RIGHT button to cancel..");
}

int PickTeam(const season::League& league) {
  for (;;) {
    ui::MouseShow();
    const ui::MouseReading click = ui::WaitForClick();
    ui::MouseHide();
    // Tested before the position, so a right click cancels even over a team's box.
    if (click.buttons == kRightButtonOnly) throw platform::ProgramEnd{kCancelledStatus};
    if (const std::optional<int> code = TeamAt(click.x, click.y, league)) {
      DrawBox(BoxOf(*code, LayoutOf(league)), gfx::BLACK, gfx::BLACK);
      return *code;
    }
  }
}

}  // namespace bonus
