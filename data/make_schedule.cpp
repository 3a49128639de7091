// Writes the shipped schedule.dbf with the project's own table engine: the season's schedule
// table with its fields and no games.
//   gvn_make_schedule OUTPUT_DBF
#include <cstdio>
#include <filesystem>
#include <string>

#include "season/tables.h"
#include "storage/dbf_table.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s OUTPUT_DBF\n", argv[0]);
    return 2;
  }
  const std::string output = argv[1];
  std::error_code ignored;
  std::filesystem::remove(output, ignored);
  season::CreateSeasonTable(output, season::kScheduleFields);

  DbfTable table = Open(output);
  const size_t fields = static_cast<size_t>(table.FieldCount());
  const uint8_t error = table.TakeError();
  table.Close();
  if (error != kDbfOk || fields != season::kScheduleFields.size()) {
    std::fprintf(stderr, "%s: table engine error %d with %zu fields\n", output.c_str(), error, fields);
    return 1;
  }
  return 0;
}
