// What the two team screens (the schedule screen and the statistics chooser, with the statistics
// editor beside it) share: the two team columns (AFC left, NFC right) that both draw and hit-test
// alike, the EXIT and RESTORE buttons at their foot, and the YES / NO box.
#pragma once
#include <array>
#include <optional>
#include <span>

#include "season/codes.h"
#include "ui/button.h"
#include "ui/grid.h"
#include "ui/screen_kit.h"

namespace entry {

// One column of team buttons. Row r (1-15) stands for team code first_code + r - 1.
struct TeamColumn {
  int first_code;
  int button_x1, button_x2;  // the drawn button
  int blank_x2;              // right edge of the area erased when a team is taken
  int hit_x1, hit_x2;        // screen x that counts as a click in this column
  int schedule_name_x;       // where the schedule screen writes the name
  int stats_name_x;          // where the statistics chooser writes it
  int heading_x;
  const char* heading;
};
inline constexpr std::array<TeamColumn, 2> kTeamColumns{{
    {.first_code = 1, .button_x1 = 76, .button_x2 = 244, .blank_x2 = 244, .hit_x1 = 76,
     .hit_x2 = 244, .schedule_name_x = 84, .stats_name_x = 84, .heading_x = 148, .heading = "AFC"},
    {.first_code = 16, .button_x1 = 396, .button_x2 = 564, .blank_x2 = 584, .hit_x1 = 396,
     .hit_x2 = 584, .schedule_name_x = 405, .stats_name_x = 404, .heading_x = 468, .heading = "NFC"},
}};
inline constexpr int kTeamHeadingY = 48;

// Row r of a team column: button from viewport y 20r + 44 to 20r + 64, name 1 lower than its top;
// a click at screen y falls in row (y - 82) / 20 + 1, so y 63-101 is row 1.
inline constexpr ui::Rows kTeamRows{.first_top = 64, .pitch = 20, .count = 15, .hit_origin = 82};
inline constexpr int TeamRowTop(int row) { return kTeamRows.Top(row); }
inline constexpr int TeamRowBottom(int row) { return kTeamRows.Top(row) + 20; }
inline constexpr int TeamNameY(int row) { return kTeamRows.Top(row) + 1; }

// The EXIT and RESTORE buttons at the foot of both team screens; each answers from its top down
// to the bottom of the screen.
inline constexpr ui::Button kExitFoot{
    .drawn = {.left = 220, .top = 400, .right = 300, .bottom = 420},
    .hit = {.left = 220, .top = 400, .right = 300, .bottom = ui::kScreenBottom},
    .label = {.x = 245, .y = 403, .text = "EXIT"},
};
inline constexpr ui::Button kRestoreFoot{
    .drawn = {.left = 340, .top = 400, .right = 420, .bottom = 420},
    .hit = {.left = 340, .top = 400, .right = 420, .bottom = ui::kScreenBottom},
    .label = {.x = 360, .y = 403, .text = "RESTORE"},
};

// The two team screens of a league: the 30-team league's two columns of 15 rows with EXIT and
// RESTORE answering from y 400 down; or the 32-team league's columns of 16 (codes 1-16 and
// 17-32), row 16 answering down to y 401, so that EXIT and RESTORE answer from y 402 and no
// pixel is both.
struct TeamScreen {
  std::array<TeamColumn, 2> columns;
  ui::Rows rows;
  ui::Button exit, restore;
};
inline constexpr TeamScreen kTeamScreenOf30{kTeamColumns, kTeamRows, kExitFoot, kRestoreFoot};
inline constexpr ui::Rows kTeamRows32{.first_top = 64, .pitch = 20, .count = 16, .hit_origin = 82};
inline constexpr int kFootHitTop32 = 402;
// The 32-team screen's parts are the 30-team screen's with another first code or hit top.
constexpr TeamColumn FirstCodeAt(TeamColumn column, int first_code) {
  column.first_code = first_code;
  return column;
}
constexpr ui::Button AnsweringFrom(ui::Button button, int top) {
  button.hit.top = top;
  return button;
}
inline constexpr TeamScreen kTeamScreenOf32{
    {{kTeamColumns[0], FirstCodeAt(kTeamColumns[1], 17)}},
    kTeamRows32,
    AnsweringFrom(kExitFoot, kFootHitTop32),
    AnsweringFrom(kRestoreFoot, kFootHitTop32),
};
const TeamScreen& TeamScreenOf(const season::League& league);

// The column and row of a team code of the screen's league.
const TeamColumn& ColumnOfTeam(int code, const TeamScreen& screen = kTeamScreenOf30);
inline int RowOfTeam(int code, const TeamScreen& screen = kTeamScreenOf30) {
  return code - ColumnOfTeam(code, screen).first_code + 1;
}
// The team code under a screen point, or nothing outside both columns or the rows.
std::optional<int> TeamAt(int x, int y, const TeamScreen& screen = kTeamScreenOf30);
// A team's button, and the area erased when the schedule screen takes the team.
ui::Box TeamButton(int code, const TeamScreen& screen = kTeamScreenOf30);
ui::Box TeamBlank(int code, const TeamScreen& screen = kTeamScreenOf30);

// The delete-week box and the save box: YES and NO answer from their tops down to screen y 280.
inline constexpr ui::ChoiceBox kYesNoBox{
    .panel = {.left = 200, .top = 100, .right = 400, .bottom = 200},
    .answers = {{
        {.drawn = {.left = 220, .top = 170, .right = 280, .bottom = 190},
         .hit = {.left = 220, .top = 170, .right = 280, .bottom = 280},
         .label = {.x = 240, .y = 173, .text = "YES"}},
        {.drawn = {.left = 320, .top = 170, .right = 380, .bottom = 190},
         .hit = {.left = 320, .top = 170, .right = 380, .bottom = 280},
         .label = {.x = 345, .y = 173, .text = "NO"}},
    }},
};
// Shows the YES / NO box with the question and waits for an answer; true for YES.
bool AskYesOrNo(std::span<const ui::TextAt> question);

}  // namespace entry
