// The user list "user" and the file keys that name the users' pick tables.
#pragma once
#include <cstddef>
#include <string>
#include <span>
#include <string_view>
#include <vector>

#include "season/codes.h"

namespace season {

// ---------------------------------------------------------------------------------------------
// The user list "user": line 1 is kUserFirstLine, then one line per user: the 8-letter file key
// ("A".."Y") followed at once by the user's name. At most 30 lines, so at most 29 users.

inline constexpr int kMaxUserListLines = 30;
inline constexpr size_t kFileKeyLength = 8;

// True for exactly 8 capital letters from A to Y: the only texts used to name a pick table.
bool IsFileKey(std::string_view key);
// The pick table of a file key: the key and ".dbf"; "" when the key is not a file key.
std::string PickTableName(std::string_view key);

// A user's pick table, by file key. Each does nothing and answers false for a text that is not a
// file key, so a damaged user line never names a file to open, create or remove.
// Creates the table empty, with the fields of comp_pks.dbf; false when it could not be created.
bool CreatePickTable(std::string_view key);
// True when the table is there and opens for reading and writing, as Open needs it.
bool PickTableExists(std::string_view key);
// Removes the table; one that is already gone counts as removed.
bool RemovePickTable(std::string_view key);
// Why the screens cannot use a user's pick table, in words that follow "The pick table of NAME":
// a damaged key, a missing table, one that does not open (with the table engine's code), one
// without every pick field at its type and width, or one whose header counts records past the
// end of the file. "" when the table can be used. Only reads.
std::string PickTableProblem(std::string_view key);

// Creates the user list holding only its first line; false when it cannot be written.
bool CreateUserList(const std::string& file_name = kUserFile);

// A user: a line of the user list after the first, split after its 8th character. The list is a
// file anyone can edit, so the key is kept as it stands; only a key that IsFileKey names a table.
struct User {
  std::string file_key;
  std::string name;
  bool operator==(const User&) const = default;
};
// The users of the list in line order; no users when the file is missing. Each line is kept
// whole, so that WriteUsers writes it back as it was read. A first line that is not
// kUserFirstLine (in any case, blanks after it allowed) is a user: the list lost its first line,
// which WriteUsers puts back.
std::vector<User> ReadUsers(const std::string& file_name = kUserFile);
// The users of a user list's text, as ReadUsers reads them from the file.
std::vector<User> ParseUserList(std::string_view text);
// Rewrites the list: its first line, then one line per user. The new list is written beside the
// old one and renamed over it, so a failure never leaves a list without its first line or with
// a user lost. False on any failure (the old list then stands).
bool WriteUsers(std::span<const User> users, const std::string& file_name = kUserFile);

// True when one of the users (the list without the one going) still names the key's table, so
// that it must stay.
bool TableNamedByOthers(std::span<const User> users, std::string_view key);

// How the members' table of a week names a member: the first letter, a blank, and the name from
// its last blank on ("JOHN SMITH" shows as "J  SMITH"); a name without a blank shows whole.
std::string ResultsName(std::string_view name);

// The user chooser's answer: "exit", or a week code followed at once by the user's pick table.
// The table name comes from the user list, so it is taken only when it is a file key and ".dbf",
// and the week only when it is a week code.
enum class UserChoice { Cancelled, Damaged, Chosen };
UserChoice ParseUserAndWeek(const std::string& choice, std::string& week, std::string& table);

}  // namespace season
