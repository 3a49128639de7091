// Tables made with the engine in memory, for the corpus generator and for the pack journal's
// harness, which opens the same table its seeds were cut from.
#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/headless.h"
#include "storage/dbf_table.h"
#include "storage/file_layer.h"

namespace gvn_fuzz {

struct SeedField {
  std::string name;
  char type;
  uint8_t length;
  uint8_t decimals;
};

// A table with `fields` and one record per row of texts (field by field), built with the engine
// through the current file layer under `name`; the rows whose number is in `deleted` (counted
// from 1) are marked deleted.
inline void BuildTable(const std::string& name, std::span<const SeedField> fields,
                       const std::vector<std::vector<std::string>>& rows, std::vector<int32_t> deleted = {}) {
  storage::CreateTableFile(name);
  storage::DbfTable table = storage::Open(name);
  for (size_t i = 0; i < fields.size(); ++i) {
    const SeedField& field = fields[i];
    if (i == 0) {
      table.RedefineField(1, field.name, field.type, field.length, field.decimals);
    } else {
      table.AddField(field.name, field.type, field.length, field.decimals);
    }
  }
  for (const std::vector<std::string>& row : rows) {
    table.AppendBlankRecord();
    for (size_t f = 0; f < row.size(); ++f) table.SetField(static_cast<int>(f + 1), row[f]);
    table.WriteRecord();
  }
  for (const int32_t n : deleted) {
    table.GoToRecord(n);
    table.MarkDeleted();
    table.WriteRecord();
  }
  table.Close();
}

// The table of the pack journal's seeds: six records, the second and the fourth deleted, so
// that a pack moves four of them.
inline constexpr const char* kPackTableName = "pack.dbf";
inline std::vector<uint8_t> PackTableBytes() {
  platform::HeadlessScope machine;
  storage::MemoryFiles files;
  storage::SetFileLayer(&files);
  const SeedField fields[] = {{"NAME", 'C', 10, 0}, {"POINTS", 'N', 5, 1}};
  BuildTable(kPackTableName, fields,
             {{"first", "1.5"}, {"second", "2"}, {"third", "3.5"}, {"fourth", "4"}, {"fifth", "5"}, {"sixth", "6.5"}},
             {2, 4});
  storage::SetFileLayer(nullptr);
  return *files.Get(kPackTableName);
}

}  // namespace gvn_fuzz
