// gvn_135 killed (SIGKILL) at many points of a scripted season, in a child process through
// gvn-drive: after each kill every table opens with python3-dbf and with the engine, and the
// games and picks on disk are the first ones of the whole run, in order, none doubled and none
// missing between them.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "season/codes.h"
#include "season/records.h"
#include "storage/dbf_table.h"
#include "tests/season/season_script.h"
#include "tests/support/files.h"
#include "tests/support/run_command.h"
#include "tests/support/season_directory.h"

namespace {

namespace fs = std::filesystem;

// A game or a pick as the test compares them: its week and teams, and the rest of its record.
struct Row {
  std::string key, rest;
  bool operator==(const Row&) const = default;
};
std::vector<Row> Games() {
  std::vector<Row> rows;
  for (const char* week : {"01", "02"})
    for (const season::Game& g : season::ReadWeekGames(week))
      rows.push_back({g.week + g.home + g.visitor, g.favorite + g.spread + g.over_under + g.home_score + g.visitor_score});
  return rows;
}
std::vector<Row> Picks() {
  std::vector<Row> rows;
  for (const season::Pick& p : season::ReadPicks(season::kCompPicksFile))
    rows.push_back({p.week + p.home + p.visitor, p.ats_pick + p.ats_star + p.total_pick + p.total_star});
  return rows;
}

// The rows on disk after a kill: the first ones of the finished run's rows, in order; the last
// of them may still lack what a later screen of the run adds to it (a spread, a score).
void ExpectAPrefix(const std::vector<Row>& after_kill, const std::vector<Row>& finished, const char* what) {
  ASSERT_LE(after_kill.size(), finished.size()) << what;
  for (size_t i = 0; i < after_kill.size(); ++i) EXPECT_EQ(after_kill[i].key, finished[i].key) << what << " " << i;
}

using KillLoop = gvn_test::SeasonDirectory;

TEST_F(KillLoop, AKilledProgramLeavesEveryTableWholeAndNothingDoubled) {
  const fs::path data = fs::path(GVN_SHARED_DATA_DIR) / "spreadspoke_scores.csv";
  if (!fs::exists(data)) GTEST_SKIP() << "the data file " << data << " is not there";
  const fs::path& base = dir_;
  const fs::path fresh = base / "fresh";
  fs::create_directories(fresh);
  gvn_test::CopyShippedFiles(fresh);

  // Two weeks: schedule, spreads, a member's picks, statistics, the computer's picks, scores.
  const season_test::SeasonGames season =
      season_test::LoadRegularSeason(data.string(), (fresh / "football.dat").string(), 1996);
  ASSERT_GE(season.size(), 2u);
  season_test::OperatorScript script;
  script.AddUser("ANN SMITH");
  for (int week : {1, 2}) {
    const auto& games = season.at(week);
    script.Schedule(week, games);
    script.Spreads(week, games);
    script.MakePicks(1, week, {{1, true, "1", true, "0"}, {2, false, "3", false, "2"}, {3, true, "0", false, "4"}});
    std::array<season_test::TeamStatistics, 31> statistics{};
    for (int code = 1; code <= 30; ++code) statistics[code] = season_test::StatisticsBefore(season, week, code);
    script.Statistics(statistics);
    script.ComputerPicks(week);
    script.Scores(week, games);
  }
  script.Quit();
  gvn_test::WriteFile(base / "season.script", script.text());

  auto drive = [&](const fs::path& dir) {
    return std::string(GVN_BIN_DIR) + "/gvn-drive --dir " + dir.string() + " gvn_135 " +
           (base / "season.script").string();
  };
  auto copy_of_fresh = [&](const fs::path& dir) {
    fs::remove_all(dir);
    fs::copy(fresh, dir);
  };

  // The whole run, once, for its final tables and its length.
  const fs::path whole = base / "whole";
  copy_of_fresh(whole);
  const auto start = std::chrono::steady_clock::now();
  ASSERT_EQ(gvn_test::RunCommand(drive(whole) + " >/dev/null 2>&1").status, 0);
  const auto length = std::chrono::steady_clock::now() - start;
  const fs::path previous = fs::current_path();
  fs::current_path(whole);
  const std::vector<Row> all_games = Games(), all_picks = Picks();
  fs::current_path(previous);
  ASSERT_FALSE(all_games.empty());

  // Under the sanitizers a run is some fifty times slower: fewer points spread over it.
#ifdef GVN_TEST_SANITIZED
  constexpr int kKills = 12;
#else
  constexpr int kKills = 40;
#endif
  // The kill points follow the quickest run seen: one slow measured run (a busy machine) would
  // otherwise put most of them after the end of every later run.
  auto run_length = length;
  int killed = 0;
  for (int point = 1; point <= kKills; ++point) {
    SCOPED_TRACE("killed at " + std::to_string(point) + "/" + std::to_string(kKills) + " of the run");
    const fs::path dir = base / "killed";
    copy_of_fresh(dir);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      const int null = open("/dev/null", O_WRONLY);
      dup2(null, 1);
      dup2(null, 2);
      const std::string program = std::string(GVN_BIN_DIR) + "/gvn-drive";
      const std::string script_path = (base / "season.script").string();
      execl(program.c_str(), "gvn-drive", "--dir", dir.c_str(), "gvn_135", script_path.c_str(),
            static_cast<char*>(nullptr));
      _exit(127);
    }
    const auto started = std::chrono::steady_clock::now();
    const auto kill_at = started + run_length * point / kKills;
    int status = 0;
    pid_t ended = 0;
    while (ended == 0 && std::chrono::steady_clock::now() < kill_at) {
      std::this_thread::sleep_for(std::chrono::microseconds(500));
      ended = waitpid(child, &status, WNOHANG);
    }
    ASSERT_GE(ended, 0);
    if (ended == 0) {
      ::kill(child, SIGKILL);
      waitpid(child, &status, 0);
    } else {
      run_length = std::min(run_length, std::chrono::steady_clock::now() - started);
    }
    if (WIFSIGNALED(status)) ++killed;

    // A kill before start-up made the season tables leaves them missing, never half made.
    if (!fs::exists(dir / season::kScheduleFile) || !fs::exists(dir / season::kCompPicksFile)) {
      continue;
    }
    const std::string out = (dir / "python.out").string();
    // Every table of the season directory, the member's pick table among them.
    const int python = gvn_test::RunCommand(
        "cd " + dir.string() + " && /usr/bin/python3 -c \"import dbf, glob\n"
        "for name in sorted(glob.glob('*.dbf')):\n"
        "    t = dbf.Table(name)\n    t.open()\n    print(name, len(t))\n    t.close()\" >" + out + " 2>&1").status;
    const std::string said = gvn_test::ReadFile(out);
    EXPECT_EQ(python, 0) << said;
    fs::current_path(dir);
    const std::vector<Row> games = Games(), picks = Picks();
    for (const auto& entry : fs::directory_iterator(dir)) {
      if (entry.path().extension() != ".dbf") continue;
      storage::DbfTable opened = storage::Open(entry.path().filename().string());
      EXPECT_EQ(opened.TakeError(), 0) << entry.path();
      opened.Close();
    }
    fs::current_path(previous);
    ExpectAPrefix(games, all_games, "games");
    ExpectAPrefix(picks, all_picks, "picks");
  }
  EXPECT_GT(killed, kKills / 4) << "the kills came too late to hit the run";
  RecordProperty("kill_points", kKills);
}

}  // namespace
