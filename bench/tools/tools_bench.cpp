// The companion tools on a whole real season, as the operator waits for them: gvn-import taking
// every week of 1996 with its scores (about 250 games, one run a week as the command runs), beside
// what every run of it reads in any case, the whole game data file, and beside the same games
// appended one by one as the schedule screen stores them; and gvn-report's page of the season's
// last week with 29 members who picked every game, beside the reading of the tables it scores,
// and its scoring alone, each pick's game searched for in the season beside the index of its weeks.
//
// Each run puts its changed copy of schedule.dbf in place by a rename; on ext4 a rename over a
// file starts the writing of the new one to disk, so the real time of the import holds a wait for
// the disk that its CPU time does not (on tmpfs the two are the same).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "season/codes.h"
#include "season/records.h"
#include "season/scoring.h"
#include "season/tables.h"
#include "season/users.h"
#include "tests/support/season_directory.h"
#include "tools/gamedata/game_data.h"
#include "tools/gvn-import/import_command.h"
#include "tools/gvn-report/pool_report.h"
#include "tools/gvn-report/report_page.h"

namespace {

namespace fs = std::filesystem;

const std::string kScoresFile = std::string(GVN_SHARED_DATA_DIR) + "/spreadspoke_scores.csv";
constexpr int kSeason = 1996;
constexpr int kSeasonWeeks = 21;  // 17 regular weeks and the four playoff rounds

// A season directory as gvn_135 leaves it after its first start; removed at exit.
struct SeasonDirectory {
  SeasonDirectory() {
    dir = fs::temp_directory_path() / ("gvn_tools_bench_" + std::to_string(getpid()));
    fs::create_directories(dir);
    gvn_test::CopyShippedFiles(dir);
    fs::current_path(dir);
    season::CreateSeasonTable(season::kCompPicksFile, season::kPickFields);
    season::CreateUserList();
    EmptySchedule();
    ready = fs::exists(kScoresFile);
  }
  ~SeasonDirectory() {
    std::error_code ignored;
    fs::current_path(fs::temp_directory_path(), ignored);
    fs::remove_all(dir, ignored);
  }
  static void EmptySchedule() { season::CreateSeasonTable(season::kScheduleFile, season::kScheduleFields); }
  fs::path dir;
  bool ready = false;
};

SeasonDirectory& Directory() {
  static SeasonDirectory directory;
  return directory;
}

std::vector<season::Game> SeasonGames() {
  std::vector<season::Game> games;
  for (int week = 1; week <= kSeasonWeeks; ++week)
    for (const season::Game& game : season::ReadWeekGames(season::SeasonWeekCode(week))) games.push_back(game);
  return games;
}

int ImportWeek(int week, std::ostream& sink, int season = kSeason) {
  gvn_import::Command command;
  command.csv = kScoresFile;
  command.season = season;
  command.week = week;
  command.scores = true;
  return gvn_import::RunImport(command, sink, sink);
}

// Every week of a season imported into the current directory's empty schedule, one run a week.
void ImportSeason(benchmark::State& state, int season, int weeks) {
  std::ostringstream sink;
  for (auto _ : state) {
    state.PauseTiming();
    SeasonDirectory::EmptySchedule();
    sink.str("");
    state.ResumeTiming();
    for (int week = 1; week <= weeks; ++week)
      if (ImportWeek(week, sink, season) != gvn_import::kImported) return state.SkipWithError(sink.str().c_str());
  }
  size_t games = 0;
  for (int week = 1; week <= weeks; ++week) games += season::ReadWeekGames(season::SeasonWeekCode(week)).size();
  state.counters["games"] = static_cast<double>(games);
}

void BM_ImportWholeSeason(benchmark::State& state) {
  if (!Directory().ready) return state.SkipWithError("the game data file is not there");
  ImportSeason(state, kSeason, kSeasonWeeks);
}
BENCHMARK(BM_ImportWholeSeason)->Unit(benchmark::kMillisecond);

// The whole 2024 season (18 weeks of up to 16 games and the four playoff rounds, 285 games) into
// a 32-team season directory, one run a week.
void BM_ImportWholeSeason2024(benchmark::State& state) {
  if (!Directory().ready) return state.SkipWithError("the game data file is not there");
  const fs::path dir = Directory().dir / "league-32";
  fs::create_directories(dir);
  gvn_test::CopyLeague32Files(dir);
  fs::current_path(dir);
  ImportSeason(state, 2024, 22);  // 18 weeks and the four playoff rounds
  fs::current_path(Directory().dir);
}
BENCHMARK(BM_ImportWholeSeason2024)->Unit(benchmark::kMillisecond);

// Reference: what each of the season's runs does before it looks at a table, reading the whole
// data file and keeping the season's lines; the whole season is 21 of these.
void BM_ReadGameDataFile(benchmark::State& state) {
  if (!Directory().ready) return state.SkipWithError("the game data file is not there");
  for (auto _ : state) {
    std::ifstream in(kScoresFile, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    benchmark::DoNotOptimize(gamedata::ReadGameLines(text.str(), kSeason).lines.size());
  }
}
BENCHMARK(BM_ReadGameDataFile)->Unit(benchmark::kMillisecond);

// Reference: the season's games appended one by one, as the schedule screen stores each game.
void BM_AppendSeasonGamesOneByOne(benchmark::State& state) {
  if (!Directory().ready) return state.SkipWithError("the game data file is not there");
  std::ostringstream sink;
  SeasonDirectory::EmptySchedule();
  for (int week = 1; week <= kSeasonWeeks; ++week) ImportWeek(week, sink);
  const std::vector<season::Game> games = SeasonGames();
  for (auto _ : state) {
    state.PauseTiming();
    SeasonDirectory::EmptySchedule();
    state.ResumeTiming();
    for (const season::Game& game : games) season::AppendGame(game);
  }
  state.counters["games"] = static_cast<double>(games.size());
}
BENCHMARK(BM_AppendSeasonGamesOneByOne)->Unit(benchmark::kMillisecond);

// --- gvn-report ----------------------------------------------------------------------------

constexpr int kMembers = 29;
const std::string kReportWeek = "17";

// The whole season imported, the computer's picks and 29 members' picks of every game (each
// member by a rule of its own), made once in a directory of its own.
struct PoolSeason {
  PoolSeason() {
    if (!Directory().ready) return;
    dir = Directory().dir / "pool";
    fs::create_directories(dir);
    gvn_test::CopyShippedFiles(dir);
    fs::current_path(dir);
    season::CreateSeasonTable(season::kScheduleFile, season::kScheduleFields);
    season::CreateSeasonTable(season::kCompPicksFile, season::kPickFields);
    std::ostringstream sink;
    for (int week = 1; week <= kSeasonWeeks; ++week) ImportWeek(week, sink);
    const std::vector<season::Game> games = SeasonGames();
    std::vector<season::User> users;
    for (int member = 0; member <= kMembers; ++member) {
      std::vector<season::Pick> picks;
      for (size_t g = 0; g < games.size(); ++g) {
        const season::Game& game = games[g];
        const size_t rule = g + static_cast<size_t>(member);
        picks.push_back({game.week, game.home, game.visitor, game.favorite, game.spread, game.over_under,
                         rule % 2 ? game.home : game.visitor, std::to_string(rule % 5),
                         rule % 3 ? season::kPickOver : season::kPickUnder, std::to_string((rule / 2) % 5)});
      }
      if (member == 0) {
        season::AppendPicks(season::kCompPicksFile, picks);
        continue;
      }
      std::string key(season::kFileKeyLength, 'A');
      key[7] = static_cast<char>('A' + member % 25);
      key[6] = static_cast<char>('A' + member / 25);
      season::CreatePickTable(key);
      season::AppendPicks(season::PickTableName(key), picks);
      users.push_back({key, "MEMBER NUMBER" + std::to_string(member)});
    }
    season::WriteUsers(users);
    fs::current_path(Directory().dir);
    ready = true;
  }
  fs::path dir;
  bool ready = false;
};

PoolSeason& Pool() {
  static PoolSeason pool;
  return pool;
}

void BM_ReportOfAFullSeason(benchmark::State& state) {
  if (!Pool().ready) return state.SkipWithError("the game data file is not there");
  fs::current_path(Pool().dir);
  size_t bytes = 0;
  for (auto _ : state) {
    const std::string page = gvn_report::ReportPage(gvn_report::ReadPoolReport(kReportWeek));
    bytes = page.size();
    benchmark::DoNotOptimize(page.data());
  }
  state.counters["page_kB"] = static_cast<double>(bytes) / 1024;
  fs::current_path(Directory().dir);
}
BENCHMARK(BM_ReportOfAFullSeason)->Unit(benchmark::kMillisecond);

// Reference: reading the schedule and the 30 pick tables the page scores, and nothing else.
void BM_ReadThePoolsTables(benchmark::State& state) {
  if (!Pool().ready) return state.SkipWithError("the game data file is not there");
  fs::current_path(Pool().dir);
  for (auto _ : state) {
    size_t picks = season::ReadGames().size() + season::ReadPicks(season::kCompPicksFile).size();
    for (const season::User& user : season::ReadUsers()) picks += season::ReadPicks(season::PickTableName(user.file_key)).size();
    benchmark::DoNotOptimize(picks);
  }
  fs::current_path(Directory().dir);
}
BENCHMARK(BM_ReadThePoolsTables)->Unit(benchmark::kMillisecond);

// The page's scoring alone, the 30 tables read beforehand: the week and the season of every
// table, each pick's game searched for among all the season's games, beside the index of the
// season's weeks that the page scores against.
struct PoolTables {
  std::vector<season::Game> games;
  std::vector<std::vector<season::Pick>> tables;
  PoolTables() {
    fs::current_path(Pool().dir);
    games = season::ReadGames();
    tables.push_back(season::ReadPicks(season::kCompPicksFile));
    for (const season::User& user : season::ReadUsers())
      tables.push_back(season::ReadPicks(season::PickTableName(user.file_key)));
    fs::current_path(Directory().dir);
  }
};

void BM_ReportScoringSearchPerPickReference(benchmark::State& state) {
  if (!Pool().ready) return state.SkipWithError("the game data file is not there");
  const PoolTables pool;
  for (auto _ : state) {
    for (const std::vector<season::Pick>& picks : pool.tables) {
      season::Tally week, total;
      for (const season::Pick& pick : picks) {
        const std::optional<int> number = season::SeasonWeekOf(pick);
        if (pick.week == kReportWeek)
          week.Add(season::ScorePick(pick, season::FindGameOfPick(pool.games, kReportWeek, pick)));
        if (number)
          total.Add(season::ScorePick(pick, season::FindGameOfPick(pool.games, season::SeasonWeekCode(*number), pick)));
      }
      benchmark::DoNotOptimize(week);
      benchmark::DoNotOptimize(total);
    }
  }
}
BENCHMARK(BM_ReportScoringSearchPerPickReference)->Unit(benchmark::kMillisecond);

void BM_ReportScoringByWeek(benchmark::State& state) {
  if (!Pool().ready) return state.SkipWithError("the game data file is not there");
  const PoolTables pool;
  for (auto _ : state) {
    const season::GamesByWeek games(pool.games);
    for (const std::vector<season::Pick>& picks : pool.tables) {
      benchmark::DoNotOptimize(season::ScoreWeek(picks, kReportWeek, games));
      benchmark::DoNotOptimize(season::ScoreSeason(picks, games));
    }
  }
}
BENCHMARK(BM_ReportScoringByWeek)->Unit(benchmark::kMillisecond);

}  // namespace
