// PredictGame: reads both teams' statistics (and in the adjusted mode the game's adjustments)
// from the season files and hands them to ComputePrediction.
#include <limits>
#include <string_view>

#include "handicap/predict_game.h"
#include "season/codes.h"
#include "season/tables.h"
#include "storage/dbf_table.h"
#include "storage/decimal.h"

namespace handicap {
namespace {

// A count as a 16-bit whole number. Only a whole number in the decimal conversion's form
// (leading blanks, an optional sign, digits and nothing after them) in the 16-bit range counts;
// anything else, "12.0" and "1e3" included, counts as 0. The range is checked on the real value
// before any cast, so a damaged field of many digits cannot overflow the conversion.
int16_t Count(std::string_view text) {
  const size_t start = text.find_first_not_of(' ');
  if (start == std::string_view::npos) return 0;
  const std::optional<double> value =
      storage::ReadNumber(text.substr(start), storage::NumberForm::WholeNumber);
  if (!value || *value < std::numeric_limits<int16_t>::min() ||
      *value > std::numeric_limits<int16_t>::max()) {
    return 0;
  }
  return static_cast<int16_t>(*value);
}

TeamStats ReadStats(DbfTable& table) {
  TeamStats s;
  s.games_played = Count(table.GetFieldByName("game__play"));
  s.completions = Count(table.GetFieldByName("pass__comp"));
  s.passing_yards = Count(table.GetFieldByName("pass___yds"));
  s.passing_tds = Count(table.GetFieldByName("pass___tds"));
  s.interceptions = Count(table.GetFieldByName("pass___int"));
  s.rush_attempts = Count(table.GetFieldByName("run___atts"));
  s.rushing_yards = Count(table.GetFieldByName("run____yds"));
  s.rushing_tds = Count(table.GetFieldByName("run____tds"));
  s.fumbles = Count(table.GetFieldByName("fumbles___"));
  s.field_goals = Count(table.GetFieldByName("fieldgoals"));
  s.points_made = season::DecimalValue(table.GetFieldByName("point_made"));
  s.run_defence_rank = Count(table.GetFieldByName("df_run_rnk"));
  s.pass_defence_rank = Count(table.GetFieldByName("df_pss_rnk"));
  return s;
}

// The team's statistics record: the last record whose team__name text equals the team's name
// exactly (the field's full width included), else the record numbered by the team code. Nothing
// when neither exists.
std::optional<TeamStats> FindStats(DbfTable& table, const std::string& team_name, int code) {
  int32_t found = 0;
  for (int32_t n = 1; n <= table.RecordCount(); ++n) {
    table.GoToRecord(n);
    if (table.RecordNumber() == n && table.GetFieldByName(season::kTeamNameField) == team_name) {
      found = n;
    }
  }
  if (found == 0) found = code;
  if (found > table.RecordCount()) return std::nullopt;
  table.GoToRecord(found);
  if (table.RecordNumber() != found) return std::nullopt;
  return ReadStats(table);
}

// The game's record: the first whose week, home and visitor texts equal the codes given.
std::optional<GameAdjustments> FindAdjustments(DbfTable& schedule, const std::string& week_code,
                                               const std::string& home_code,
                                               const std::string& visitor_code) {
  for (int32_t n = 1; n <= schedule.RecordCount(); ++n) {
    schedule.GoToRecord(n);
    if (schedule.RecordNumber() != n) break;
    if (schedule.GetFieldByName("week") != week_code || schedule.GetFieldByName("home") != home_code ||
        schedule.GetFieldByName("visitor") != visitor_code) {
      continue;
    }
    GameAdjustments a;
    for (size_t g = 0; g < season::kInjuryGroups.size(); ++g) {
      a.home[g] = season::DecimalValue(schedule.GetFieldByName(season::kInjuryGroups[g].home_field));
      a.visitor[g] =
          season::DecimalValue(schedule.GetFieldByName(season::kInjuryGroups[g].visitor_field));
    }
    a.general = schedule.GetFieldByName("wge");
    a.special_teams = schedule.GetFieldByName("wsp");
    a.field_goals = schedule.GetFieldByName("wfg");
    return a;
  }
  return std::nullopt;
}

}  // namespace

std::string PredictGame(const std::string& mode, const std::string& home_code,
                        const std::string& visitor_code, const std::string& week_code) {
  const season::TeamList names = season::ReadTeamList();
  const int home = season::WholeValue(home_code);
  const int visitor = season::WholeValue(visitor_code);
  if (!season::IsTeamCode(home) || !season::IsTeamCode(visitor) ||
      season::DecimalValue(home_code) != home || season::DecimalValue(visitor_code) != visitor) {
    return "";
  }

  DbfTable stats = Open(season::kTeamStatFile);
  DbfTable schedule = Open(season::kScheduleFile);
  const std::optional<TeamStats> home_stats = FindStats(stats, names[home], home);
  const std::optional<TeamStats> visitor_stats = FindStats(stats, names[visitor], visitor);
  std::optional<GameAdjustments> adjustments;
  if (mode == "graph") {
    // A game that is not in the schedule gets no adjustment rather than another game's.
    adjustments = FindAdjustments(schedule, week_code, home_code, visitor_code);
    if (!adjustments) adjustments = GameAdjustments{};
  }
  stats.Close();
  schedule.Close();

  if (!home_stats || !visitor_stats) return "";
  const std::optional<PredictionFigures> figures =
      ComputePrediction(*home_stats, *visitor_stats, adjustments ? &*adjustments : nullptr);
  if (!figures) return "";
  return PredictionText(figures->home_points, figures->visitor_points);
}

int PredictedHomePoints(const std::string& prediction) {
  return season::WholeValue(prediction.substr(0, 2));
}
int PredictedVisitorPoints(const std::string& prediction) {
  return season::WholeValue(prediction.size() > 2 ? prediction.substr(2, 2) : std::string());
}

}  // namespace handicap
