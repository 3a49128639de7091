// What the data-entry screens share: the viewport offset between drawing and mouse coordinates,
// the ordinary text style, coloured text, the click wait, and the two team columns (AFC left,
// NFC right) that the schedule screen and the statistics chooser draw and hit-test alike.
#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "platform/machine.h"

namespace entry {

// The viewport starts at screen row 17: a hit test in screen y is 17 below the drawn y.
inline constexpr int kViewportTop = 17;

// Small stroked font, horizontal, user size 7/6 by 5/3.
void SetScreenTextStyle();
void WriteText(int colour, int x, int y, std::string_view text);
// MouseShow, WaitForClick, MouseHide.
platform::MouseReading WaitForScreenClick();

// One column of team buttons. Row r (1-15) stands for team code first_code + r - 1.
struct TeamColumn {
  int first_code;
  int16_t button_x1, button_x2;  // the drawn button
  int16_t blank_x2;              // right edge of the area erased when a team is taken
  int hit_x1, hit_x2;            // screen x that counts as a click in this column
  int16_t schedule_name_x;       // where the schedule screen writes the name
  int16_t stats_name_x;          // where the statistics chooser writes it
  int16_t heading_x;
  const char* heading;
};
inline constexpr std::array<TeamColumn, 2> kTeamColumns{{
    {1, 76, 244, 244, 76, 244, 84, 84, 148, "AFC"},
    {16, 396, 564, 584, 396, 584, 405, 404, 468, "NFC"},
}};
inline constexpr int kTeamRows = 15;
inline constexpr int16_t kTeamHeadingY = 48;

// Row r of a team column: button from viewport y 20r + 44 to 20r + 64, name at 20r + 45.
inline constexpr int16_t TeamRowTop(int row) { return static_cast<int16_t>(20 * row + 44); }
inline constexpr int16_t TeamRowBottom(int row) { return static_cast<int16_t>(20 * row + 64); }
inline constexpr int16_t TeamNameY(int row) { return static_cast<int16_t>(20 * row + 45); }
// The row under screen y; C++ division truncates towards zero, so y 63-101 is row 1.
inline constexpr int TeamRowAt(int screen_y) { return (screen_y - 82) / 20 + 1; }

// The column and row of a team code 1-30.
const TeamColumn& ColumnOfTeam(int code);
inline int RowOfTeam(int code) { return code - ColumnOfTeam(code).first_code + 1; }
// The team code under a screen point, or nothing outside both columns or rows 1-15.
std::optional<int> TeamAt(int x, int y);

// The EXIT and RESTORE buttons at the foot of both team screens.
struct FootButton {
  int16_t x1, x2;
  int16_t label_x;
  const char* label;
};
inline constexpr FootButton kExitFoot{220, 300, 245, "EXIT"};
inline constexpr FootButton kRestoreFoot{340, 420, 360, "RESTORE"};
inline constexpr int16_t kFootTop = 400, kFootBottom = 420, kFootLabelY = 403;
inline constexpr int kFootHitTop = 400;  // screen y from which a click may hit a foot button
void DrawFootButton(const FootButton& button);
bool HitsFootButton(const FootButton& button, int x, int y);

// The YES and NO buttons of the delete-week box and the save box, and their click areas.
struct AnswerButton {
  int16_t x1, x2;
  int16_t label_x;
  const char* label;
  bool yes;
};
inline constexpr std::array<AnswerButton, 2> kAnswerButtons{{
    {220, 280, 240, "YES", true},
    {320, 380, 345, "NO", false},
}};
inline constexpr int16_t kAnswerTop = 170, kAnswerBottom = 190, kAnswerLabelY = 173;
inline constexpr int kAnswerHitTop = 170, kAnswerHitBottom = 280;  // screen y
struct QuestionLine {
  int16_t x, y;
  const char* text;
};
// Clears the viewport and draws the grey box (200, 100)-(400, 200) in colour 8 with the question
// in colour 15 and the two buttons.
void DrawAnswerBox(std::span<const QuestionLine> question);
// The answer a click gives, or nothing when it misses both buttons' areas.
std::optional<bool> AnswerAt(int x, int y);
// Waits until a click answers; true for YES.
bool WaitForAnswer();

}  // namespace entry
