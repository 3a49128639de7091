// The week's game list in its three variants (spreads, scores, adjustments), and the editors of
// the spreads and scores variants.
//
// Each game is handed to its editor as a game line: the record number in three digits, the home
// and the visiting team's names padded to 21 characters each, then the variant's fields as read
// from the record (favourite, spread, total; or the two scores; or nothing).
#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "season/codes.h"
#include "season/game_line.h"
#include "season/records.h"
#include "ui/button.h"
#include "ui/grid.h"
#include "ui/screen_kit.h"

namespace entry {

using GameLines = std::vector<std::string>;
// The editor that a row's button opens, given the list and the row number (from 1). The spreads
// and scores editors rewrite the row's line so the list shows the stored values.
using GameEditor = std::function<void(GameLines& lines, int row)>;

// The layout of a game line is season's (season/game_line.h); a list holds at most 15 games.
inline constexpr int kMaxGameRows = 15;

enum class GameListKind { kSpreads, kScores, kAdjustments };

// One extra column of the list: its heading at y 24 and, in each row, the text of the line from
// `at` for `length` characters, or the favourite's name when `favourite_name` is set.
struct ExtraColumn {
  int x;
  const char* heading;
  size_t at;
  size_t length;
  bool favourite_name;
};

struct GameListVariant {
  std::string (*line_tail)(const season::Game& game);  // the fields after the two names
  std::vector<ExtraColumn> columns;
  const char* button_label;
  const char* prompt;  // followed by "EXIT when done.."
  std::string (*no_games)(const std::string& week_code);  // the message for an empty week
  GameEditor editor;  // empty for the adjustments variant: its caller supplies AdjustGame
};
const GameListVariant& VariantOf(GameListKind kind);

// Geometry of the game rows, shared by the drawing and the hit test. Row i (from 1): text at
// viewport y 20i + 24, button from x 350 to 410 and y 20i + 24 to 20i + 44; a click at screen y
// falls in row (y - 62) / 20 + 1, so y 43-81 is row 1.
inline constexpr ui::Rows kGameRows{.first_top = 44, .pitch = 20, .count = kMaxGameRows, .hit_origin = 62};
inline constexpr int GameRowY(int row) { return kGameRows.Top(row); }
inline constexpr int kGameButtonX1 = 350, kGameButtonX2 = 410, kGameButtonLabelX = 362;
// The rows of a league's week: 15, or 16 in a 32-team league (row 16 answers from y 362 to 381,
// above EXIT).
constexpr ui::Rows GameRowsOf(const season::League& league) {
  ui::Rows rows = kGameRows;
  rows.count = league.MaxWeekGames();
  return rows;
}
// The row whose button a click at a screen point hits, or nothing.
std::optional<int> GameButtonAt(int x, int y, const ui::Rows& rows = kGameRows);

// The list's EXIT button, answering from its top down to the bottom of the screen.
inline constexpr ui::Button kListExit{
    .drawn = {.left = 280, .top = 400, .right = 360, .bottom = 424},
    .hit = {.left = 280, .top = 400, .right = 360, .bottom = ui::kScreenBottom},
    .label = {.x = 305, .y = 404, .text = "EXIT"},
};

// The spread editor's choice of the favourite: the home team's button (first) answers from
// x 100, left of where it is drawn; both answer down to screen y 280. The labels are the teams'
// names.
inline constexpr ui::ChoiceBox kFavouriteBox{
    .panel = {.left = 100, .top = 100, .right = 500, .bottom = 200},
    .answers = {{
        {.drawn = {.left = 120, .top = 170, .right = 280, .bottom = 190},
         .hit = {.left = 100, .top = 170, .right = 280, .bottom = 280},
         .label = {.x = 130, .y = 173}},
        {.drawn = {.left = 320, .top = 170, .right = 480, .bottom = 190},
         .hit = {.left = 320, .top = 170, .right = 480, .bottom = 280},
         .label = {.x = 335, .y = 173}},
    }},
};

// The week's game lines in record order, at most as many as a week of the names' league holds
// (games at records beyond 999 are left out, since the line cannot carry their number).
GameLines ReadGameLines(const std::string& week_code, const GameListVariant& variant,
                        const season::TeamList& names);

// The list screen. Returns when EXIT is clicked, or at once (after a message) for a week without
// games. An empty editor means the variant's own.
void GameList(const std::string& week_code, GameListKind kind, const GameEditor& editor = {});
void EnterSpreads(const std::string& week_code);
void EnterScores(const std::string& week_code);

// The editors; each leaves the viewport cleared.
void EditSpread(GameLines& lines, int row);
void EditScores(GameLines& lines, int row);

}  // namespace entry
