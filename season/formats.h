// The pool's formats beside the picks against the spread and on the total ("ats", always on):
// "straight" (the winner of each game, no spread), "confidence" (the winner of each game with a
// different number 1..N for each of the week's N games), "survivor" (one team a week to win, each
// team once a season) and "tiebreak" (the combined points of the week's last game). The rules as
// pure functions: which formats a season has on, whether a member's entry is taken, and how the
// picks score, rank and decide a week. The tables that hold the picks are in
// season/format_tables.h.
//
// Members are named by their file key (season/users.h), games by week code and the two team
// codes as the schedule stores them. A game counts as played once it has a score (not both 0,
// as the other scoring takes it); one without counts nowhere yet.
#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "season/records.h"
#include "season/scoring.h"

namespace season {

// ---------------------------------------------------------------------------------------------
// The formats a season has on.

enum class Format : uint8_t { Ats, Straight, Confidence, Survivor, Tiebreak };
inline constexpr std::array<Format, 5> kFormats{Format::Ats, Format::Straight, Format::Confidence,
                                                Format::Survivor, Format::Tiebreak};
// "ats", "straight", "confidence", "survivor", "tiebreak".
std::string_view FormatName(Format format);
std::optional<Format> FormatNamed(std::string_view name);

class FormatSet {
 public:
  FormatSet() { on_[0] = true; }  // ats alone
  bool Has(Format format) const { return on_[static_cast<size_t>(format)]; }
  // Ats cannot be turned off.
  void Set(Format format, bool on) { on_[static_cast<size_t>(format)] = on || format == Format::Ats; }
  bool operator==(const FormatSet&) const = default;

 private:
  std::array<bool, kFormats.size()> on_{};
};

// A list as the command line gives it: names separated by commas, blanks around them allowed,
// "ats" implied. Nothing, with the reason in `error`, for an unknown or empty name.
std::optional<FormatSet> ParseFormatList(std::string_view text, std::string& error);
// The formats on, in the order of kFormats, joined by commas ("ats,confidence").
std::string FormatListText(const FormatSet& formats);

// ---------------------------------------------------------------------------------------------
// Games.

enum class GameResult : uint8_t { Unplayed, HomeWon, VisitorWon, Tie };
GameResult ResultOf(const Game& game);
// A week has ended when it has games and every one of them has a score.
bool WeekEnded(std::span<const Game> week_games);
// How a pick of `team` to win the game came out: nothing while the game has no score or when the
// team does not play in it; a tie is a push.
std::optional<Outcome> WinnerOutcome(const Game& game, const std::string& team);

// Whether entries for a game are closed. A game with a score is always closed; the caller's test
// (kickoff, say) closes the others. An empty test closes only played games.
using LockTest = std::function<bool(const Game&)>;
bool IsLocked(const Game& game, const LockTest& locked);

// ---------------------------------------------------------------------------------------------
// Picks. A straight pick has no points; a confidence pick has 1..N.

struct WinnerPick {
  std::string member, week, home, visitor, team;
  int points = 0;
  bool operator==(const WinnerPick&) const = default;
};
struct SurvivorPick {
  std::string member, week, team;
  bool operator==(const SurvivorPick&) const = default;
};
struct TiebreakPick {
  std::string member, week;
  int points = 0;  // the combined points guessed, 0-999
  bool operator==(const TiebreakPick&) const = default;
};
inline constexpr int kMaxTiebreakPoints = 999;

// ---------------------------------------------------------------------------------------------
// Entering picks. Each takes one member's entry for one week, as a form sends it whole, and
// answers either the table's picks with the entry in place of what the member had for that week,
// or the reason it is refused (and then the table's picks are to stay as they are).

template <class Picks>
struct Entry {
  Picks picks;          // every member's picks after the entry; empty when refused
  std::string refusal;  // "" when taken
  bool taken() const { return refusal.empty(); }
};

// Straight or confidence picks of `member` for the week of `week_games` (that week's games in
// schedule order); a pick without a team is no pick. Refused: a pick of a game not in the week, of a team not in its game, two
// picks of one game, a change (a new pick, a changed team or number, a pick taken away) for a
// game that is locked. Confidence also refuses a number outside 1..N (N the week's games) and a
// number given twice among the member's picks of the week, those kept for locked games included.
Entry<std::vector<WinnerPick>> EnterWinnerPicks(std::span<const WinnerPick> table,
                                               const std::string& member,
                                               const std::string& week_code,
                                               std::span<const WinnerPick> entry,
                                               std::span<const Game> week_games,
                                               const LockTest& locked, bool confidence);

// A survivor pick of `team` (or none, to take the week's pick back) for a season week. Refused:
// a week that is not a season week, a team that does not play that week, a team the member used
// in another week, a member whose run has ended before this week, a change when the game of the
// new team or of the pick it replaces is locked.
Entry<std::vector<SurvivorPick>> EnterSurvivorPick(std::span<const SurvivorPick> table,
                                                  const std::string& member,
                                                  const std::string& week_code,
                                                  const std::string& team,
                                                  std::span<const Game> season_games,
                                                  const LockTest& locked);

// A tiebreak guess (or none, to take it back) for the week. Refused: a guess outside
// 0..kMaxTiebreakPoints, a week without games, a change once the week's tiebreak game (by
// `kickoff` as TiebreakGame finds it) is locked.
using Kickoff = std::function<std::optional<int64_t>(const Game&)>;
Entry<std::vector<TiebreakPick>> EnterTiebreakPick(std::span<const TiebreakPick> table,
                                                  const std::string& member,
                                                  const std::string& week_code,
                                                  std::optional<int> points,
                                                  std::span<const Game> week_games,
                                                  const LockTest& locked,
                                                  const Kickoff& kickoff = {});

// ---------------------------------------------------------------------------------------------
// Scoring.

struct Record {
  int wins = 0, losses = 0, pushes = 0;
  bool operator==(const Record&) const = default;
};

// Straight picks against the games: each pick counts where its game (found by week and teams)
// has a score and the team picked plays in it.
Record ScoreStraight(std::span<const WinnerPick> picks, const GamesByWeek& games);
// Confidence picks: the sum of the numbers of the games picked right; a tie, a wrong pick or a
// game without a score adds nothing.
int ScoreConfidence(std::span<const WinnerPick> picks, const GamesByWeek& games);

// How far a member's survivor run has come. A run starts with the member's first survivor pick
// (a member may join in any week) and, from there, each week that has games must be survived:
// a win goes on, a loss or a tie ends the run in that week, and a week that has ended without a
// pick whose team won (no pick, or a team without a game) ends it too. A week still being played
// ends nothing yet, unless its pick has already lost.
enum class SurvivorEnd : uint8_t { None, Lost, Tied, Missed };
struct SurvivorRun {
  bool alive = false;  // false too for a member without survivor picks
  int wins = 0;        // weeks survived
  int out_week = 0;    // the week the run ended; 0 while alive
  SurvivorEnd end = SurvivorEnd::None;
  bool operator==(const SurvivorRun&) const = default;
};
// `picks` are one member's; games are the season's.
SurvivorRun RunOf(std::span<const SurvivorPick> picks, std::span<const Game> season_games);

// The tiebreak game of a week: the last by kickoff where the caller knows kickoffs (the later
// record of two at the same time), else the week's last game in schedule order. Null for a week
// without games.
const Game* TiebreakGame(std::span<const Game> week_games, const Kickoff& kickoff = {});

// A guess's place against the tiebreak game's combined points: closer first, and at the same
// distance a guess under the points before one over. Lower is better.
struct TiebreakRank {
  int distance = 0;
  bool over = false;
  auto operator<=>(const TiebreakRank&) const = default;
};
TiebreakRank RankGuess(int guess, int actual_points);
// The tiebreak game's combined points, when it has a score.
std::optional<int> TiebreakPoints(std::span<const Game> week_games, const Kickoff& kickoff = {});

// One member's week in a format: the score that ranks (wins, points) and the tiebreak guess.
struct WeekScore {
  std::string member;
  int score = 0;
  std::optional<int> tiebreak_guess;
};
// The week's winners: the highest score; among those tied on it, when the tiebreak's points are
// known, those whose guess ranks best (a member without a guess after every guess). Several
// members stay winners together when nothing tells them apart. Nobody for no entries.
std::vector<std::string> WeeklyWinners(std::span<const WeekScore> scores,
                                       std::optional<int> tiebreak_points);

// The wins of a tally of the picks against the spread and on the total, every rating together:
// the score of a week in ats.
int WinsOf(const Tally& tally);

}  // namespace season
