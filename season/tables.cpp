#include "season/tables.h"

#include "platform/files.h"
#include "storage/dbf_table.h"
#include "storage/file_layer.h"

namespace season {
namespace {

// CreateTableFile writes exactly this many bytes: the header, one descriptor, the terminator.
constexpr int64_t kNewTableFileSize = 65;

}  // namespace

bool BuildSeasonTable(const std::string& file_name, std::span<const FieldSpec> fields) {
  if (fields.empty() || file_name.empty()) return false;
  storage::CreateTableFile(file_name);
  // A create that failed or fell short leaves a file of another size (or none, or an old one).
  storage::FileLayer& files = storage::CurrentFileLayer();
  const std::string made = platform::ResolveExistingName(file_name);
  const int start = files.OpenReadWrite(made);
  const int64_t start_size = start >= 0 ? files.Size(start) : -1;
  if (start >= 0) files.Close(start);
  if (start_size != kNewTableFileSize) return false;
  storage::OpenedTable opened = storage::TryOpen(made);
  if (!opened.table) return false;
  storage::DbfTable& table = *opened.table;
  const FieldSpec& first = fields.front();
  table.RedefineFieldByName("NewField", first.name, first.type, first.length, first.decimals);
  for (const FieldSpec& field : fields.subspan(1)) {
    table.AddField(field.name, field.type, field.length, field.decimals);
  }
  const bool complete = !table.HasError();
  table.Close();
  return complete && !table.HasError();
}

bool CreateSeasonTable(const std::string& file_name, std::span<const FieldSpec> fields) {
  if (fields.empty() || file_name.empty()) return false;
  // Built in a new file and put in place only when complete, so a full disk or a failed write
  // never leaves a half-made table under the season file's name.
  return static_cast<bool>(storage::ReplaceFile(
      platform::NameForNewFile(file_name), [&](const std::string& building, int) { return BuildSeasonTable(building, fields); }));
}

}  // namespace season
