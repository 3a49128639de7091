// The week's game list, as the spreads, scores, adjustments and graphic comparison screens show
// it: a row for each game with its two teams and a button, the fields of the kind of list beside
// them, and EXIT. The list only answers which game was chosen; the screen that shows it runs its
// own editor or view for that game and then shows the list again.
//
// Each game is handed on as a game line: the record number in three digits, the home and the
// visiting team's names padded to 21 characters each, then the list's fields as read from the
// record (favourite, spread, total; or the two scores; or nothing).
#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "season/codes.h"
#include "season/game_line.h"
#include "season/records.h"
#include "ui/button.h"
#include "ui/grid.h"
#include "ui/screen_kit.h"

namespace screens {

using GameLines = std::vector<std::string>;

// The layout of a game line is season's (season/game_line.h); a list holds at most 15 games,
// or 16 in a 32-team league (GameRowsOf).
inline constexpr int kMaxGameRows = 15;

enum class GameListKind { Spreads, Scores, Adjustments, View };

// One extra column of the list: its heading at y 24 and, in each row, the text of the line from
// `at` for `length` characters, or the favourite's name when `favourite_name` is set.
struct ExtraColumn {
  int x;
  const char* heading;
  size_t at;
  size_t length;
  bool favourite_name;
};

// Where a game line's own fields begin: favourite (46-47), spread (48-51) and total (52-55) on a
// spreads line; home score (46-47) and visitor score (48-49) on a scores line, counted from 1.
inline constexpr size_t kFavoriteAt = season::kGameLineFixed, kSpreadAt = kFavoriteAt + 2,
                        kTotalAt = kSpreadAt + 4;
inline constexpr size_t kHomeScoreAt = season::kGameLineFixed, kVisitorScoreAt = kHomeScoreAt + 2;

// The fields a spreads or scores line carries after the two names, from the game's record.
std::string SpreadLineTail(const season::Game& game);
std::string ScoreLineTail(const season::Game& game);

// Geometry of the game rows, shared by the drawing and the hit test. Row i (from 1): text at
// viewport y 20i + 24, button from x 350 to 410 and y 20i + 24 to 20i + 44; a click at screen y
// falls in row (y - 62) / 20 + 1, so y 43-81 is row 1.
inline constexpr ui::Rows kGameRows{.first_top = 44, .pitch = 20, .count = kMaxGameRows, .hit_origin = 62};
inline constexpr int GameRowY(int row) { return kGameRows.Top(row); }
inline constexpr int kGameButtonX1 = 350, kGameButtonX2 = 410;
// The rows of a league's week: 15, or 16 in a 32-team league (row 16 answers from y 362 to 381,
// above EXIT).
constexpr ui::Rows GameRowsOf(const season::League& league) {
  ui::Rows rows = kGameRows;
  rows.count = league.MaxWeekGames();
  return rows;
}
// The row whose button a click at a screen point hits, whether or not that row holds a game;
// nothing outside the button column or the rows (1-15 unless others are given).
std::optional<int> GameButtonAt(int x, int y, const ui::Rows& rows = kGameRows);

// The list's EXIT button, answering from its top down to the bottom of the screen. The
// comparison's list writes its label one pixel higher and further left.
inline constexpr ui::Button kListExit{
    .drawn = {.left = 280, .top = 400, .right = 360, .bottom = 424},
    .hit = {.left = 280, .top = 400, .right = 360, .bottom = ui::kScreenBottom},
    .label = {.x = 305, .y = 404, .text = "EXIT"},
};
inline constexpr ui::Button kViewListExit{
    .drawn = kListExit.drawn,
    .hit = kListExit.hit,
    .label = {.x = 304, .y = 403, .text = "EXIT"},
};

struct GameListVariant {
  std::string (*line_tail)(const season::Game& game);  // the fields after the two names
  std::vector<ExtraColumn> columns;
  const char* button_label;
  int button_label_x;
  const char* prompt;
  ui::Button exit;
  std::string (*no_games)(const std::string& week_code);  // the message for an empty week
};
const GameListVariant& VariantOf(GameListKind kind);

// The week's game lines in record order, at most as many as a week of the names' league holds
// (15 or 16); games at records beyond 999 are left out, since the line cannot carry their number.
GameLines ReadGameLines(const std::string& week_code, const GameListVariant& variant,
                        const season::TeamList& names);

// A week's list as it is shown: its kind, the team names its columns use, and its lines, which
// an editor may rewrite so the list shows what it stored.
struct GameList {
  GameListKind kind;
  season::TeamList names;
  GameLines lines;
};
// Reads the week's list and clears the viewport for it; for a week without games, the kind's
// message instead, and nothing.
std::optional<GameList> OpenGameList(const std::string& week_code, GameListKind kind);
// Draws the list and waits for a click: the row (from 1) of a game whose button is clicked, or
// nothing for EXIT. Clicks elsewhere, rows without a game included, are ignored.
std::optional<int> ChooseGame(const GameList& list);

}  // namespace screens
