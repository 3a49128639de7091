// gvn_135 from the start to the first poll of the main menu, headless, in a season directory
// that holds the shipped files: graphics start-up, the checks, the creation of the season
// tables and the user list, and the opening picture. Target: well under 50 ms.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include <unistd.h>

#include "platform/headless.h"
#include "platform/machine.h"
#include "shell/main_program.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kShipped[] = {"football.dat", "teamstat.dbf", "main.001",
                                    "mouse.001",    "nofile.001",   "warning.001"};

void PrepareSeasonDirectory(const fs::path& dir, bool first_start) {
  if (first_start) {
    for (const char* created : {"schedule.dbf", "comp_pks.dbf", "user"}) fs::remove(dir / created);
  }
}

// first_start 1: every run creates schedule.dbf, comp_pks.dbf and user; 0: they exist.
void BM_StartUpToFirstMenuPoll(benchmark::State& state) {
  const bool first_start = state.range(0) == 1;
  const fs::path dir = fs::temp_directory_path() / ("gvn_start_up_bench_" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  for (const char* name : kShipped) fs::copy_file(fs::path(GVN_SHARE_DIR) / name, dir / name);
  const fs::path previous = fs::current_path();
  fs::current_path(dir);

  for (auto _ : state) {
    state.PauseTiming();
    PrepareSeasonDirectory(dir, first_start);
    platform::HeadlessScope scope;
    state.ResumeTiming();
    // With nothing scripted, the first poll of the menu's wait ends the run: the idle polls
    // before the backend gives up are counted too, so the figure is an upper bound.
    try {
      shell::RunMainProgram();
    } catch (const platform::ScriptExhausted&) {
    }
  }
  fs::current_path(previous);
  fs::remove_all(dir);
}
BENCHMARK(BM_StartUpToFirstMenuPoll)->Arg(1)->Arg(0)->ArgName("first_start")->Unit(benchmark::kMillisecond);

}  // namespace
