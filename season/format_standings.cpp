#include "season/format_standings.h"

#include <map>

#include "season/scoring.h"

namespace season {
namespace {

template <class Pick>
std::vector<Pick> PicksOf(std::span<const Pick> picks, const std::string& member,
                          const std::string& week_code = "") {
  std::vector<Pick> found;
  for (const Pick& pick : picks)
    if (pick.member == member && (week_code.empty() || pick.week == week_code)) found.push_back(pick);
  return found;
}

// The picks of the season's weeks 1-30: the standings count no pre-season week, as those of the
// picks against the spread do not.
std::vector<WinnerPick> SeasonWeeksOf(const std::vector<WinnerPick>& picks) {
  std::vector<WinnerPick> kept;
  for (const WinnerPick& pick : picks)
    if (IsWeekCode(pick.week) && !IsPreseasonWeekCode(pick.week)) kept.push_back(pick);
  return kept;
}

// Whether a week's picks against the spread and on the total hold a pick that scored. A member's
// pick table holds a row for each game of a week once the week is copied in (the member's first
// visit), picked or not; only a row with a team or a total picked competes in the week.
bool AnyPickScored(const Tally& tally) {
  for (int category = 0; category < kCategoryCount; ++category)
    for (size_t outcome = 0; outcome < kOutcomeCount; ++outcome)
      if (tally.Count(category, static_cast<Outcome>(outcome)) > 0) return true;
  return false;
}

}  // namespace

FormatStandings StandingsOf(const FormatSet& formats, std::span<const std::string> members,
                            std::span<const SeasonResults> ats,
                            std::span<const Game> games, const FormatPicks& picks,
                            const Kickoff& kickoff) {
  const GamesByWeek index(games);
  FormatStandings standings;
  // Each member's picks, sorted out of the tables once, so that a week looks among a member's
  // few picks rather than every member's.
  std::vector<FormatPicks> own(members.size());
  for (size_t m = 0; m < members.size(); ++m) {
    own[m] = {PicksOf<WinnerPick>(picks.straight, members[m]), PicksOf<WinnerPick>(picks.confidence, members[m]),
              PicksOf<SurvivorPick>(picks.survivor, members[m]), PicksOf<TiebreakPick>(picks.tiebreak, members[m])};
    FormatMember& member = standings.members.emplace_back();
    member.member = members[m];
    if (m < ats.size()) member.ats_wins = WinsOf(ats[m].totals);
    member.straight = ScoreStraight(SeasonWeeksOf(own[m].straight), index);
    member.confidence = ScoreConfidence(SeasonWeeksOf(own[m].confidence), index);
    member.survivor = RunOf(own[m].survivor, games);
    if (formats.Has(Format::Survivor) && member.survivor.alive)
      standings.survivors_left.push_back(members[m]);
  }

  std::map<std::string, std::vector<Game>> week_games;
  for (const Game& game : games) week_games[game.week].push_back(game);
  for (int week = 1; week <= kSeasonWeeks; ++week) {
    const std::string code = SeasonWeekCode(week);
    const auto found = week_games.find(code);
    if (found == week_games.end() || !WeekEnded(found->second)) continue;
    const bool tiebreak_on = formats.Has(Format::Tiebreak);
    const std::optional<int> tiebreak_points =
        tiebreak_on ? TiebreakPoints(found->second, kickoff) : std::nullopt;
    for (Format format : kFormats) {
      if (!formats.Has(format) || format == Format::Survivor) continue;
      std::vector<WeekScore> scores;
      for (size_t m = 0; m < members.size(); ++m) {
        const std::string& member = members[m];
        WeekScore score{member, 0, std::nullopt};
        if (tiebreak_on) {
          const std::vector<TiebreakPick> guess = PicksOf<TiebreakPick>(own[m].tiebreak, member, code);
          if (!guess.empty()) score.tiebreak_guess = guess.front().points;
        }
        bool entered = false;
        if (format == Format::Ats) {
          const ResultsRow row = m < ats.size() ? ats[m].weeks[static_cast<size_t>(week - 1)] : ResultsRow{};
          entered = AnyPickScored(row.tally);
          score.score = WinsOf(row.tally);
        } else if (format == Format::Tiebreak) {
          entered = score.tiebreak_guess.has_value();
        } else {
          const bool confidence = format == Format::Confidence;
          const std::vector<WinnerPick> week_picks =
              PicksOf<WinnerPick>(confidence ? own[m].confidence : own[m].straight, member, code);
          entered = !week_picks.empty();
          score.score = confidence ? ScoreConfidence(week_picks, index)
                                   : ScoreStraight(week_picks, index).wins;
        }
        if (entered) scores.push_back(std::move(score));
      }
      WeekWinners winners{week, format, WeeklyWinners(scores, tiebreak_points)};
      if (winners.members.empty()) continue;
      for (FormatMember& member : standings.members)
        for (const std::string& winner : winners.members)
          if (member.member == winner) ++member.weeks_won[static_cast<size_t>(format)];
      standings.winners.push_back(std::move(winners));
    }
  }
  return standings;
}

}  // namespace season
