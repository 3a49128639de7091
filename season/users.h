// The user list "user" and the file keys that name the users' pick tables.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>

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

// Creates the user list holding only its first line; false when it cannot be written.
bool CreateUserList(const std::string& file_name = kUserFile);

}  // namespace season
