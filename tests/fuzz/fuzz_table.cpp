// Any bytes as a table file, held in memory. Open either refuses them with its code or gives a
// table whose every record and field can be read; after a few changes (a field set in each
// record kind, an append, a deletion and a pack, a copy of the structure) it is still a table:
// it opens again, holding the records it counted when no write failed, and the copy opens empty.
#include <cstdint>
#include <string>

#include "platform/headless.h"
#include "storage/dbf_table.h"
#include "storage/file_layer.h"
#include "tests/fuzz/fuzz_check.h"

namespace {

constexpr const char* kTable = "fuzz.dbf";
constexpr const char* kCopy = "copy.dbf";
// A disk small enough that a damaged count far past the file cannot make a write fill memory.
constexpr uint64_t kDiskSize = uint64_t{4} << 20;
// Packing reads every record; past this many the run costs more than it finds.
constexpr int32_t kMostRecordsPacked = 4096;

// A value each field type takes.
std::string SampleFor(char type) {
  switch (type) {
    case 'N':
    case 'F':
      return "-1.5";
    case 'D':
      return "09/01/96";
    case 'L':
      return "T";
    default:
      return "fuzz";
  }
}

// Reads every record and field; false when a record cannot be read.
bool ReadEveryRecord(storage::DbfTable& table) {
  for (int32_t n = 1; n <= table.RecordCount(); ++n) {
    table.GoToRecord(n);
    if (table.HasError()) return false;
    (void)table.IsDeleted();
    for (int f = 1; f <= table.FieldCount(); ++f) {
      const std::string text = table.GetField(f);
      GVN_FUZZ_CHECK(table.FieldType(f) == 'D' || text.size() == table.FieldLength(f));
      (void)table.FieldName(f);
    }
  }
  return true;
}

// True when the last operations failed on the file itself (a short read or write), not merely
// refused a value.
bool FileFailed(storage::DbfTable& table) {
  const uint8_t code = table.TakeError();
  return code == storage::kDbfShortRead || code == storage::kDbfShortWrite;
}

// Sets `failed` when a read or write of the file failed; `copied` when the structure's copy was
// written whole.
void ChangeTable(storage::DbfTable& table, bool& failed, bool& copied) {
  failed = !ReadEveryRecord(table);
  failed |= FileFailed(table);
  (void)table.GetField(0);  // no such field: refused
  (void)table.GetField(table.FieldCount() + 1);
  table.TakeError();
  table.GoTop();
  for (int f = 1; f <= table.FieldCount(); ++f) table.SetField(f, SampleFor(table.FieldType(f)));
  table.TakeError();
  table.WriteRecord();
  failed |= FileFailed(table);
  table.AppendBlankRecord();
  failed |= FileFailed(table);
  if (table.FieldCount() > 0) {
    table.ReplaceAll(1, SampleFor(table.FieldType(1)));
    failed |= FileFailed(table);
    (void)table.ColumnTotal(1);
    table.Locate(1, "fuzz");
    failed |= FileFailed(table);
  }
  table.GoTop();
  table.MarkDeleted();
  table.WriteRecord();
  failed |= FileFailed(table);
  if (table.RecordCount() <= kMostRecordsPacked) {
    table.Pack();
    failed |= FileFailed(table);
  }
  table.CopyStructureTo(kCopy);
  copied = table.TakeError() == storage::kDbfOk;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  platform::HeadlessScope machine;  // a fixed date; tones logged, not played
  storage::MemoryFiles files(kDiskSize);
  files.Put(kTable, {data, size});
  storage::SetFileLayer(&files);

  bool opened = false;
  bool failed = false;
  bool copied = false;
  int32_t count = 0;
  uint8_t field_count = 0;
  try {
    storage::DbfTable table = storage::Open(kTable);
    opened = true;
    field_count = table.FieldCount();
    ChangeTable(table, failed, copied);
    count = table.RecordCount();
    table.Close();
    failed |= table.HasError();
  } catch (const platform::ProgramEnd&) {
    GVN_FUZZ_CHECK(!opened);  // only Open ends the program
  }

  if (opened) {
    try {
      storage::DbfTable again = storage::Open(kTable);
      GVN_FUZZ_CHECK(failed || again.RecordCount() == count);
      GVN_FUZZ_CHECK(failed || ReadEveryRecord(again));
      GVN_FUZZ_CHECK(again.FieldCount() == field_count);
    } catch (const platform::ProgramEnd&) {
      GVN_FUZZ_FAIL("a table the engine opened and changed opens again");
    }
    if (copied) {
      try {
        storage::DbfTable copy = storage::Open(kCopy);
        GVN_FUZZ_CHECK(copy.RecordCount() == 0 && copy.FieldCount() == field_count);
      } catch (const platform::ProgramEnd&) {
        GVN_FUZZ_FAIL("a copy of a table's structure opens");
      }
    }
  }
  GVN_FUZZ_CHECK(files.OpenHandles() == 0);
  storage::SetFileLayer(nullptr);
  return 0;
}
