// libFuzzer target: any bytes as a table file; Open and every read and write must stay in bounds.
// Built only with clang (-DGVN_FUZZ=ON); not part of ctest.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "storage/dbf_table.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string name = "/tmp/gvn_fuzz_" + std::to_string(getpid()) + ".dbf";
  if (FILE* file = std::fopen(name.c_str(), "wb")) {
    std::fwrite(data, 1, size, file);
    std::fclose(file);
  }
  ErrorBeep = false;
  try {
    DbfTable table = Open(name);
    const int32_t records = table.RecordCount() < 64 ? table.RecordCount() : 64;
    for (int32_t r = 1; r <= records; ++r) {
      table.GoToRecord(r);
      for (int f = 0; f <= table.FieldCount(); ++f) table.GetField(f);
      table.TakeError();
    }
    table.SetField(1, "12");
    table.ColumnTotal(1);
    table.TakeError();
    if (records < 64) table.Pack();
  } catch (const platform::ProgramEnd&) {
  }
  return 0;
}
