// The pool formats on the member's page: what the member has picked in each format on for the
// open week, which of it is locked, and a posted form of one format checked and stored through
// season/format_tables.h. The locks are those of the picks against the spread (a game's score,
// the week's deadline or its game day); the tiebreak locks with the week's tiebreak game, the
// last by its day.
//
// Each format has a form of its own ("format" names it), so one post stores one table in one
// step and a refusal leaves every table as it was. Fields, a game named by its team codes:
//   straight:   straight.HHVV  the team picked to win, "00" for none
//   confidence: confidence.HHVV the team, points.HHVV its number 1..N ("0" for none)
//   survivor:   survivor       the week's team, "00" for none
//   tiebreak:   tiebreak       the combined points guessed, 0..999, empty for none
// A locked game's controls are disabled and so not posted: its stored pick is kept. A field that
// is absent keeps the stored pick too.
#pragma once
#include <ctime>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "season/codes.h"
#include "season/formats.h"
#include "season/records.h"
#include "tools/gvn-serve/game_days.h"
#include "tools/gvn-serve/side_files.h"

namespace gvn_serve {

// One game of the open week with the member's picks of it.
struct FormatGame {
  season::Game game;
  bool locked = false;
  std::string straight;    // the team picked, "" for none
  std::string confidence;  // the team picked, "" for none
  int points = 0;          // its confidence number, 0 for none
};

struct FormatView {
  season::FormatSet formats;  // ats alone when no other is on
  std::string error;          // a formats' table that cannot be read: then no forms are shown
  std::string week_code;
  std::vector<FormatGame> games;  // the open week's, in schedule order

  std::string survivor;         // the member's team this week, "" for none
  bool survivor_locked = false;  // its game is locked
  std::vector<std::string> survivor_teams;  // what may be picked: teams of open games, not used before
  std::vector<std::pair<std::string, std::string>> survivor_used;  // (week, team) of the other weeks
  std::string survivor_closed;  // why no survivor pick can be made this week; "" when one can

  std::optional<int> tiebreak;  // the member's guess
  std::optional<size_t> tiebreak_game;  // into games
  bool tiebreak_locked = false;

  // After a post: the format posted, and "saved" or why it was refused.
  std::optional<season::Format> posted;
  std::string notice;
  bool refused = false;

  // What the post's checks need.
  std::vector<season::Game> season_games;
  season::Kickoff kickoff;
};

// The member's view of the formats on for the open week at `now`; the tables are read in the
// current directory. A table that cannot be read is said in `error`.
FormatView ReadFormatView(const std::string& member, const OpenWeek& week, const GameDays& days,
                          std::time_t now);

// Whether a post is a format's form rather than the picks against the spread.
bool IsFormatPost(const std::vector<std::pair<std::string, std::string>>& fields);

// Checks and stores a format's form for the member; the view then shows the picks as stored,
// with the notice. Answers the HTTP status: 200 saved, 400 a form the page does not make (a
// field, game, team or number it does not offer), 409 an entry the rules refuse (a locked game,
// a confidence number twice, a survivor team used before or a run that has ended), 500 a table
// that could not be read or written.
int StoreFormatPost(const std::vector<std::pair<std::string, std::string>>& fields,
                    const std::string& member, const season::TeamList& teams, FormatView& view);

}  // namespace gvn_serve
