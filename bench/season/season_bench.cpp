// Whole steps of a real season, as the operator waits for them: entering a week (schedule,
// spreads and scores through their screens), a week's computer picks, the computer's season
// results and all members' table of a week, on the 1996 season played through week 16 with the
// computer's picks and three members picking every game. Beside each time, what the step costs the file layer: the table opens
// and the reads (one a record or header or descriptor) it makes, counted by a pass-through layer.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "handicap/computer_picks.h"
#include "platform/gfx.h"
#include "platform/headless.h"
#include "pool/user_results.h"
#include "screens/season_results.h"
#include "shell/main_program.h"
#include "storage/file_layer.h"
#include "tests/season/season_script.h"
#include "tests/support/season_directory.h"
#include "ui/toolkit.h"

namespace {

namespace fs = std::filesystem;
using Op = storage::FaultyFileLayer::Op;

constexpr int kWeek = 17;

// The season directory with weeks 1-16 played, made once; removed at exit.
struct PlayedSeason {
  PlayedSeason() {
    dir = fs::temp_directory_path() / ("gvn_season_bench_" + std::to_string(getpid()));
    fs::create_directories(dir);
    gvn_test::CopyShippedFiles(dir);
    fs::current_path(dir);
    const fs::path data = fs::path(GVN_SHARED_DATA_DIR) / "spreadspoke_scores.csv";
    games = season_test::LoadRegularSeason(data.string(), "football.dat", 1996);
    if (games.size() != 17) return;
    season_test::OperatorScript script;
    for (const char* member : {"ANN SMITH", "BOB JONES", "CAL BROWN"}) script.AddUser(member);
    for (const auto& [week, week_games] : games) {
      std::array<season_test::TeamStatistics, 31> statistics{};
      for (int code = 1; code <= 30; ++code) statistics[code] = season_test::StatisticsBefore(games, week, code);
      if (week < kWeek) {
        script.Schedule(week, week_games);
        script.Spreads(week, week_games);
      }
      script.Statistics(statistics);
      if (week >= kWeek) continue;
      script.ComputerPicks(week);
      // Every member picks every game of every week: the favourite, a star by the row.
      std::vector<season_test::OperatorScript::GamePick> picks;
      const char* stars[] = {"0", "1", "2", "3", "4"};
      for (size_t i = 0; i < week_games.size(); ++i)
        picks.push_back({static_cast<int>(i) + 1, week_games[i].favourite == week_games[i].home,
                         stars[i % 5], i % 2 == 0, stars[(i + 1) % 5]});
      for (int member = 1; member <= 3; ++member) script.MakePicks(member, week, picks);
      script.Scores(week, week_games);
    }
    script.Quit();
    platform::HeadlessScope scope;
    scope.machine().QueueScript(script.text());
    shell::RunMainProgram();
    fs::copy_file("schedule.dbf", "schedule.before", fs::copy_options::overwrite_existing);
    ready = true;
  }
  ~PlayedSeason() {
    std::error_code ignored;
    fs::current_path(fs::temp_directory_path(), ignored);
    fs::remove_all(dir, ignored);
  }
  fs::path dir;
  season_test::SeasonGames games;
  bool ready = false;
};

PlayedSeason& Season() {
  static PlayedSeason season;
  return season;
}

// Counts what the timed part asks of the file layer, per iteration.
struct FileCounts {
  storage::FaultyFileLayer layer{storage::SystemFiles()};
  FileCounts() { storage::SetFileLayer(&layer); }
  ~FileCounts() { storage::SetFileLayer(nullptr); }
  void Report(benchmark::State& state) const {
    const double n = static_cast<double>(state.iterations());
    state.counters["opens"] = (layer.calls(Op::Open) + layer.calls(Op::Create)) / n;
    state.counters["reads"] = layer.calls(Op::Read) / n;
    state.counters["writes"] = layer.calls(Op::Write) / n;
  }
};

// gvn_135 run from start-up on the script until it quits, `before` each run untimed.
template <typename Before>
void TimeProgram(benchmark::State& state, const season_test::OperatorScript& script, Before before) {
  FileCounts counts;
  for (auto _ : state) {
    state.PauseTiming();
    before();
    platform::HeadlessScope scope;
    scope.machine().QueueScript(script.text());
    state.ResumeTiming();
    shell::RunMainProgram();
  }
  counts.Report(state);
}

// Week 17 entered from the menu: its schedule, favourites, spreads and totals, and scores; the
// schedule goes back to week 16's end between runs (untimed).
void BM_EnterAWeek(benchmark::State& state) {
  PlayedSeason& season = Season();
  if (!season.ready) return state.SkipWithError("no data file");
  season_test::OperatorScript script;
  const auto& games = season.games.at(kWeek);
  script.Schedule(kWeek, games);
  script.Spreads(kWeek, games);
  script.Scores(kWeek, games);
  script.Quit();
  TimeProgram(state, script, [] {
    fs::copy_file("schedule.before", "schedule.dbf", fs::copy_options::overwrite_existing);
  });
}
BENCHMARK(BM_EnterAWeek)->Unit(benchmark::kMillisecond);

// Beside it, the start-up and quit that the step above includes.
void BM_StartUpAndQuit(benchmark::State& state) {
  if (!Season().ready) return state.SkipWithError("no data file");
  season_test::OperatorScript script;
  script.Quit();
  TimeProgram(state, script, [] {});
}
BENCHMARK(BM_StartUpAndQuit)->Unit(benchmark::kMillisecond);

// A screen on its own, as the operator reaches it from the menu: shown, then left with the
// queued clicks.
template <typename Screen>
void TimeScreen(benchmark::State& state, const char* clicks, Screen screen) {
  if (!Season().ready) return state.SkipWithError("no data file");
  FileCounts counts;
  for (auto _ : state) {
    state.PauseTiming();
    platform::HeadlessScope scope;
    ui::StartGraphics();
    gfx::setviewport(0, 17, 639, 479, 1);
    ui::MouseReset();
    scope.machine().QueueScript(clicks);
    state.ResumeTiming();
    screen();
  }
  counts.Report(state);
}

// The computer's picks of week 16 on the full schedule: prediction, picks, drawing, storing.
void BM_ComputerPicksOfAWeek(benchmark::State& state) {
  TimeScreen(state, "move 320 300\nclick 320 300\n", [] { handicap::MakeComputerPicks("16"); });
}
BENCHMARK(BM_ComputerPicksOfAWeek)->Unit(benchmark::kMillisecond);

// The computer's season results over weeks 1-16: every pick scored against its game.
void BM_ComputerSeasonResults(benchmark::State& state) {
  TimeScreen(state, "move 320 300\nclick 320 300\n", [] { screens::ShowSeasonResults("comp"); });
}
BENCHMARK(BM_ComputerSeasonResults)->Unit(benchmark::kMillisecond);

// All members' table of week 16, from the three-way choice.
void BM_AllMembersWeek(benchmark::State& state) {
  TimeScreen(state, "move 300 240\nclick 300 240\nmove 500 91\nclick 500 91\nmove 300 300\nclick 300 300\n",
                    [] { pool::ShowUserResults(); });
}
BENCHMARK(BM_AllMembersWeek)->Unit(benchmark::kMillisecond);

}  // namespace
