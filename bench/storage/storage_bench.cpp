// A 100,000-record table of the schedule's layout, every second record deleted, measured beside
// a reference in the same run:
// - a full scan reading three fields of every record by name, beside shapelib reading the same
//   file, and beside the engine's own scan by field number;
// - a pack, beside a plain C program that reads the records and writes the kept ones over the
//   table with one fwrite;
// - the appends that build such a table.
#include <benchmark/benchmark.h>
#include <shapefil.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "season/tables.h"
#include "storage/dbf_table.h"

namespace {

using storage::DbfTable;

constexpr int32_t kRecords = 100000;
// The three fields the scan reads: the first three of the schedule (week, home, visitor), named
// as the season module names them.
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

double SecondsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// A table of the schedule's layout with the given number of records, every second one deleted:
// the schedule's 25 fields as the season files define them.
void BuildSchedule(const std::string& file, int32_t records) {
  season::CreateSeasonTable(file, season::kScheduleFields);
  storage::DbfTable table = storage::Open(file);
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

// --- Scans -------------------------------------------------------------------------------------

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
  return SecondsSince(start);
}

enum class FieldsBy { Name, Number };

double EngineScanSeconds(FieldsBy by) {
  const auto start = std::chrono::steady_clock::now();
  storage::DbfTable table = storage::Open(ScheduleFile());
  size_t total = 0;
  for (int32_t r = 1; r <= table.RecordCount(); ++r) {
    table.GoToRecord(r);
    if (by == FieldsBy::Name) {
      total += table.GetFieldByName(ScannedField(0)).size();
      total += table.GetFieldByName(ScannedField(1)).size();
      total += table.GetFieldByName(ScannedField(2)).size();
    } else {
      total += table.GetField(1).size();
      total += table.GetField(2).size();
      total += table.GetField(3).size();
    }
  }
  table.Close();
  benchmark::DoNotOptimize(total);
  return SecondsSince(start);
}

// The engine's scan by name beside shapelib's, in the same iterations.
void BM_ScanEngine(benchmark::State& state) {
  ScheduleFile();  // built before timing starts
  double engine = 0, shapelib = 0;
  for (auto _ : state) {
    const double seconds = EngineScanSeconds(FieldsBy::Name);
    state.SetIterationTime(seconds);
    engine += seconds;
    shapelib += ShapelibScanSeconds();
  }
  state.counters["ratio_to_shapelib"] = engine / shapelib;
}
BENCHMARK(BM_ScanEngine)->UseManualTime()->Unit(benchmark::kMillisecond);

// The scan by name beside the same scan by field number, in the same iterations; the two take
// turns at going first, so that neither always meets the caches as the other left them.
void BM_ScanByName(benchmark::State& state) {
  ScheduleFile();
  double by_name = 0, by_number = 0;
  bool name_first = true;
  for (auto _ : state) {
    if (!name_first) by_number += EngineScanSeconds(FieldsBy::Number);
    const double seconds = EngineScanSeconds(FieldsBy::Name);
    state.SetIterationTime(seconds);
    by_name += seconds;
    if (name_first) by_number += EngineScanSeconds(FieldsBy::Number);
    name_first = !name_first;
  }
  state.counters["ratio_to_by_number"] = by_name / by_number;
}
BENCHMARK(BM_ScanByName)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_ScanByNumber(benchmark::State& state) {
  ScheduleFile();
  for (auto _ : state) state.SetIterationTime(EngineScanSeconds(FieldsBy::Number));
}
BENCHMARK(BM_ScanByNumber)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_ScanShapelib(benchmark::State& state) {
  ScheduleFile();
  for (auto _ : state) state.SetIterationTime(ShapelibScanSeconds());
}
BENCHMARK(BM_ScanShapelib)->UseManualTime()->Unit(benchmark::kMillisecond);

// --- Packs -------------------------------------------------------------------------------------

const std::string& PackFile() {
  static const std::string name = Directory() + "/pack.dbf";
  return name;
}

// A fresh copy of the schedule to pack; not timed.
void CopyForPacking() {
  std::filesystem::copy_file(ScheduleFile(), PackFile(), std::filesystem::copy_options::overwrite_existing);
}

double EnginePackSeconds() {
  CopyForPacking();
  const auto start = std::chrono::steady_clock::now();
  storage::DbfTable table = storage::Open(PackFile());
  table.Pack();
  table.Close();
  return SecondsSince(start);
}

uint32_t Le(const unsigned char* bytes, int size) {
  uint32_t value = 0;
  for (int i = size; i-- > 0;) value = value << 8 | bytes[i];
  return value;
}

// The floor: read the header and the records, keep the live ones in memory, write them over
// the records with one fwrite followed by the end mark, cut the file and count them in the
// header. No journal, so a program killed during the write would lose or double records.
double FwritePackSeconds() {
  CopyForPacking();
  const auto start = std::chrono::steady_clock::now();
  FILE* file = std::fopen(PackFile().c_str(), "r+b");
  unsigned char header[32];
  if (!file || std::fread(header, 1, sizeof header, file) != sizeof header) std::abort();
  const uint32_t count = Le(header + 4, 4);
  const uint32_t header_length = Le(header + 8, 2);
  const uint32_t record_length = Le(header + 10, 2);
  std::vector<unsigned char> records(static_cast<size_t>(count) * record_length);
  std::fseek(file, static_cast<long>(header_length), SEEK_SET);
  if (std::fread(records.data(), 1, records.size(), file) != records.size()) std::abort();
  size_t kept = 0;
  for (uint32_t r = 0; r < count; ++r) {
    const unsigned char* record = records.data() + static_cast<size_t>(r) * record_length;
    if (record[0] == '*') continue;
    std::memmove(records.data() + kept * record_length, record, record_length);
    ++kept;
  }
  records.resize(kept * record_length);
  records.push_back(0x1A);
  std::fseek(file, static_cast<long>(header_length), SEEK_SET);
  if (std::fwrite(records.data(), 1, records.size(), file) != records.size()) std::abort();
  for (int i = 0; i < 4; ++i) header[4 + i] = static_cast<unsigned char>(kept >> (8 * i));
  std::fseek(file, 0, SEEK_SET);
  std::fwrite(header, 1, sizeof header, file);
  std::fflush(file);
  if (ftruncate(fileno(file), static_cast<off_t>(header_length + records.size())) != 0) std::abort();
  std::fclose(file);
  return SecondsSince(start);
}

// The engine's pack; its counter is its time over the fwrite floor's, measured in the same
// iterations on fresh copies of the same table.
void BM_PackEveryOtherDeleted(benchmark::State& state) {
  ScheduleFile();
  double engine = 0, floor = 0;
  for (auto _ : state) {
    const double seconds = EnginePackSeconds();
    state.SetIterationTime(seconds);
    engine += seconds;
    floor += FwritePackSeconds();
  }
  state.counters["ratio_to_fwrite"] = engine / floor;
}
BENCHMARK(BM_PackEveryOtherDeleted)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_PackFwrite(benchmark::State& state) {
  ScheduleFile();
  for (auto _ : state) state.SetIterationTime(FwritePackSeconds());
}
BENCHMARK(BM_PackFwrite)->UseManualTime()->Unit(benchmark::kMillisecond);

// --- Appends -----------------------------------------------------------------------------------

// The write path: a new table filled by AppendRecord, two writes a record.
void BM_AppendRecords(benchmark::State& state) {
  const std::string work = Directory() + "/append.dbf";
  for (auto _ : state) BuildSchedule(work, kRecords / 5);
  state.SetItemsProcessed(state.iterations() * (kRecords / 5));
}
BENCHMARK(BM_AppendRecords)->Unit(benchmark::kMillisecond);

}  // namespace
