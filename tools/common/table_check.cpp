/*
 * Opens the table only to learn whether it can be opened, closing it at once on success and
 * otherwise wording the code.
 */
#include "tools/common/table_check.h"

#include "storage/dbf_table.h"

namespace tools {

std::string UnreadableTable(const std::string& name) {
  storage::OpenedTable opened = storage::TryOpen(name);
  if (opened.table) {
    opened.table->Close();
    return {};
  }
  return name + " cannot be read as a table: " + std::string(storage::OpenCodeMeaning(opened.code)) +
         " (code " + std::to_string(opened.code) + ")";
}

}  // namespace tools
