#include "season/users.h"

#include <cerrno>
#include <cstdio>
#include <vector>

#include "platform/files.h"
#include "season/tables.h"
#include "season/text_file.h"
#include "storage/dbf_table.h"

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
  return !table.empty() && FileExists(table);
}

bool RemovePickTable(std::string_view key) {
  const std::string table = PickTableName(key);
  if (table.empty()) return false;
  if (std::remove(platform::ResolveExistingName(table).c_str()) == 0) return true;
  return errno == ENOENT;
}

bool CreateUserList(const std::string& file_name) {
  const std::string first_line = kUserFirstLine;
  return WriteTextLines(file_name, std::span(&first_line, 1));
}

namespace {

// Every line after the first is a user.
std::vector<User> UsersOfLines(const std::vector<std::string>& lines) {
  std::vector<User> users;
  for (size_t i = 1; i < lines.size(); ++i) {
    const std::string& line = lines[i];
    users.push_back({line.substr(0, kFileKeyLength),
                     line.size() > kFileKeyLength ? line.substr(kFileKeyLength) : std::string()});
  }
  return users;
}

}  // namespace

std::vector<User> ReadUsers(const std::string& file_name) {
  std::vector<std::string> lines;
  ReadTextLines(file_name, lines);
  return UsersOfLines(lines);
}

std::vector<User> ParseUserList(std::string_view text) { return UsersOfLines(SplitTextLines(text)); }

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
