// The results screens on a whole real season: the 1996 regular season (every game, its final
// score and its lines) in schedule.dbf, one computer pick per game in comp_pks.dbf and the same
// season copied into the pick tables of 29 members.
//
// Each screen, drawn headless and ended by a click, is measured beside the reading that the
// screens were first described with: for each of the 30 weeks the whole pick table read again,
// and for every pick of the week schedule.dbf opened and searched from its first record
// (FindGame). The screens read each table once instead. Then the scoring alone, each pick's
// game searched for in the season beside the index of its weeks.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "platform/gfx.h"
#include "platform/headless.h"
#include "pool/user_results.h"
#include "screens/season_results.h"
#include "season/codes.h"
#include "season/records.h"
#include "season/scoring.h"
#include "season/tables.h"
#include "season/users.h"
#include "tests/support/csv_reader.h"
#include "tests/support/season_directory.h"
#include "ui/toolkit.h"

namespace {

constexpr const char* kScoresFile = GVN_SHARED_DATA_DIR "/spreadspoke_scores.csv";
constexpr int kMembers = 29;
constexpr const char* kTableWeek = "09";  // the week of the all-members table

std::string MemberKey(int member) {
  std::string key(season::kFileKeyLength, 'A');
  key[6] = static_cast<char>('A' + member / 25);  // file keys are letters A to Y
  key[7] = static_cast<char>('A' + member % 25);
  return key;
}

// A season directory holding the 1996 season and its picks; empty when the data is not there.
class RealSeason {
 public:
  RealSeason() : previous_(std::filesystem::current_path()) {
    const auto rows = gvn_test::ReadCsvFile(kScoresFile);
    if (!rows) return;
    std::set<std::string> teams;
    std::vector<const gvn_test::CsvRecord*> season_rows;
    for (const auto& row : *rows) {
      if (row.at("schedule_season") != "1996" || row.at("schedule_playoff") != "FALSE") continue;
      season_rows.push_back(&row);
      teams.insert(row.at("team_home"));
      teams.insert(row.at("team_away"));
    }
    if (teams.size() != season::kTeamCount) return;
    auto code = [&](const std::string& team) {
      return season::TwoDigitCode(static_cast<int>(std::distance(teams.begin(), teams.find(team))) + 1);
    };

    // A folder of this run's own: other runs of the benchmark may be going on beside it.
    path_ = std::filesystem::temp_directory_path() / ("gvn-results-bench-" + std::to_string(getpid()));
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
    std::filesystem::current_path(path_);
    gvn_test::CopyShippedFiles(path_);
    season::CreateSeasonTable(season::kScheduleFile, season::kScheduleFields);
    std::vector<season::Pick> picks;
    for (const gvn_test::CsvRecord* row : season_rows) {
      season::Game game = season::NewGame(season::SeasonWeekCode(std::stoi(row->at("schedule_week"))),
                                          code(row->at("team_home")), code(row->at("team_away")));
      game.spread = season::SpreadText(std::fabs(season::DecimalValue(row->at("spread_favorite"))));
      game.over_under = season::SpreadText(season::DecimalValue(row->at("over_under_line")));
      game.home_score = season::TwoDigitCode(season::WholeValue(row->at("score_home")));
      game.visitor_score = season::TwoDigitCode(season::WholeValue(row->at("score_away")));
      season::AppendGame(game);
      const size_t n = picks.size();
      picks.push_back({game.week, game.home, game.visitor, game.favorite, game.spread,
                       game.over_under, n % 2 ? game.home : game.visitor, std::to_string(n % 5),
                       n % 3 ? season::kPickOver : season::kPickUnder, std::to_string(n % 6)});
    }
    games_ = season_rows.size();
    WriteTable(season::kCompPicksFile, picks);
    std::vector<season::User> users;
    for (int member = 0; member < kMembers; ++member) {
      users.push_back({MemberKey(member), "MEMBER NUMBER" + std::to_string(member + 1)});
      WriteTable(season::PickTableName(users.back().file_key), picks);
    }
    season::WriteUsers(users);
  }
  ~RealSeason() {
    std::error_code ignored;
    std::filesystem::current_path(previous_, ignored);
    if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
  }
  bool ready() const { return games_ > 0; }
  size_t games() const { return games_; }

 private:
  static void WriteTable(const std::string& file_name, const std::vector<season::Pick>& picks) {
    season::CreateSeasonTable(file_name, season::kPickFields);
    for (int week = 1; week <= season::kSeasonWeeks; ++week) {
      std::vector<season::Pick> of_week;
      std::copy_if(picks.begin(), picks.end(), std::back_inserter(of_week),
                   [&](const season::Pick& p) { return p.week == season::SeasonWeekCode(week); });
      if (!of_week.empty()) season::ReplaceWeekPicks(file_name, season::SeasonWeekCode(week), of_week);
    }
  }

  std::filesystem::path previous_, path_;
  size_t games_ = 0;
};

void StartScreen() {
  ui::StartGraphics();
  gfx::setviewport(0, 17, 639, 479, 1);
  ui::MouseReset();
}

void Click(platform::HeadlessMachine& machine, int x, int y) {
  machine.QueueMove(x, y);
  machine.QueueClick(x, y);
}

// The reading as first described: the pick table walked once per week, the schedule opened and
// searched for every pick.
season::Tally ScoreEveryWeekWithALookupPerPick(const std::string& table) {
  season::Tally totals;
  for (int week = 1; week <= season::kSeasonWeeks; ++week) {
    for (const season::Pick& pick : season::ReadPicks(table)) {
      if (season::SeasonWeekOf(pick) != week) continue;
      const std::optional<season::Game> game =
          season::FindGame(season::SeasonWeekCode(week), pick.home, pick.visitor);
      totals.Add(season::ScorePick(pick, game ? &*game : nullptr));
    }
  }
  return totals;
}

void BM_SeasonResultsScreen(benchmark::State& state) {
  RealSeason season;
  if (!season.ready()) return state.SkipWithError("no 1996 season in the shared data");
  platform::HeadlessScope scope;
  StartScreen();
  for (auto _ : state) {
    Click(scope.machine(), 300, 300);
    screens::ShowSeasonResults("comp");
  }
  state.counters["games"] = static_cast<double>(season.games());
}
BENCHMARK(BM_SeasonResultsScreen)->Unit(benchmark::kMillisecond);

void BM_SeasonReadingPerPickReference(benchmark::State& state) {
  RealSeason season;
  if (!season.ready()) return state.SkipWithError("no 1996 season in the shared data");
  for (auto _ : state) benchmark::DoNotOptimize(ScoreEveryWeekWithALookupPerPick(season::kCompPicksFile));
}
BENCHMARK(BM_SeasonReadingPerPickReference)->Unit(benchmark::kMillisecond);

void BM_AllMembersWeekScreen(benchmark::State& state) {
  RealSeason season;
  if (!season.ready()) return state.SkipWithError("no 1996 season in the shared data");
  platform::HeadlessScope scope;
  StartScreen();
  for (auto _ : state) {
    Click(scope.machine(), 300, 240);  // View ALL users
    Click(scope.machine(), 300, 250);  // Week 9
    Click(scope.machine(), 300, 300);
    pool::ShowUserResults();
  }
}
BENCHMARK(BM_AllMembersWeekScreen)->Unit(benchmark::kMillisecond);

void BM_AllMembersReadingPerPickReference(benchmark::State& state) {
  RealSeason season;
  if (!season.ready()) return state.SkipWithError("no 1996 season in the shared data");
  for (auto _ : state) {
    for (const season::User& user : season::ReadUsers()) {
      season::Tally tally;
      for (const season::Pick& pick : season::ReadPicks(season::PickTableName(user.file_key), kTableWeek)) {
        const std::optional<season::Game> game = season::FindGame(kTableWeek, pick.home, pick.visitor);
        tally.Add(season::ScorePick(pick, game ? &*game : nullptr));
      }
      benchmark::DoNotOptimize(tally);
    }
  }
}
BENCHMARK(BM_AllMembersReadingPerPickReference)->Unit(benchmark::kMillisecond);

// The scoring alone, the tables read beforehand: each pick's game searched for among all the
// season's games, beside the index of the season's weeks that the screens score against.
struct ReadTables {
  std::vector<season::Game> games = season::ReadGames();
  std::vector<std::vector<season::Pick>> tables;
  ReadTables() {
    for (const season::User& user : season::ReadUsers())
      tables.push_back(season::ReadPicks(season::PickTableName(user.file_key)));
  }
};

season::Tally ScoreSearchingTheSeasonPerPick(const std::vector<season::Pick>& picks,
                                             const std::vector<season::Game>& games,
                                             const std::string& only_week = "") {
  season::Tally tally;
  for (const season::Pick& pick : picks) {
    const std::optional<int> week = season::SeasonWeekOf(pick);
    if (!week || (!only_week.empty() && pick.week != only_week)) continue;
    tally.Add(season::ScorePick(pick, season::FindGameOfPick(games, season::SeasonWeekCode(*week), pick)));
  }
  return tally;
}

void BM_SeasonScoringSearchPerPickReference(benchmark::State& state) {
  RealSeason season;
  if (!season.ready()) return state.SkipWithError("no 1996 season in the shared data");
  const ReadTables read;
  for (auto _ : state) benchmark::DoNotOptimize(ScoreSearchingTheSeasonPerPick(read.tables[0], read.games));
}
BENCHMARK(BM_SeasonScoringSearchPerPickReference)->Unit(benchmark::kMicrosecond);

void BM_SeasonScoringByWeek(benchmark::State& state) {
  RealSeason season;
  if (!season.ready()) return state.SkipWithError("no 1996 season in the shared data");
  const ReadTables read;
  for (auto _ : state) benchmark::DoNotOptimize(season::ScoreSeason(read.tables[0], read.games));
}
BENCHMARK(BM_SeasonScoringByWeek)->Unit(benchmark::kMicrosecond);

void BM_AllMembersScoringSearchPerPickReference(benchmark::State& state) {
  RealSeason season;
  if (!season.ready()) return state.SkipWithError("no 1996 season in the shared data");
  const ReadTables read;
  for (auto _ : state)
    for (const auto& picks : read.tables)
      benchmark::DoNotOptimize(ScoreSearchingTheSeasonPerPick(picks, read.games, kTableWeek));
}
BENCHMARK(BM_AllMembersScoringSearchPerPickReference)->Unit(benchmark::kMicrosecond);

void BM_AllMembersScoringByWeek(benchmark::State& state) {
  RealSeason season;
  if (!season.ready()) return state.SkipWithError("no 1996 season in the shared data");
  const ReadTables read;
  for (auto _ : state) {
    const season::GamesByWeek games(read.games);
    for (const auto& picks : read.tables) benchmark::DoNotOptimize(season::ScoreWeek(picks, kTableWeek, games));
  }
}
BENCHMARK(BM_AllMembersScoringByWeek)->Unit(benchmark::kMicrosecond);

}  // namespace
