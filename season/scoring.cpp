/*
 * Turns picks and game scores into counts of wins, losses and pushes. Picks are walked in table
 * order: the game is looked up by week code and team pair, ScorePick judges the pick against it,
 * and AddToRow adds what came out to the row's tally. Week and season scoring share this path and
 * differ in how a pick is matched to a week. Season totals are summed from the finished rows, so
 * the two agree.
 */
#include "season/scoring.h"

#include <cmath>

#include "storage/text.h"

using storage::Trim;

namespace season {
namespace {

// The rating's place 0-4 ("0" plain pick, "1".."4" stars), or nothing for "5", a blank or any
// other text. Blanks around it are left aside, for a table whose rating field is wider.
std::optional<int> RatingOf(const std::string& star) {
  const std::string rating = storage::Trim(star);
  // The size is tested first, so a field trimmed to nothing is refused before its first character
  // is read. The upper bound is '0' + 5, which is '5' and itself excluded.
  if (rating.size() != 1 || rating[0] < '0' || rating[0] >= '0' + kRatingCount) return std::nullopt;
  return rating[0] - '0';
}

// A push needs a margin of exactly zero. Whole and half points are exact in a double, so rounding
// does not turn a tie into a win or loss.
Outcome OutcomeOf(double margin) {
  if (margin > 0) return Outcome::Win;
  if (margin < 0) return Outcome::Loss;
  return Outcome::Push;
}

std::optional<PickResult> AgainstSpread(const Pick& pick, double home_points, double visitor_points) {
  const std::optional<int> rating = RatingOf(pick.ats_star);
  if (!rating) return std::nullopt;
  double favourite_points = 0, underdog_points = 0;
  const std::string* underdog = nullptr;
  if (pick.favorite == pick.home) {
    favourite_points = home_points;
    underdog_points = visitor_points;
    underdog = &pick.visitor;
  } else if (pick.favorite == pick.visitor) {
    favourite_points = visitor_points;
    underdog_points = home_points;
    underdog = &pick.home;
  } else {
    return std::nullopt;  // no favourite, so no line to beat
  }
  // The spread is given to the underdog. A favourite winning 24-20 with a spread of 3.5 has a
  // margin of 0.5: picking it wins, and picking the underdog, at -0.5, loses. With a spread of 4
  // both are a push.
  const double favourite_margin = favourite_points - (underdog_points + DecimalValue(pick.spread));
  double margin = 0;
  if (pick.ats_pick == pick.favorite) {
    margin = favourite_margin;
  } else if (pick.ats_pick == *underdog) {
    margin = -favourite_margin;
  } else {
    return std::nullopt;  // no team picked, or one that does not play
  }
  return PickResult{*rating, OutcomeOf(margin)};
}

std::optional<PickResult> OverUnder(const Pick& pick, double total) {
  const std::optional<int> rating = RatingOf(pick.total_star);
  if (!rating) return std::nullopt;
  const double line = DecimalValue(pick.over_under);
  double margin = 0;
  if (pick.total_pick == kPickOver) {
    margin = total - line;
  } else if (pick.total_pick == kPickUnder) {
    margin = line - total;
  } else {
    return std::nullopt;
  }
  // The offset keeps the two kinds of pick apart in one tally: a total rated "2" lands in category
  // 5 + 2 = 7.
  return PickResult{kFirstOverUnderCategory + *rating, OutcomeOf(margin)};
}

void AddToRow(ResultsRow& row, const Pick& pick, const Game* game) {
  // Set before scoring, so a row whose picks all count nowhere still differs from a row without
  // picks.
  row.has_picks = true;
  const PickScore score = ScorePick(pick, game);
  // Assigned rather than accumulated: a later game with a score clears the flag, while a pick
  // without a game leaves it as it was.
  if (game != nullptr) row.last_game_unplayed = score.unplayed;
  row.tally.Add(score);
}

}  // namespace

PickScore ScorePick(const Pick& pick, const Game* game) {
  PickScore score;
  if (game == nullptr) return score;
  const double home_points = DecimalValue(game->home_score);
  const double visitor_points = DecimalValue(game->visitor_score);
  // Both scores must be 0, so a 13-0 shutout is scored as usual.
  if (home_points == 0 && visitor_points == 0) {
    score.unplayed = true;
    return score;
  }
  score.against_spread = AgainstSpread(pick, home_points, visitor_points);
  score.over_under = OverUnder(pick, home_points + visitor_points);
  return score;
}

const Game* FindGameOfPick(std::span<const Game> games, const std::string& week_code,
                           const Pick& pick) {
  for (const Game& game : games) {
    if (game.week == week_code && game.home == pick.home && game.visitor == pick.visitor)
      return &game;
  }
  return nullptr;
}

GamesByWeek::GamesByWeek(std::span<const Game> games) {
  // Appending in table order keeps the first match first, which matters when the same two teams
  // are entered twice in a week.
  for (const Game& game : games) weeks_[game.week].push_back(&game);
}

const Game* GamesByWeek::FindGameOfPick(const std::string& week_code, const Pick& pick) const {
  const auto week = weeks_.find(week_code);
  if (week == weeks_.end()) return nullptr;
  for (const Game* game : week->second) {
    if (game->home == pick.home && game->visitor == pick.visitor) return game;
  }
  return nullptr;
}

std::optional<int> SeasonWeekOf(const Pick& pick) {
  const double value = DecimalValue(pick.week);
  // The range is tested before the cast, so the conversion always fits an int. A fraction such as
  // 1.5 is refused rather than cut to week 1.
  if (value < 1 || value > kSeasonWeeks || value != std::floor(value)) return std::nullopt;
  return static_cast<int>(value);
}

void Tally::Add(const PickResult& result) {
  // The indexes are not checked here: the category must be 0-9, which both makers of a PickResult
  // keep to.
  ++counts_[static_cast<size_t>(result.category)][static_cast<size_t>(result.outcome)];
}

void Tally::Add(const PickScore& score) {
  if (score.against_spread) Add(*score.against_spread);
  if (score.over_under) Add(*score.over_under);
}

void Tally::Add(const Tally& other) {
  for (size_t c = 0; c < counts_.size(); ++c)
    for (size_t o = 0; o < kOutcomeCount; ++o) counts_[c][o] += other.counts_[c][o];
}

std::string RowTallyText(const Tally& tally, int category) {
  return TwoDigitCode(tally.Count(category, Outcome::Win)) + " " +
         TwoDigitCode(tally.Count(category, Outcome::Loss)) + " " +
         TwoDigitCode(tally.Count(category, Outcome::Push));
}

std::string TotalTallyText(const Tally& tally, int category) {
  return std::to_string(tally.Count(category, Outcome::Win)) + "-" +
         std::to_string(tally.Count(category, Outcome::Loss)) + "-" +
         std::to_string(tally.Count(category, Outcome::Push));
}

ResultsRow ScoreWeek(std::span<const Pick> picks, const std::string& week_code,
                     const GamesByWeek& games) {
  ResultsRow row;
  for (const Pick& pick : picks) {
    if (pick.week == week_code) AddToRow(row, pick, games.FindGameOfPick(week_code, pick));
  }
  return row;
}

ResultsRow ScoreWeek(std::span<const Pick> picks, const std::string& week_code,
                     std::span<const Game> games) {
  // The temporary index lasts until the call returns, and the row keeps no pointer into it.
  return ScoreWeek(picks, week_code, GamesByWeek(games));
}

SeasonResults ScoreSeason(std::span<const Pick> picks, const GamesByWeek& games) {
  SeasonResults results;
  for (const Pick& pick : picks) {
    const std::optional<int> week = SeasonWeekOf(pick);
    if (!week) continue;
    // Games are looked up under the code made from the week number, not the pick's own text, so
    // the row and the lookup follow the same number. Week 1 goes to index 0.
    AddToRow(results.weeks[static_cast<size_t>(*week - 1)], pick,
             games.FindGameOfPick(SeasonWeekCode(*week), pick));
  }
  for (const ResultsRow& row : results.weeks) results.totals.Add(row.tally);
  return results;
}

SeasonResults ScoreSeason(std::span<const Pick> picks, std::span<const Game> games) {
  return ScoreSeason(picks, GamesByWeek(games));
}

}  // namespace season
