// A full week of 15 games: predicted one by one with every table opened and closed per game as
// the engine does, and the whole computer picks screen (headless) including the replacement of
// the week's records in comp_pks.dbf. The pure arithmetic is measured beside them as the floor.
// One graphic comparison (its prediction, both statistics records, the thirteen rows, drawn
// headless) beside the adjusted prediction alone, the file reads it cannot do without.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "handicap/adjustments.h"
#include "handicap/compare_teams.h"
#include "handicap/computer_picks.h"
#include "handicap/predict_game.h"
#include "platform/gfx.h"
#include "platform/headless.h"
#include "season/codes.h"
#include "season/game_line.h"
#include "season/records.h"
#include "season/tables.h"
#include "storage/dbf_table.h"
#include "ui/toolkit.h"

namespace {

constexpr int kGames = 15;

handicap::TeamStats StatsOf(int code) {
  handicap::TeamStats s;
  s.games_played = 8;
  s.completions = static_cast<int16_t>(130 + 3 * code);
  s.passing_yards = static_cast<int16_t>(1450 + 37 * code);
  s.interceptions = static_cast<int16_t>(4 + code % 7);
  s.passing_tds = static_cast<int16_t>(6 + code % 9);
  s.rush_attempts = static_cast<int16_t>(190 + (code * 13) % 70);
  s.rushing_yards = static_cast<int16_t>(760 + (code * 41) % 400);
  s.rushing_tds = static_cast<int16_t>(3 + code % 6);
  s.fumbles = static_cast<int16_t>(5 + code % 5);
  s.field_goals = static_cast<int16_t>(9 + code % 7);
  s.points_made = 150 + code;
  s.run_defence_rank = static_cast<int16_t>((code * 7) % 30 + 1);
  s.pass_defence_rank = static_cast<int16_t>((code * 11) % 30 + 1);
  return s;
}

// A season directory with 30 teams, their statistics and 15 games of week 05; or with 32 teams
// (a 32-team league) and 16 games.
class Season {
 public:
  explicit Season(int team_count = season::kTeamCount) : previous_(std::filesystem::current_path()) {
    path_ = std::filesystem::temp_directory_path() / "gvn-handicap-bench";
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
    std::filesystem::current_path(path_);
    std::ofstream football(season::kFootballFile, std::ios::binary);
    football << "Gridvane\r\n";
    for (const char* field : season::kStatisticFields) football << field << ":\r\n";
    for (int code = 1; code <= team_count; ++code) football << "Team Number" << code << "\r\n";
    football.close();

    std::vector<season::FieldSpec> fields{{season::kTeamNameField, 'C', 21, 0}};
    for (const char* field : season::kStatisticFields) fields.push_back({field, 'N', 5, 0});
    fields.push_back({season::kStatsFlagField, 'C', 1, 0});
    season::CreateSeasonTable(season::kTeamStatFile, fields);
    for (int code = 1; code <= team_count; ++code) {
      const handicap::TeamStats s = StatsOf(code);
      season::TeamStatistics team;
      team.name = "Team Number" + std::to_string(code);
      using season::Statistic;
      const std::pair<Statistic, double> values[] = {
          {Statistic::GamesPlayed, s.games_played},     {Statistic::PassCompletions, s.completions},
          {Statistic::PassingYards, s.passing_yards},   {Statistic::PassingTouchdowns, s.passing_tds},
          {Statistic::Interceptions, s.interceptions},  {Statistic::RushAttempts, s.rush_attempts},
          {Statistic::RushingYards, s.rushing_yards},   {Statistic::RushingTouchdowns, s.rushing_tds},
          {Statistic::Fumbles, s.fumbles},              {Statistic::FieldGoals, s.field_goals},
          {Statistic::PointsMade, s.points_made},       {Statistic::DefenceRunRank, s.run_defence_rank},
          {Statistic::DefencePassRank, s.pass_defence_rank}};
      for (const auto& [statistic, value] : values)
        team.value(statistic) = std::to_string(static_cast<int>(value));
      season::AppendTeamStatistics(team);
    }

    season::CreateSeasonTable(season::kScheduleFile, season::kScheduleFields);
    season::CreateSeasonTable(season::kCompPicksFile, season::kPickFields);
    for (int g = 0; g < team_count / 2; ++g) {
      season::Game game = season::NewGame("05", season::TwoDigitCode(2 * g + 1),
                                          season::TwoDigitCode(2 * g + 2));
      game.spread = season::SpreadText(1 + g % 9);
      game.over_under = season::SpreadText(35 + g);
      season::AppendGame(game);
    }
  }
  ~Season() {
    std::error_code ignored;
    std::filesystem::current_path(previous_, ignored);
    std::filesystem::remove_all(path_, ignored);
  }

 private:
  std::filesystem::path previous_, path_;
};

void BM_ComputeWeek(benchmark::State& state) {
  for (auto _ : state) {
    for (int g = 0; g < kGames; ++g) {
      benchmark::DoNotOptimize(handicap::ComputePrediction(StatsOf(2 * g + 1), StatsOf(2 * g + 2), nullptr));
    }
  }
}
BENCHMARK(BM_ComputeWeek);

void BM_PredictWeek(benchmark::State& state) {
  Season season;
  for (auto _ : state) {
    for (int g = 0; g < kGames; ++g) {
      benchmark::DoNotOptimize(handicap::PredictGame("comp", season::TwoDigitCode(2 * g + 1),
                                                     season::TwoDigitCode(2 * g + 2), "05"));
    }
  }
}
BENCHMARK(BM_PredictWeek)->Unit(benchmark::kMillisecond);

// The computer picks screen of week 05 in a season of `team_count` teams, a click ending each.
void ComputerPicksOfWeek(benchmark::State& state, int team_count) {
  Season season(team_count);
  platform::HeadlessScope scope;
  ui::StartGraphics();
  gfx::setviewport(0, 17, 639, 479, 1);
  ui::MouseReset();
  for (auto _ : state) {
    scope.machine().QueueMove(1, 100);
    scope.machine().QueueClick(1, 100);
    handicap::MakeComputerPicks("05");
  }
  state.counters["games"] = static_cast<double>(season::ReadPicks(season::kCompPicksFile, "05").size());
}

void BM_ComputerPicksWeek(benchmark::State& state) { ComputerPicksOfWeek(state, season::kTeamCount); }
BENCHMARK(BM_ComputerPicksWeek)->Unit(benchmark::kMillisecond);

// The same screen for a 16-game week of a 32-team league.
void BM_ComputerPicksWeek32(benchmark::State& state) { ComputerPicksOfWeek(state, season::kMaxTeamCount); }
BENCHMARK(BM_ComputerPicksWeek32)->Unit(benchmark::kMillisecond);

// One click on a gauge of the adjustment screen: the step stored, the row blanked and drawn
// again; minus and plus by turns so the value stays in range. Beside it, the floor of any stored
// click: schedule.dbf opened and closed once.
void BM_AdjustmentClick(benchmark::State& state) {
  Season season;
  platform::HeadlessScope scope;
  ui::StartGraphics();
  gfx::setviewport(0, 17, 639, 479, 1);
  const std::string line =
      season::GameLineStart(*season::ReadGame(1), season::ReadTeamList());
  handicap::DrawAdjustments(std::nullopt, line);
  handicap::AdjustmentHit hit = *handicap::AdjustmentAt(240, 80);
  for (auto _ : state) {
    handicap::ClickAdjustment(hit, line);
    hit.half = hit.half == handicap::GaugeHalf::Minus ? handicap::GaugeHalf::Plus
                                                      : handicap::GaugeHalf::Minus;
  }
}
BENCHMARK(BM_AdjustmentClick)->Unit(benchmark::kMicrosecond);

void BM_OpenCloseSchedule(benchmark::State& state) {
  Season season;
  for (auto _ : state) {
    storage::DbfTable table = storage::Open(season::kScheduleFile);
    table.Close();
  }
}
BENCHMARK(BM_OpenCloseSchedule)->Unit(benchmark::kMicrosecond);

void BM_PredictGameAdjusted(benchmark::State& state) {
  Season season;
  for (auto _ : state) benchmark::DoNotOptimize(handicap::PredictGame("graph", "01", "02", "05"));
}
BENCHMARK(BM_PredictGameAdjusted)->Unit(benchmark::kMicrosecond);

void BM_CompareTeams(benchmark::State& state) {
  Season season;
  platform::HeadlessScope scope;
  ui::StartGraphics();
  gfx::setviewport(0, 17, 639, 479, 1);
  const std::string line = season::GameLineStart(*season::ReadGame(1), season::ReadTeamList());
  for (auto _ : state) {
    const std::optional<handicap::Comparison> comparison = handicap::ReadComparison(line, "05");
    gfx::clearviewport();
    handicap::DrawComparison(*comparison);
  }
}
BENCHMARK(BM_CompareTeams)->Unit(benchmark::kMicrosecond);

}  // namespace
