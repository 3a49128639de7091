#include "season/tables.h"

#include "storage/dbf_table.h"

namespace season {

void CreateSeasonTable(const std::string& file_name, std::span<const FieldSpec> fields) {
  if (fields.empty()) return;
  CreateTableFile(file_name);
  DbfTable table = Open(file_name);
  const FieldSpec& first = fields.front();
  table.RedefineFieldByName("NewField", first.name, first.type, first.length, first.decimals);
  for (const FieldSpec& field : fields.subspan(1)) {
    table.AddField(field.name, field.type, field.length, field.decimals);
  }
  table.Close();
}

}  // namespace season
