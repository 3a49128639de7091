// setup's copy of every file of the distribution into an empty directory (about 15 MB, most of
// it the three programs), beside std::filesystem copying the same files and giving each its
// source's date, time and permissions. The counter carries the ratio to the standard library.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "setup/installer.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

double SecondsSince(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

const fs::path kScratch = fs::temp_directory_path() / ("gvn_setup_bench_" + std::to_string(getpid()));

// An empty target directory for one round.
fs::path Fresh(const char* name) {
  const fs::path target = kScratch / name;
  fs::remove_all(target);
  fs::create_directories(target);
  return target;
}

double CopyFileSeconds() {
  const fs::path target = Fresh("copy_file");
  const auto start = Clock::now();
  for (const setup::DistributionFile& file : setup::kDistributionFiles) {
    benchmark::DoNotOptimize(setup::CopyFile(setup::SourcePath(GVN_DIST_DIR, file.source), (target / file.target).string()));
  }
  return SecondsSince(start);
}

double StandardLibrarySeconds() {
  const fs::path target = Fresh("standard");
  const auto start = Clock::now();
  for (const setup::DistributionFile& file : setup::kDistributionFiles) {
    const fs::path source = fs::path(GVN_DIST_DIR) / file.source;
    std::error_code error;
    if (!fs::copy_file(source, target / file.target, error)) continue;
    fs::last_write_time(target / file.target, fs::last_write_time(source, error), error);
    fs::permissions(target / file.target, fs::status(source, error).permissions(), error);
  }
  return SecondsSince(start);
}

void BM_InstallTheDistribution(benchmark::State& state) {
  double copy_file = 0, standard = 0;
  for (auto _ : state) {
    const double seconds = CopyFileSeconds();
    state.SetIterationTime(seconds);
    copy_file += seconds;
    standard += StandardLibrarySeconds();
  }
  state.counters["ratio_to_std_filesystem"] = copy_file / standard;
  std::error_code ignored;
  fs::remove_all(kScratch, ignored);
}
BENCHMARK(BM_InstallTheDistribution)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
