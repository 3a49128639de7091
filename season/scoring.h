// Scoring picks against final scores: one pick record against its game's record, a tally of wins,
// losses and pushes in the ten result categories, and the rows of the two results screens (the
// weeks of a season for one pick table, one week for one user) worked out apart from the drawing.
//
// The categories: 0 a plain pick against the spread, 1-4 one to four stars against it, 5 a plain
// over/under pick, 6-9 one to four stars on it. A pick rated "5" (not rated), blank or anything
// but "0".."4" is in no category.
//
// A pick counts nowhere, rather than as a guess, when its result cannot be known:
// - its game is no longer in the schedule;
// - its game has no score yet (both scores 0, as a game is entered): scoring it as a 0-0 final
//   would show every under pick of a coming week as a win and every favourite pick as a loss;
// - against the spread, when the pick's favourite is neither of its teams, or the team picked is
//   neither ("00" is a rating given before a team was chosen);
// - on the over/under, when the pick is neither "OV" nor "UN".
//
// The line a pick is scored against (favourite, spread, total) is the pick record's own: it is
// what the member or the computer saw when picking, and a member's copy of a week keeps the line
// it was copied with even when the schedule's line changes later. Only the scores come from the
// schedule.
#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "season/records.h"

namespace season {

enum class Outcome : uint8_t { Win, Loss, Push };
inline constexpr size_t kOutcomeCount = 3;
inline constexpr int kRatingCount = 5;                   // "0" plain pick, "1".."4" stars
inline constexpr int kCategoryCount = 2 * kRatingCount;  // against the spread, then over/under
inline constexpr int kFirstOverUnderCategory = kRatingCount;

struct PickResult {
  int category;  // 0-9
  Outcome outcome;
  bool operator==(const PickResult&) const = default;
};

struct PickScore {
  std::optional<PickResult> against_spread, over_under;
  // The game was found and has no score yet: nothing counts, but a results row shows it.
  bool unplayed = false;
  bool operator==(const PickScore&) const = default;
};

// One pick against its game's record; a null game is one no longer in the schedule.
PickScore ScorePick(const Pick& pick, const Game* game);

// The first game of the week code between the pick's two teams (texts compared as stored), or
// null; the schedule is searched from its first record, as a lookup in the table would.
const Game* FindGameOfPick(std::span<const Game> games, const std::string& week_code,
                           const Pick& pick);

// The games of a schedule by week code, each week's games in table order, so that a pick's game
// is found among the few games of its week rather than by a search of the whole season. It
// answers as FindGameOfPick does. It points into the games, which must outlive it.
class GamesByWeek {
 public:
  explicit GamesByWeek(std::span<const Game> games);
  GamesByWeek(std::vector<Game>&&) = delete;  // the games would be gone before the index
  const Game* FindGameOfPick(const std::string& week_code, const Pick& pick) const;

 private:
  std::unordered_map<std::string, std::vector<const Game*>> weeks_;
};

// The season week (1-30) a pick counts in: the decimal value of its Week field. A pre-season
// week code ("P3") or any other text has none.
std::optional<int> SeasonWeekOf(const Pick& pick);

// Wins, losses and pushes per category.
class Tally {
 public:
  void Add(const PickScore& score);
  void Add(const Tally& other);
  int32_t Count(int category, Outcome outcome) const {
    return counts_[static_cast<size_t>(category)][static_cast<size_t>(outcome)];
  }

 private:
  void Add(const PickResult& result);
  std::array<std::array<int32_t, kOutcomeCount>, kCategoryCount> counts_{};
};

// A category's tally as a row shows it: wins, losses and pushes in two digits each, a blank
// between ("01 00 02"); and as the totals line shows it ("12-7-1").
std::string RowTallyText(const Tally& tally, int category);
std::string TotalTallyText(const Tally& tally, int category);

// One row of a results screen: the tally of its picks, whether it has any (a row without picks
// is left empty), and whether the last of its picks whose game was found (in table order) has no
// score yet, which draws the row in red.
struct ResultsRow {
  Tally tally;
  bool has_picks = false;
  bool last_game_unplayed = false;
};

// The picks of one week code (matched as text, so a pre-season week is a week like any other)
// scored against the schedule's games of that week code. The forms taking the games index them
// for the one call; to score many pick tables against one schedule, index it once and pass that.
ResultsRow ScoreWeek(std::span<const Pick> picks, const std::string& week_code,
                     const GamesByWeek& games);
ResultsRow ScoreWeek(std::span<const Pick> picks, const std::string& week_code,
                     std::span<const Game> games);

// The season of one pick table: a row for each week 1-30 (index week - 1) and the totals of all
// of them. Pre-season picks count in no week.
struct SeasonResults {
  std::array<ResultsRow, kSeasonWeeks> weeks;
  Tally totals;
};
SeasonResults ScoreSeason(std::span<const Pick> picks, const GamesByWeek& games);
SeasonResults ScoreSeason(std::span<const Pick> picks, std::span<const Game> games);

}  // namespace season
