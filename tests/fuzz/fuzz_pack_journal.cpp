// Any bytes as the journal a killed pack left beside its table. Open either finishes the pack
// from a complete journal or drops an incomplete one; either way the table opens, holds no more
// records than before, can be read whole, and the journal is gone.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/headless.h"
#include "storage/dbf_table.h"
#include "storage/file_layer.h"
#include "tests/fuzz/fuzz_check.h"
#include "tests/fuzz/seed_tables.h"

namespace {

bool ReadEveryRecord(storage::DbfTable& table) {
  for (int32_t n = 1; n <= table.RecordCount() && !table.HasError(); ++n) {
    table.GoToRecord(n);
    for (int f = 1; f <= table.FieldCount(); ++f) (void)table.GetField(f);
  }
  return !table.HasError();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::vector<uint8_t> table_bytes = gvn_fuzz::PackTableBytes();
  const std::string name = gvn_fuzz::kPackTableName;
  const std::string journal = name + ".pak";
  platform::HeadlessScope machine;
  storage::MemoryFiles files;
  files.Put(name, table_bytes);
  files.Put(journal, {data, size});
  storage::SetFileLayer(&files);
  int32_t count = 0;
  try {
    storage::DbfTable table = storage::Open(name);
    count = table.RecordCount();
    GVN_FUZZ_CHECK(count <= 6);
    GVN_FUZZ_CHECK(ReadEveryRecord(table));
  } catch (const platform::ProgramEnd&) {
    GVN_FUZZ_FAIL("a table opens whatever the journal beside it holds");
  }
  GVN_FUZZ_CHECK(!files.Get(journal));
  try {
    storage::DbfTable again = storage::Open(name);
    GVN_FUZZ_CHECK(again.RecordCount() == count);
  } catch (const platform::ProgramEnd&) {
    GVN_FUZZ_FAIL("a table opens again after its pack was finished");
  }
  storage::SetFileLayer(nullptr);
  return 0;
}
