// A 100,000-record table of the schedule's layout: a full scan reading three fields of every
// record, a pack with every second record deleted, and the appends that build such a table.
// Shapelib reads the same file beside the engine; the scan carries its ratio to shapelib's time.
#include <benchmark/benchmark.h>
#include <shapefil.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "season/tables.h"
#include "storage/dbf_table.h"

namespace {

constexpr int32_t kRecords = 100000;
// The three fields the scan reads: the first three of the schedule (week, home, visitor).
const char* ScannedField(size_t i) { return season::kScheduleFields[i].name; }

// The scratch directory, made at start-up and removed at exit.
struct ScratchDirectory {
  ScratchDirectory()
      : path((std::filesystem::temp_directory_path() / ("gvn_storage_bench_" + std::to_string(getpid()))).string()) {
    std::filesystem::create_directories(path);
  }
  ~ScratchDirectory() { std::filesystem::remove_all(path); }
  std::string path;
};
ScratchDirectory scratch;

const std::string& Directory() { return scratch.path; }

// A table of the schedule's layout with the given number of records, every second one deleted:
// the schedule's 25 fields as the season files define them.
void BuildSchedule(const std::string& file, int32_t records) {
  season::CreateSeasonTable(file, season::kScheduleFields);
  DbfTable table = Open(file);
  for (int32_t r = 0; r < records; ++r) {
    table.BlankBuffer();
    table.PutText(1, std::to_string(r % 17 + 10));
    table.PutText(2, std::to_string(r % 30 + 10));
    table.PutText(3, std::to_string((r + 7) % 30 + 10));
    table.PutText(5, "03.5");
    if (r % 2 == 1) table.MarkDeleted();
    table.AppendRecord();
  }
  table.Close();
}

// Builds the scanned table once.
const std::string& ScheduleFile() {
  static const std::string name = [] {
    const std::string file = Directory() + "/schedule.dbf";
    BuildSchedule(file, kRecords);
    return file;
  }();
  return name;
}

double ShapelibScanSeconds() {
  const auto start = std::chrono::steady_clock::now();
  DBFHandle dbf = DBFOpen(ScheduleFile().c_str(), "rb");
  const int week = DBFGetFieldIndex(dbf, ScannedField(0));
  const int home = DBFGetFieldIndex(dbf, ScannedField(1));
  const int visitor = DBFGetFieldIndex(dbf, ScannedField(2));
  const int count = DBFGetRecordCount(dbf);
  size_t total = 0;
  for (int r = 0; r < count; ++r) {
    total += std::string(DBFReadStringAttribute(dbf, r, week)).size();
    total += std::string(DBFReadStringAttribute(dbf, r, home)).size();
    total += std::string(DBFReadStringAttribute(dbf, r, visitor)).size();
  }
  DBFClose(dbf);
  benchmark::DoNotOptimize(total);
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

double EngineScanSeconds() {
  const auto start = std::chrono::steady_clock::now();
  DbfTable table = Open(ScheduleFile());
  size_t total = 0;
  for (int32_t r = 1; r <= table.RecordCount(); ++r) {
    table.GoToRecord(r);
    total += table.GetFieldByName(ScannedField(0)).size();
    total += table.GetFieldByName(ScannedField(1)).size();
    total += table.GetFieldByName(ScannedField(2)).size();
  }
  table.Close();
  benchmark::DoNotOptimize(total);
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_ScanEngine(benchmark::State& state) {
  ScheduleFile();  // built before timing starts
  double engine = 0, shapelib = 0;
  for (auto _ : state) {
    const double seconds = EngineScanSeconds();
    state.SetIterationTime(seconds);
    engine += seconds;
    shapelib += ShapelibScanSeconds();
  }
  state.counters["ratio_to_shapelib"] = engine / shapelib;
}
BENCHMARK(BM_ScanEngine)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_ScanShapelib(benchmark::State& state) {
  ScheduleFile();
  for (auto _ : state) state.SetIterationTime(ShapelibScanSeconds());
}
BENCHMARK(BM_ScanShapelib)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_PackEveryOtherDeleted(benchmark::State& state) {
  const std::string work = Directory() + "/pack.dbf";
  ScheduleFile();
  for (auto _ : state) {
    state.PauseTiming();
    std::filesystem::copy_file(ScheduleFile(), work, std::filesystem::copy_options::overwrite_existing);
    state.ResumeTiming();
    DbfTable table = Open(work);
    table.Pack();
    table.Close();
  }
}
BENCHMARK(BM_PackEveryOtherDeleted)->Unit(benchmark::kMillisecond);

// The write path: a new table filled by AppendRecord, two writes a record.
void BM_AppendRecords(benchmark::State& state) {
  const std::string work = Directory() + "/append.dbf";
  for (auto _ : state) BuildSchedule(work, kRecords / 5);
  state.SetItemsProcessed(state.iterations() * (kRecords / 5));
}
BENCHMARK(BM_AppendRecords)->Unit(benchmark::kMillisecond);

}  // namespace
