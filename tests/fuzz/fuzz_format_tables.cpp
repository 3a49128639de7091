// Any bytes as each pool format's table and as formats.dbf, held in memory. Each reader either
// reports the table by name or gives picks whose every text fits its field; a table that reads
// is written back whole and reads back the same; an entry on a table that does not read is
// refused and leaves its bytes as they were.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/headless.h"
#include "season/format_tables.h"
#include "storage/file_layer.h"
#include "tests/fuzz/fuzz_check.h"

namespace {

using season::TableRead;

// A disk small enough that a damaged count far past the file cannot make a write fill memory.
constexpr uint64_t kDiskSize = uint64_t{4} << 20;

void CheckWinnerPicks(const std::vector<season::WinnerPick>& picks) {
  for (const season::WinnerPick& pick : picks) {
    GVN_FUZZ_CHECK(pick.member.size() <= 8 && pick.week.size() <= 2 && pick.home.size() <= 2 &&
                   pick.visitor.size() <= 2 && pick.team.size() <= 2);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  platform::HeadlessScope machine;
  storage::MemoryFiles files(kDiskSize);
  const std::span<const uint8_t> bytes(data, size);
  for (const char* name : {season::kFormatsFile, season::kStraightFile, season::kConfidenceFile,
                           season::kSurvivorFile, season::kTiebreakFile})
    files.Put(name, bytes);
  storage::SetFileLayer(&files);

  (void)season::ReadSeasonFormats();
  const TableRead<std::vector<season::WinnerPick>> straight = season::ReadStraightPicks();
  const TableRead<std::vector<season::WinnerPick>> confidence = season::ReadConfidencePicks();
  const TableRead<std::vector<season::SurvivorPick>> survivor = season::ReadSurvivorPicks();
  const TableRead<std::vector<season::TiebreakPick>> tiebreak = season::ReadTiebreakPicks();
  for (const auto* read : {&straight, &confidence}) {
    GVN_FUZZ_CHECK(read->ok() || read->value.empty());
    CheckWinnerPicks(read->value);
  }

  // An entry on a table that does not read writes nothing (the bytes as the readers left them:
  // the engine's open and close may set a header's version byte to its own).
  if (!confidence.ok()) {
    const auto before = files.Get(season::kConfidenceFile);
    const season::Game game = season::NewGame("01", "02", "17");
    const std::vector<season::WinnerPick> entry{{"", "", "02", "17", "02", 1}};
    season::WriteSeasonFormats([] {
      season::FormatSet formats;
      formats.Set(season::Format::Confidence, true);
      return formats;
    }());
    GVN_FUZZ_CHECK(!season::StoreWinnerEntry(season::Format::Confidence, "AAAAAAAA", "01", entry,
                                             std::span(&game, 1), {})
                        .taken());
    GVN_FUZZ_CHECK(files.Get(season::kConfidenceFile) == before);
  }

  // A table that reads is written back whole and reads back the same (or, on a disk too full
  // for it, stays as it was).
  if (survivor.ok() && season::WriteSurvivorPicks(survivor.value)) {
    GVN_FUZZ_CHECK(season::ReadSurvivorPicks().value == survivor.value);
  }
  if (tiebreak.ok() && season::WriteTiebreakPicks(tiebreak.value)) {
    GVN_FUZZ_CHECK(season::ReadTiebreakPicks().value == tiebreak.value);
  }
  storage::SetFileLayer(nullptr);
  return 0;
}
