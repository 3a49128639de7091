#include "season/users.h"

#include "season/text_file.h"

namespace season {

bool IsFileKey(std::string_view key) {
  if (key.size() != kFileKeyLength) return false;
  for (char c : key) {
    if (c < 'A' || c > 'Y') return false;
  }
  return true;
}

std::string PickTableName(std::string_view key) {
  if (!IsFileKey(key)) return "";
  return std::string(key) + ".dbf";
}

bool CreateUserList(const std::string& file_name) {
  const std::string first_line = kUserFirstLine;
  return WriteTextLines(file_name, std::span(&first_line, 1));
}

}  // namespace season
