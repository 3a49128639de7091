// The data-entry screens, headless, on a schedule holding a whole season (20 weeks of 15 games):
// each iteration draws a screen, opening and closing its tables as the screen does, and answers
// the clicks (and keys) that end it.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "entry/game_list.h"
#include "entry/schedule_entry.h"
#include "entry/team_stats.h"
#include "platform/gfx.h"
#include "platform/headless.h"
#include "season/codes.h"
#include "season/records.h"
#include "season/tables.h"
#include "storage/dbf_table.h"
#include "ui/toolkit.h"

namespace {

namespace fs = std::filesystem;
constexpr int kWeeks = 20;

// A season directory with the shipped files and a full season's schedule, made once.
void PrepareSeason() {
  static bool done = false;
  if (done) return;
  done = true;
  const fs::path dir = fs::temp_directory_path() / ("gvn_entry_bench_" + std::to_string(getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  // The season directory goes when the run ends, so runs leave nothing behind in /tmp.
  static fs::path made;
  made = dir;
  std::atexit([] {
    std::error_code ignored;
    fs::current_path(fs::temp_directory_path(), ignored);
    fs::remove_all(made, ignored);
  });
  for (const char* shipped : {"football.dat", "teamstat.dbf", "warning.001"})
    fs::copy_file(fs::path(GVN_SHARE_DIR) / shipped, dir / shipped);
  fs::current_path(dir);
  season::CreateSeasonTable(season::kScheduleFile, season::kScheduleFields);
  for (int week = 1; week <= kWeeks; ++week) {
    for (int game = 0; game < 15; ++game) {
      const int home = 1 + (game + week) % 30, visitor = 1 + (game + week + 15) % 30;
      season::Game entered = season::NewGame(season::SeasonWeekCode(week),
                                             season::TwoDigitCode(home), season::TwoDigitCode(visitor));
      entered.spread = "03.5";
      entered.over_under = "41.0";
      season::AppendGame(entered);
    }
  }
}

struct Screen {
  platform::HeadlessScope scope;
  Screen() {
    PrepareSeason();
    ui::StartGraphics();
    gfx::setviewport(0, 17, 639, 479, 1);
    ui::SetDefaultPalette();
    ui::MouseReset();
  }
  void Click(int x, int y) {
    scope.machine().QueueMove(x, y);
    scope.machine().QueueClick(x, y);
  }
};

// The schedule screen of a week not yet entered: scan of the season, draw, a home click, EXIT
// (nothing written).
void BM_ScheduleClick(benchmark::State& state) {
  Screen screen;
  for (auto _ : state) {
    screen.Click(200, 93);  // AFC row 1
    screen.Click(260, 410);
    entry::EnterSchedule("21");
    gfx::clearviewport();
  }
}
BENCHMARK(BM_ScheduleClick)->Unit(benchmark::kMillisecond);

// The spread list of the season's last week: read, draw, EXIT.
void BM_SpreadListClick(benchmark::State& state) {
  Screen screen;
  for (auto _ : state) {
    screen.Click(320, 420);
    entry::EnterSpreads(season::SeasonWeekCode(kWeeks));
  }
}
BENCHMARK(BM_SpreadListClick)->Unit(benchmark::kMillisecond);

// One score edit: the list, ENTER on row 15, Enter at both boxes (the record is written back),
// the list again, EXIT.
void BM_ScoreEdit(benchmark::State& state) {
  Screen screen;
  for (auto _ : state) {
    screen.Click(380, 20 * 15 + 24 + 17 + 10);
    screen.scope.machine().QueueKey(13);
    screen.scope.machine().QueueKey(13);
    screen.Click(320, 420);
    entry::EnterScores(season::SeasonWeekCode(kWeeks));
  }
}
BENCHMARK(BM_ScoreEdit)->Unit(benchmark::kMillisecond);

// The statistics chooser: 30 flags read, draw, EXIT.
void BM_StatsChooserClick(benchmark::State& state) {
  Screen screen;
  for (auto _ : state) {
    screen.Click(260, 410);
    benchmark::DoNotOptimize(entry::ChooseTeamForStats());
  }
}
BENCHMARK(BM_StatsChooserClick)->Unit(benchmark::kMillisecond);

// The statistics editor: 25 rows accepted with Enter, then NO.
void BM_StatsEditor(benchmark::State& state) {
  Screen screen;
  for (auto _ : state) {
    for (int row = 0; row < 25; ++row) screen.scope.machine().QueueKey(13);
    screen.Click(350, 200);
    entry::EditTeamStats("12");
  }
}
BENCHMARK(BM_StatsEditor)->Unit(benchmark::kMillisecond);

}  // namespace
