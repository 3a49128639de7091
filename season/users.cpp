#include "season/users.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "platform/files.h"
#include "season/tables.h"
#include "season/text_file.h"
#include "storage/dbf_table.h"
#include "storage/text.h"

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

bool CreatePickTable(std::string_view key) {
  const std::string table = PickTableName(key);
  return !table.empty() && CreateSeasonTable(table, kPickFields);
}

bool PickTableExists(std::string_view key) {
  const std::string table = PickTableName(key);
  return !table.empty() && storage::FileExists(table);
}

bool RemovePickTable(std::string_view key) {
  const std::string table = PickTableName(key);
  if (table.empty()) return false;
  if (std::remove(platform::ResolveExistingName(table).c_str()) == 0) return true;
  return errno == ENOENT;
}

std::string PickTableProblem(std::string_view key) {
  const std::string table = PickTableName(key);
  if (table.empty()) return "cannot be named: the user's line is damaged";
  std::error_code error;
  if (!std::filesystem::exists(platform::ResolveExistingName(table), error)) return "is missing";
  storage::OpenedTable opened = storage::TryOpen(table);
  if (!opened.table) return "does not open: error code " + std::to_string(opened.code);
  storage::DbfTable& picks = *opened.table;
  std::string problem;
  for (const FieldSpec& spec : kPickFields) {
    const uint8_t field = picks.FieldIndex(spec.name);
    if (field == 0 || picks.FieldType(field) != spec.type || picks.FieldLength(field) != spec.length) {
      problem = "does not have the pick fields";
      break;
    }
  }
  // A week is looked for through every record the header counts: the last one must be there.
  if (problem.empty() && picks.RecordCount() > 0) {
    picks.GoToRecord(picks.RecordCount());
    if (picks.HasError()) problem = "counts more records than the file holds";
  }
  picks.Close();
  return problem;
}

bool CreateUserList(const std::string& file_name) {
  const std::string first_line = kUserFirstLine;
  return WriteTextLines(file_name, std::span(&first_line, 1));
}

namespace {

// The first line, as an editor may have left it: any case, blanks or tabs after it.
bool IsFirstLine(std::string_view line) {
  while (!line.empty() && (line.back() == ' ' || line.back() == '\t')) line.remove_suffix(1);
  return storage::UpperCase(std::string(line)) == storage::UpperCase(kUserFirstLine);
}

// Every line after the first is a user; a list that lost its first line starts with a user.
std::vector<User> UsersOfLines(const std::vector<std::string>& lines) {
  std::vector<User> users;
  const size_t first_user = !lines.empty() && IsFirstLine(lines[0]) ? 1 : 0;
  for (size_t i = first_user; i < lines.size(); ++i) {
    const std::string& line = lines[i];
    users.push_back({line.substr(0, kFileKeyLength),
                     line.size() > kFileKeyLength ? line.substr(kFileKeyLength) : std::string()});
  }
  return users;
}

}  // namespace

// Lines are read whole, however long, so that a rewrite keeps every line as it was.
std::vector<User> ReadUsers(const std::string& file_name) {
  std::vector<std::string> lines;
  ReadTextLines(file_name, lines, SIZE_MAX, SIZE_MAX);
  return UsersOfLines(lines);
}

std::vector<User> ParseUserList(std::string_view text) {
  return UsersOfLines(SplitTextLines(text, SIZE_MAX, SIZE_MAX));
}

bool TableNamedByOthers(std::span<const User> users, std::string_view key) {
  for (const User& user : users)
    if (user.file_key == key) return true;
  return false;
}

bool WriteUsers(std::span<const User> users, const std::string& file_name) {
  std::vector<std::string> lines{kUserFirstLine};
  for (const User& user : users) lines.push_back(user.file_key + user.name);
  return WriteTextLines(file_name, lines);
}

UserChoice ParseUserAndWeek(const std::string& choice, std::string& week, std::string& table) {
  week = choice.substr(0, 2);
  table = choice.size() > 2 ? choice.substr(2) : "";
  if (week == "ex") return UserChoice::Cancelled;
  const std::string key = table.substr(0, kFileKeyLength);
  // A week alone names no table: PickTableName("") is "" too, so the key is checked on its own.
  if (!IsWeekCode(week) || !IsFileKey(key) || table != PickTableName(key)) return UserChoice::Damaged;
  return UserChoice::Chosen;
}

std::string ResultsName(std::string_view name) {
  const size_t last_blank = name.rfind(' ');
  if (name.empty() || last_blank == std::string_view::npos) return std::string(name);
  return std::string(1, name[0]) + " " + std::string(name.substr(last_blank));
}

}  // namespace season
