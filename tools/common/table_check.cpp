#include "tools/common/table_check.h"

#include "storage/dbf_table.h"

namespace tools {

std::string OpenFailureReason(uint8_t code) {
  switch (code) {
    case storage::kDbfBadHeader: return "its header is damaged";
    case storage::kDbfShortRead: return "its first record is cut short";
    case storage::kDbfNoFile: return "there is no such file";
    case storage::kDbfNoMemory: return "there is not enough memory for it";
    case storage::kDbfCannotOpen: return "it cannot be opened for reading and writing";
    case storage::kDbfTooManyFields: return "its header counts more than 255 fields";
    default: return "the table engine refused it";
  }
}

std::string UnreadableTable(const std::string& name) {
  storage::OpenedTable opened = storage::TryOpen(name);
  if (opened.table) {
    opened.table->Close();
    return {};
  }
  return name + " cannot be read as a table: " + OpenFailureReason(opened.code) + " (code " +
         std::to_string(opened.code) + ")";
}

}  // namespace tools
