// bonus's search over the whole shipped table, done as the program does it (every record read
// through the engine, every match appended to search.tmp, the year line drawn headless), and the
// history importer on the whole CSV. Shapelib reads, or writes, the same table beside each; the
// counters carry the ratio to shapelib's time.
#include <benchmark/benchmark.h>
#include <shapefil.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "bonus/search.h"
#include "bonus/search_table.h"
#include "platform/gfx.h"
#include "platform/headless.h"
#include "tools/gvn-history/history_import.h"
#include "ui/toolkit.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

double SecondsSince(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

// The scratch directory, made current at start-up with the shipped table in it; removed at exit.
struct ScratchDirectory {
  ScratchDirectory() : path(fs::temp_directory_path() / ("gvn_bonus_bench_" + std::to_string(getpid()))) {
    fs::create_directories(path);
    fs::copy_file(fs::path(GVN_SHARE_DIR) / bonus::kSearchTable, path / bonus::kSearchTable);
    fs::create_directories(path / "league-32");
    fs::copy_file(fs::path(GVN_SHARE_DIR) / "league-32" / bonus::kSearchTable, path / "league-32" / bonus::kSearchTable);
    fs::current_path(path);
  }
  ~ScratchDirectory() {
    std::error_code ignored;
    fs::current_path(fs::temp_directory_path(), ignored);
    fs::remove_all(path, ignored);
  }
  fs::path path;
};
ScratchDirectory scratch;

// The Redskins at home against the Cowboys: the pair with the most meetings.
constexpr const char* kHome = "30";
constexpr const char* kVisitor = "20";

double EngineSearchSeconds(const char* home = kHome, const char* visitor = kVisitor) {
  const auto start = Clock::now();
  bonus::WorkFile work;
  bonus::FindMeetings(home, visitor, work);
  benchmark::DoNotOptimize(work.ReadLines());
  work.Erase();
  return SecondsSince(start);
}

// The same reads with shapelib: three fields of every record, all eight of a match.
double ShapelibSearchSeconds(const char* home = kHome, const char* visitor = kVisitor) {
  const auto start = Clock::now();
  DBFHandle dbf = DBFOpen(bonus::kSearchTable, "rb");
  const int fields = DBFGetFieldCount(dbf);
  std::string lines;
  for (int r = 0; r < DBFGetRecordCount(dbf); ++r) {
    benchmark::DoNotOptimize(std::string(DBFReadStringAttribute(dbf, r, bonus::kYearField)));
    if (std::string(DBFReadStringAttribute(dbf, r, bonus::kHomeField)) == home &&
        std::string(DBFReadStringAttribute(dbf, r, bonus::kVisitorField)) == visitor) {
      for (int f = 0; f < fields; ++f) lines += DBFReadStringAttribute(dbf, r, f);
    }
  }
  DBFClose(dbf);
  benchmark::DoNotOptimize(lines);
  return SecondsSince(start);
}

void BM_SearchWholeTable(benchmark::State& state) {
  platform::HeadlessScope screen;
  ui::StartGraphics();
  double engine = 0, shapelib = 0;
  for (auto _ : state) {
    const double seconds = EngineSearchSeconds();
    state.SetIterationTime(seconds);
    engine += seconds;
    shapelib += ShapelibSearchSeconds();
  }
  state.counters["ratio_to_shapelib"] = engine / shapelib;
}
BENCHMARK(BM_SearchWholeTable)->UseManualTime()->Unit(benchmark::kMillisecond);

// The same over the 32 franchises' history of 1966-2024 (59 seasons), the Browns at home to the
// Steelers.
void BM_SearchWholeTable32(benchmark::State& state) {
  platform::HeadlessScope screen;
  ui::StartGraphics();
  fs::current_path(scratch.path / "league-32");
  double engine = 0, shapelib = 0;
  for (auto _ : state) {
    const double seconds = EngineSearchSeconds("04", "15");
    state.SetIterationTime(seconds);
    engine += seconds;
    shapelib += ShapelibSearchSeconds("04", "15");
  }
  fs::current_path(scratch.path);
  state.counters["ratio_to_shapelib"] = engine / shapelib;
}
BENCHMARK(BM_SearchWholeTable32)->UseManualTime()->Unit(benchmark::kMillisecond);

const std::string& CsvText() {
  static const std::string text = [] {
    std::ifstream in(GVN_SHARED_DATA_DIR "/spreadspoke_scores.csv", std::ios::binary);
    std::ostringstream buffer;
    buffer << in.rdbuf();
    return buffer.str();
  }();
  return text;
}

double EngineImportSeconds() {
  const auto start = Clock::now();
  const history::PastGames past = history::ReadPastGames(CsvText());
  history::WriteSearchTable("import.dbf", past.games);
  return SecondsSince(start);
}

// Shapelib writing the same games into a table of the same fields, from games read beforehand.
double ShapelibWriteSeconds(const std::vector<history::PastGame>& games) {
  const auto start = Clock::now();
  DBFHandle dbf = DBFCreate("shapelib.dbf");
  for (const bonus::SearchField& field : bonus::kSearchFields) {
    DBFAddField(dbf, field.name, field.type == 'N' ? FTDouble : FTString, field.length, field.decimals);
  }
  for (int r = 0; r < static_cast<int>(games.size()); ++r) {
    const history::PastGame& g = games[static_cast<std::size_t>(r)];
    char week[16];
    std::snprintf(week, sizeof week, "%02d", g.week);
    char home[16], visitor[16];
    std::snprintf(home, sizeof home, "%02d", g.home);
    std::snprintf(visitor, sizeof visitor, "%02d", g.visitor);
    DBFWriteStringAttribute(dbf, r, 0, std::to_string(g.season).c_str());
    DBFWriteStringAttribute(dbf, r, 1, week);
    DBFWriteStringAttribute(dbf, r, 2, home);
    DBFWriteStringAttribute(dbf, r, 3, visitor);
    DBFWriteDoubleAttribute(dbf, r, 4, g.home_score);
    DBFWriteDoubleAttribute(dbf, r, 5, g.visitor_score);
    DBFWriteDoubleAttribute(dbf, r, 6, g.home_spread);
    DBFWriteDoubleAttribute(dbf, r, 7, g.visitor_spread);
  }
  DBFClose(dbf);
  return SecondsSince(start);
}

void BM_ImportWholeCsv(benchmark::State& state) {
  if (CsvText().empty()) {
    state.SkipWithError("the game data is not there");
    return;
  }
  const std::vector<history::PastGame> games = history::ReadPastGames(CsvText()).games;
  double engine = 0, shapelib = 0;
  for (auto _ : state) {
    const double seconds = EngineImportSeconds();
    state.SetIterationTime(seconds);
    engine += seconds;
    shapelib += ShapelibWriteSeconds(games);
  }
  state.counters["games"] = static_cast<double>(games.size());
  state.counters["ratio_to_shapelib_writing"] = engine / shapelib;
}
BENCHMARK(BM_ImportWholeCsv)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
