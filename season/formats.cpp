/*
 * Applies the pool's formats to tables and games handed in as arguments, keeping no state between
 * calls. An entry is matched to its games and compared with what the member has stored; a change
 * to a locked game is refused, and a taken entry answers a full copy of the table for the caller
 * to store. ResultOf alone decides whether a game is played, so locks, ended weeks and scores
 * agree on it. WinnerOutcome builds on it for straight, confidence and survivor scoring, and
 * EnterSurvivorPick calls RunOf to learn whether the member is still in.
 */
#include "season/formats.h"

#include <algorithm>
#include <cstdlib>
#include <map>

namespace season {
namespace {

// FormatName indexes this by the enum's value, so the names must stand in the order of the Format
// enumerators.
constexpr std::array<std::string_view, kFormats.size()> kFormatNames{
    "ats", "straight", "confidence", "survivor", "tiebreak"};

// The result is a view into the caller's text and lives only as long as that text does.
std::string_view TrimBlanks(std::string_view text) {
  const size_t first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  const size_t last = text.find_last_not_of(" \t");
  return text.substr(first, last - first + 1);
}

// The number 1-30 of a season week code; nothing for a pre-season week or any other text.
std::optional<int> SeasonWeekNumber(const std::string& week_code) {
  if (!IsWeekCode(week_code) || IsPreseasonWeekCode(week_code)) return std::nullopt;
  return WholeValue(week_code);
}

bool Plays(const Game& game, const std::string& team) {
  return game.home == team || game.visitor == team;
}

// Home and visitor must both match, so the same teams with sides swapped are another game. The
// pointer goes into the caller's span, which lets EnterWinnerPicks turn it into an index.
const Game* GameOfTeams(std::span<const Game> games, const std::string& home,
                        const std::string& visitor) {
  for (const Game& game : games)
    if (game.home == home && game.visitor == visitor) return &game;
  return nullptr;
}

const Game* GameOfTeam(std::span<const Game> games, const std::string& team) {
  for (const Game& game : games)
    if (Plays(game, team)) return &game;
  return nullptr;
}

std::string GameText(const Game& game) { return game.visitor + " at " + game.home; }

template <class Pick>
bool IsMembersWeek(const Pick& pick, const std::string& member, const std::string& week_code) {
  return pick.member == member && pick.week == week_code;
}

template <class Pick>
std::vector<Pick> WithoutMembersWeek(std::span<const Pick> table, const std::string& member,
                                     const std::string& week_code) {
  std::vector<Pick> kept;
  for (const Pick& pick : table)
    if (!IsMembersWeek(pick, member, week_code)) kept.push_back(pick);
  return kept;
}

// The reason must not be empty, because Entry::taken() reads an empty refusal as an entry taken.
template <class Picks>
Entry<Picks> Refused(std::string reason) {
  return Entry<Picks>{{}, std::move(reason)};
}

// A pick's game as a Pick record names it, to look it up as the other scoring does.
Pick GameKey(const WinnerPick& pick) {
  Pick key;
  key.home = pick.home;
  key.visitor = pick.visitor;
  return key;
}

}  // namespace

std::string_view FormatName(Format format) { return kFormatNames[static_cast<size_t>(format)]; }

std::optional<Format> FormatNamed(std::string_view name) {
  for (Format format : kFormats)
    if (FormatName(format) == name) return format;
  return std::nullopt;
}

// Cuts one name off the front per turn: in "straight, tiebreak" the comma is at 8, nine characters
// are dropped, and " tiebreak" is trimmed on the next turn. Empty text or a trailing comma leaves
// an empty name and so fails.
std::optional<FormatSet> ParseFormatList(std::string_view text, std::string& error) {
  FormatSet formats;
  while (true) {
    const size_t comma = text.find(',');
    // Without a comma left, find gives npos and substr takes the whole rest as the last name.
    const std::string_view name = TrimBlanks(text.substr(0, comma));
    if (name.empty()) {
      error = "a format name is missing in the list";
      return std::nullopt;
    }
    const std::optional<Format> format = FormatNamed(name);
    if (!format) {
      error = "unknown format \"" + std::string(name) +
              "\" (the formats are ats, straight, confidence, survivor and tiebreak)";
      return std::nullopt;
    }
    formats.Set(*format, true);
    if (comma == std::string_view::npos) return formats;
    text.remove_prefix(comma + 1);
  }
}

std::string FormatListText(const FormatSet& formats) {
  std::string text;
  for (Format format : kFormats) {
    if (!formats.Has(format)) continue;
    if (!text.empty()) text += ',';
    text += FormatName(format);
  }
  return text;
}

// One score of 0 is enough for a played game: 7 to 0 is HomeWon, and only 0 to 0 is Unplayed.
GameResult ResultOf(const Game& game) {
  const double home = DecimalValue(game.home_score);
  const double visitor = DecimalValue(game.visitor_score);
  if (home == 0 && visitor == 0) return GameResult::Unplayed;
  if (home > visitor) return GameResult::HomeWon;
  if (visitor > home) return GameResult::VisitorWon;
  return GameResult::Tie;
}

bool WeekEnded(std::span<const Game> week_games) {
  // none_of is true for an empty range, so without this test a week with no games would count as
  // ended.
  return !week_games.empty() &&
         std::none_of(week_games.begin(), week_games.end(),
                      [](const Game& game) { return ResultOf(game) == GameResult::Unplayed; });
}

std::optional<Outcome> WinnerOutcome(const Game& game, const std::string& team) {
  if (!Plays(game, team)) return std::nullopt;
  switch (ResultOf(game)) {
    case GameResult::Unplayed: return std::nullopt;
    case GameResult::Tie: return Outcome::Push;
    case GameResult::HomeWon: return team == game.home ? Outcome::Win : Outcome::Loss;
    case GameResult::VisitorWon: return team == game.visitor ? Outcome::Win : Outcome::Loss;
  }
  return std::nullopt;
}

bool IsLocked(const Game& game, const LockTest& locked) {
  // The caller's test runs only for an unplayed game, and only when one was given: calling an
  // empty std::function would throw.
  return ResultOf(game) != GameResult::Unplayed || (locked && locked(game));
}

Entry<std::vector<WinnerPick>> EnterWinnerPicks(std::span<const WinnerPick> table,
                                               const std::string& member,
                                               const std::string& week_code,
                                               std::span<const WinnerPick> entry,
                                               std::span<const Game> week_games,
                                               const LockTest& locked, bool confidence) {
  using Picks = std::vector<WinnerPick>;
  // The entry by game, in the week's order.
  std::vector<std::optional<WinnerPick>> chosen(week_games.size());
  // Places each pick at its game's index in week_games, so that chosen and stored can be compared
  // slot by slot whatever order the form sent. The member and week come from the arguments, not
  // from the given pick.
  for (const WinnerPick& given : entry) {
    if (given.team.empty()) continue;  // a game the form leaves without a pick
    const Game* game = GameOfTeams(week_games, given.home, given.visitor);
    if (game == nullptr)
      return Refused<Picks>("the game " + given.visitor + " at " + given.home +
                            " is not one of week " + week_code + "'s games");
    if (!Plays(*game, given.team))
      return Refused<Picks>("team " + given.team + " does not play in " + GameText(*game));
    // The game pointer lies inside week_games, so subtracting its start gives the slot: the third
    // game gives 2.
    std::optional<WinnerPick>& slot = chosen[static_cast<size_t>(game - week_games.data())];
    if (slot) return Refused<Picks>(GameText(*game) + " is picked twice");
    slot = WinnerPick{member, week_code, game->home, game->visitor, given.team,
                      confidence ? given.points : 0};
  }

  // A locked game keeps what the member had for it; the entry must not change it.
  std::vector<WinnerPick> kept_orphans;  // picks of games no longer in the week stay as stored
  std::vector<std::optional<WinnerPick>> stored(week_games.size());
  for (const WinnerPick& pick : table) {
    if (!IsMembersWeek(pick, member, week_code)) continue;
    const Game* game = GameOfTeams(week_games, pick.home, pick.visitor);
    if (game == nullptr) {
      kept_orphans.push_back(pick);
    } else {
      std::optional<WinnerPick>& slot = stored[static_cast<size_t>(game - week_games.data())];
      // If the table holds two records for one game, the first is the one compared; neither is
      // carried over as such, since the week is rebuilt from chosen.
      if (!slot) slot = pick;
      // Chosen straight picks carry 0 points, so the stored copy must too, or a leftover number
      // would look like a change to a locked game.
      if (!confidence) slot->points = 0;
    }
  }
  for (size_t g = 0; g < week_games.size(); ++g) {
    // Two empty slots are equal, so a locked game never picked passes. A stored pick the entry
    // leaves out differs from its empty slot, so the form must send locked picks back as they
    // were.
    if (chosen[g] != stored[g] && IsLocked(week_games[g], locked))
      return Refused<Picks>(GameText(week_games[g]) + " is locked: its pick cannot change");
  }

  if (confidence) {
    const int count = static_cast<int>(week_games.size());
    // One element more than there are games lets a number index it directly: with 3 games, 1 to 3
    // are used and 0 stays idle.
    std::vector<bool> used(week_games.size() + 1, false);
    for (size_t g = 0; g < chosen.size(); ++g) {
      const std::optional<WinnerPick>& pick = chosen[g];
      if (!pick) continue;
      // A locked game keeps its stored number even when the week has since lost a game and that
      // number is now above N: the member could not change it, and the week's other picks must
      // stay open to change. Its number still may not be given twice.
      const bool kept = IsLocked(week_games[g], locked);
      const bool in_range = pick->points >= 1 && pick->points <= count;
      if (!kept && !in_range)
        return Refused<Picks>("confidence " + std::to_string(pick->points) +
                              " is not a number from 1 to " + std::to_string(count));
      // A locked pick's number above the count has no element in used, so it must be skipped
      // before the lookup. With 15 games left, a kept 16 passes here.
      if (!in_range) continue;
      if (used[static_cast<size_t>(pick->points)])
        return Refused<Picks>("confidence " + std::to_string(pick->points) + " is given twice");
      used[static_cast<size_t>(pick->points)] = true;
    }
  }

  // The member's week moves to the end of the table: orphans first, then the chosen picks in
  // schedule order. Other records keep their order.
  Picks picks = WithoutMembersWeek(table, member, week_code);
  picks.insert(picks.end(), kept_orphans.begin(), kept_orphans.end());
  for (const std::optional<WinnerPick>& pick : chosen)
    if (pick) picks.push_back(*pick);
  return Entry<Picks>{std::move(picks), {}};
}

Entry<std::vector<SurvivorPick>> EnterSurvivorPick(std::span<const SurvivorPick> table,
                                                  const std::string& member,
                                                  const std::string& week_code,
                                                  const std::string& team,
                                                  std::span<const Game> season_games,
                                                  const LockTest& locked) {
  using Picks = std::vector<SurvivorPick>;
  const std::optional<int> week = SeasonWeekNumber(week_code);
  if (!week) return Refused<Picks>("survivor picks are made for season weeks 01 to 30");
  // GameOfTeam answers pointers into this local copy, so it must not change once the lookups below
  // begin.
  std::vector<Game> week_games;
  for (const Game& game : season_games)
    if (game.week == week_code) week_games.push_back(game);

  std::vector<SurvivorPick> others;  // the member's picks of the other weeks
  const SurvivorPick* stored = nullptr;
  for (const SurvivorPick& pick : table) {
    if (pick.member != member) continue;
    if (pick.week == week_code) {
      if (stored == nullptr) stored = &pick;
    } else {
      others.push_back(pick);
    }
  }
  // Sending the same team again is taken before the lock test, so a form can be resent after
  // kickoff without being refused.
  if (stored != nullptr && stored->team == team) return Entry<Picks>{Picks(table.begin(), table.end()), {}};
  if (stored != nullptr) {
    // The replaced pick's game is tested as well as the new one, otherwise a member could drop a
    // team whose game has begun. A stored team with no game this week can be replaced freely.
    const Game* old_game = GameOfTeam(week_games, stored->team);
    if (old_game != nullptr && IsLocked(*old_game, locked))
      return Refused<Picks>("the survivor pick of week " + week_code + " is locked");
  }
  if (!team.empty()) {
    const Game* game = GameOfTeam(week_games, team);
    if (game == nullptr)
      return Refused<Picks>("team " + team + " does not play in week " + week_code);
    if (IsLocked(*game, locked))
      return Refused<Picks>(GameText(*game) + " is locked: it cannot be picked any more");
    for (const SurvivorPick& pick : others)
      if (pick.team == team)
        return Refused<Picks>("team " + team + " was already picked in week " + pick.week);
    // The run is worked out without this week's pick, since that is the one being replaced. A loss
    // in week 3 refuses an entry for week 5 (3 < 5), but not one for week 2.
    const SurvivorRun run = RunOf(others, season_games);
    if (run.out_week != 0 && run.out_week < *week)
      return Refused<Picks>("the survivor run ended in week " + SeasonWeekCode(run.out_week));
  }

  Picks picks = WithoutMembersWeek(table, member, week_code);
  // An empty team adds nothing, which is how a pick is taken back.
  if (!team.empty()) picks.push_back(SurvivorPick{member, week_code, team});
  return Entry<Picks>{std::move(picks), {}};
}

Entry<std::vector<TiebreakPick>> EnterTiebreakPick(std::span<const TiebreakPick> table,
                                                  const std::string& member,
                                                  const std::string& week_code,
                                                  std::optional<int> points,
                                                  std::span<const Game> week_games,
                                                  const LockTest& locked,
                                                  const Kickoff& kickoff) {
  using Picks = std::vector<TiebreakPick>;
  // The range is checked before anything else, so an out-of-range guess is refused even if the
  // table already holds it.
  if (points && (*points < 0 || *points > kMaxTiebreakPoints))
    return Refused<Picks>("the tiebreak guess must be a number of points from 0 to " +
                          std::to_string(kMaxTiebreakPoints));
  const Game* game = TiebreakGame(week_games, kickoff);
  if (game == nullptr) return Refused<Picks>("week " + week_code + " has no games");
  std::optional<int> stored;
  for (const TiebreakPick& pick : table)
    if (IsMembersWeek(pick, member, week_code) && !stored) stored = pick.points;
  // Two absent guesses are equal too, so taking back a guess never made succeeds even when the
  // game is locked.
  if (stored == points) return Entry<Picks>{Picks(table.begin(), table.end()), {}};
  if (IsLocked(*game, locked))
    return Refused<Picks>("the tiebreak game " + GameText(*game) + " is locked");
  Picks picks = WithoutMembersWeek(table, member, week_code);
  if (points) picks.push_back(TiebreakPick{member, week_code, *points});
  return Entry<Picks>{std::move(picks), {}};
}

Record ScoreStraight(std::span<const WinnerPick> picks, const GamesByWeek& games) {
  Record record;
  for (const WinnerPick& pick : picks) {
    const Game* game = games.FindGameOfPick(pick.week, GameKey(pick));
    if (game == nullptr) continue;
    const std::optional<Outcome> outcome = WinnerOutcome(*game, pick.team);
    if (!outcome) continue;
    // The nested choice yields the counter itself, not a copy, so the increment lands in record.
    ++(*outcome == Outcome::Win ? record.wins : *outcome == Outcome::Loss ? record.losses : record.pushes);
  }
  return record;
}

int ScoreConfidence(std::span<const WinnerPick> picks, const GamesByWeek& games) {
  int points = 0;
  for (const WinnerPick& pick : picks) {
    const Game* game = games.FindGameOfPick(pick.week, GameKey(pick));
    // An unplayed game gives an empty optional, which is never equal to Win. With 3 on a win, 2 on
    // a tie and 1 on a loss, the sum is 3.
    if (game != nullptr && WinnerOutcome(*game, pick.team) == Outcome::Win) points += pick.points;
  }
  return points;
}

SurvivorRun RunOf(std::span<const SurvivorPick> picks, std::span<const Game> season_games) {
  // Keyed by week number, so begin() is the week the run starts. emplace leaves an existing key
  // alone, so the first of two picks for a week counts.
  std::map<int, std::string> team_of_week;
  for (const SurvivorPick& pick : picks) {
    const std::optional<int> week = SeasonWeekNumber(pick.week);
    if (week) team_of_week.emplace(*week, pick.team);
  }
  SurvivorRun run;
  if (team_of_week.empty()) return run;
  std::map<int, std::vector<Game>> games_of_week;
  for (const Game& game : season_games) {
    const std::optional<int> week = SeasonWeekNumber(game.week);
    if (week) games_of_week[*week].push_back(game);
  }
  const auto End = [&run](int week, SurvivorEnd end) {
    run.out_week = week;
    run.end = end;
    return run;
  };
  const int first_week = team_of_week.begin()->first;
  // The map walks weeks in ascending order, so the first failure found is the earliest. A week
  // without games has no key here and is passed over, even if it has a pick.
  for (const auto& [week, games] : games_of_week) {
    if (week < first_week) continue;
    const auto pick = team_of_week.find(week);
    const Game* game = pick != team_of_week.end() ? GameOfTeam(games, pick->second) : nullptr;
    const std::optional<Outcome> outcome =
        game != nullptr ? WinnerOutcome(*game, pick->second) : std::nullopt;
    if (outcome == Outcome::Win) {
      ++run.wins;
    } else if (outcome == Outcome::Loss) {
      return End(week, SurvivorEnd::Lost);
    } else if (outcome == Outcome::Push) {
      return End(week, SurvivorEnd::Tied);
    } else if (WeekEnded(games)) {
      return End(week, SurvivorEnd::Missed);
    }
  }
  run.alive = true;
  return run;
}

const Game* TiebreakGame(std::span<const Game> week_games, const Kickoff& kickoff) {
  if (week_games.empty()) return nullptr;
  const Game* last = nullptr;
  std::optional<int64_t> last_time;
  if (kickoff) {
    for (const Game& game : week_games) {
      const std::optional<int64_t> time = kickoff(game);
      // Games with no known kickoff are passed over. The >= lets a later record replace an equal
      // one: times 100, 200, 200 choose the third.
      if (time && (!last_time || *time >= *last_time)) {
        last = &game;
        last_time = time;
      }
    }
  }
  // Falls back to schedule order only when no kickoff at all was known. The pointer is into the
  // caller's span.
  return last != nullptr ? last : &week_games.back();
}

TiebreakRank RankGuess(int guess, int actual_points) {
  // The default comparison looks at distance first, then over, with false below true. Against 41
  // points, 38 gives {3, false} and beats 44 with {3, true}.
  return TiebreakRank{std::abs(guess - actual_points), guess > actual_points};
}

std::optional<int> TiebreakPoints(std::span<const Game> week_games, const Kickoff& kickoff) {
  const Game* game = TiebreakGame(week_games, kickoff);
  if (game == nullptr || ResultOf(*game) == GameResult::Unplayed) return std::nullopt;
  return WholeValue(game->home_score) + WholeValue(game->visitor_score);
}

std::vector<std::string> WeeklyWinners(std::span<const WeekScore> scores,
                                       std::optional<int> tiebreak_points) {
  if (scores.empty()) return {};
  // Starting from a real score rather than 0 keeps the maximum right for any range of scores.
  int best = scores.front().score;
  for (const WeekScore& score : scores) best = std::max(best, score.score);
  std::vector<const WeekScore*> tied;
  for (const WeekScore& score : scores)
    if (score.score == best) tied.push_back(&score);
  // Stays empty when the points are unknown or no tied member guessed, and then all the tied
  // members win.
  std::optional<TiebreakRank> best_rank;
  if (tiebreak_points) {
    for (const WeekScore* score : tied) {
      if (!score->tiebreak_guess) continue;
      const TiebreakRank rank = RankGuess(*score->tiebreak_guess, *tiebreak_points);
      if (!best_rank || rank < *best_rank) best_rank = rank;
    }
  }
  std::vector<std::string> winners;
  for (const WeekScore* score : tied) {
    // Once any tied member has guessed, those without a guess drop out. Scores 10, 10 and 9 with
    // guesses 38, 44 and 41 against 41 points: the third is out on score, and the first wins
    // alone.
    if (best_rank && (!score->tiebreak_guess ||
                      RankGuess(*score->tiebreak_guess, *tiebreak_points) != *best_rank))
      continue;
    winners.push_back(score->member);
  }
  return winners;
}

int WinsOf(const Tally& tally) {
  int wins = 0;
  for (int category = 0; category < kCategoryCount; ++category)
    wins += tally.Count(category, Outcome::Win);
  return wins;
}

}  // namespace season
