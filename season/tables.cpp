#include "season/tables.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

#include "platform/files.h"
#include "storage/dbf_table.h"

namespace season {
namespace {

// CreateTableFile writes exactly this many bytes: the header, one descriptor, the terminator.
constexpr std::uintmax_t kNewTableFileSize = 65;

}  // namespace

bool CreateSeasonTable(const std::string& file_name, std::span<const FieldSpec> fields) {
  if (fields.empty() || file_name.empty()) return false;
  // The table is built under a name of its own and renamed into place only when complete, so a
  // full disk or a failed write never leaves a half-made table under the season file's name.
  const std::string target = platform::NameForNewFile(file_name);
  const std::string building = target + ".new";
  std::error_code error;
  std::filesystem::remove(platform::ResolveExistingName(building), error);
  CreateTableFile(building);
  const std::string built = platform::ResolveExistingName(building);
  if (std::filesystem::file_size(built, error) != kNewTableFileSize || error) {
    std::filesystem::remove(built, error);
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
  complete = complete && !table.HasError() && std::rename(built.c_str(), target.c_str()) == 0;
  if (!complete) std::filesystem::remove(built, error);
  return complete;
}

}  // namespace season
