// PredictGame: reads both teams' statistics (and in the adjusted mode the game's adjustments)
// from the season files and hands them to ComputePrediction.
#include <limits>
#include <string_view>

#include "handicap/predict_game.h"
#include "season/codes.h"
#include "season/records.h"
#include "storage/decimal.h"

namespace handicap {
namespace {

// A count as a 16-bit whole number. Only a whole number in the decimal conversion's form
// (leading blanks, an optional sign, digits and nothing after them) in the 16-bit range counts;
// anything else, "12.0" and "1e3" included, counts as 0. The range is checked on the real value
// before any cast, so a damaged field of many digits cannot overflow the conversion.
int16_t Count(std::string_view text) {
  const std::optional<double> value = storage::ReadNumberAfterBlanks(text, storage::NumberForm::WholeNumber);
  if (!value || *value < std::numeric_limits<int16_t>::min() ||
      *value > std::numeric_limits<int16_t>::max()) {
    return 0;
  }
  return static_cast<int16_t>(*value);
}

TeamStats EngineStats(const season::TeamStatistics& record) {
  using season::Statistic;
  TeamStats s;
  s.games_played = Count(record.value(Statistic::GamesPlayed));
  s.completions = Count(record.value(Statistic::PassCompletions));
  s.passing_yards = Count(record.value(Statistic::PassingYards));
  s.passing_tds = Count(record.value(Statistic::PassingTouchdowns));
  s.interceptions = Count(record.value(Statistic::Interceptions));
  s.rush_attempts = Count(record.value(Statistic::RushAttempts));
  s.rushing_yards = Count(record.value(Statistic::RushingYards));
  s.rushing_tds = Count(record.value(Statistic::RushingTouchdowns));
  s.fumbles = Count(record.value(Statistic::Fumbles));
  s.field_goals = Count(record.value(Statistic::FieldGoals));
  s.points_made = season::DecimalValue(record.value(Statistic::PointsMade));
  s.run_defence_rank = Count(record.value(Statistic::DefenceRunRank));
  s.pass_defence_rank = Count(record.value(Statistic::DefencePassRank));
  return s;
}

// The adjustments a game's record holds.
GameAdjustments AdjustmentsOf(const season::Game& game) {
  GameAdjustments a;
  for (size_t g = 0; g < season::kInjuryGroupCount; ++g) {
    a.home[g] = season::DecimalValue(game.home_injury[g]);
    a.visitor[g] = season::DecimalValue(game.visitor_injury[g]);
  }
  a.general = game.weather[season::kGeneralWeather];
  a.special_teams = game.weather[season::kSpecialTeamsWeather];
  a.field_goals = game.weather[season::kFieldGoalWeather];
  return a;
}

// The team's number of a team-code text, when it names a team of the league and has no
// fraction ("1.5" names none).
std::optional<int> WholeTeamCodeOf(const season::League& league, const std::string& code_text) {
  const std::optional<int> code = season::TeamCodeOf(code_text, league);
  if (!code || season::DecimalValue(code_text) != *code) return std::nullopt;
  return code;
}

std::string PredictionOf(const std::optional<season::TeamStatistics>& home,
                         const std::optional<season::TeamStatistics>& visitor,
                         const GameAdjustments* adjustments) {
  if (!home || !visitor) return "";
  const std::optional<PredictionFigures> figures = ComputePrediction(EngineStats(*home), EngineStats(*visitor), adjustments);
  if (!figures) return "";
  return PredictionText(figures->home_points, figures->visitor_points);
}

}  // namespace

std::string PredictGame(const std::string& mode, const std::string& home_code,
                        const std::string& visitor_code, const std::string& week_code) {
  const season::TeamList names = season::ReadTeamList();
  const season::League league = season::LeagueOf(names);
  const std::optional<int> home = WholeTeamCodeOf(league, home_code);
  const std::optional<int> visitor = WholeTeamCodeOf(league, visitor_code);
  if (!home || !visitor) return "";

  const int codes[] = {*home, *visitor};
  const std::vector<std::optional<season::TeamStatistics>> records =
      season::FindTeamStatistics(names, codes);
  std::optional<GameAdjustments> adjustments;
  if (mode == "graph") {
    // A game that is not in the schedule gets no adjustment rather than another game's.
    const std::optional<season::Game> game = season::FindGame(week_code, home_code, visitor_code);
    adjustments = game ? AdjustmentsOf(*game) : GameAdjustments{};
  }
  return PredictionOf(records[0], records[1], adjustments ? &*adjustments : nullptr);
}

std::vector<std::string> PredictGames(const season::TeamList& names, std::span<const GameTeams> games) {
  const season::League league = season::LeagueOf(names);
  // Two codes a game, the home team's first; a game with a code that names no team asks for none.
  std::vector<int> codes;
  std::vector<bool> asked(games.size(), false);
  for (size_t g = 0; g < games.size(); ++g) {
    const std::optional<int> home = WholeTeamCodeOf(league, games[g].home);
    const std::optional<int> visitor = WholeTeamCodeOf(league, games[g].visitor);
    if (!home || !visitor) continue;
    asked[g] = true;
    codes.push_back(*home);
    codes.push_back(*visitor);
  }
  std::vector<std::string> predictions(games.size());
  if (codes.empty()) return predictions;
  const std::vector<std::optional<season::TeamStatistics>> records = season::FindTeamStatistics(names, codes);
  size_t next = 0;
  for (size_t g = 0; g < games.size(); ++g) {
    if (!asked[g]) continue;
    predictions[g] = PredictionOf(records[next], records[next + 1], nullptr);
    next += 2;
  }
  return predictions;
}

int PredictedHomePoints(const std::string& prediction) {
  return season::WholeValue(prediction.substr(0, 2));
}
int PredictedVisitorPoints(const std::string& prediction) {
  return season::WholeValue(prediction.size() > 2 ? prediction.substr(2, 2) : std::string());
}

}  // namespace handicap
