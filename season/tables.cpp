#include "season/tables.h"

#include "platform/files.h"
#include "storage/dbf_table.h"
#include "storage/file_layer.h"

namespace season {
namespace {

// CreateTableFile writes exactly this many bytes: the header, one descriptor, the terminator.
constexpr int64_t kNewTableFileSize = 65;

}  // namespace

bool CreateSeasonTable(const std::string& file_name, std::span<const FieldSpec> fields) {
  if (fields.empty() || file_name.empty()) return false;
  // The table is built under a name of its own and renamed into place only when complete, so a
  // full disk or a failed write never leaves a half-made table under the season file's name.
  storage::FileLayer& files = storage::CurrentFileLayer();
  const std::string target = platform::NameForNewFile(file_name);
  const std::string building = target + ".new";
  files.Remove(platform::ResolveExistingName(building));
  CreateTableFile(building);
  const std::string built = platform::ResolveExistingName(building);
  const int start = files.OpenReadWrite(built);
  const int64_t start_size = start >= 0 ? files.Size(start) : -1;
  if (start >= 0) files.Close(start);
  if (start_size != kNewTableFileSize) {
    files.Remove(built);
    return false;
  }
  DbfTable table = Open(built);
  const FieldSpec& first = fields.front();
  table.RedefineFieldByName("NewField", first.name, first.type, first.length, first.decimals);
  for (const FieldSpec& field : fields.subspan(1)) {
    table.AddField(field.name, field.type, field.length, field.decimals);
  }
  bool complete = !table.HasError();
  table.Close();
  complete = complete && !table.HasError() && files.Rename(built, target);
  if (!complete) files.Remove(built);
  return complete;
}

}  // namespace season
