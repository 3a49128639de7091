// The server's own files in the season directory, which gvn_135 never reads: the members' links
// (one private token a member key), and the open week with its deadline. Both are small text
// files, each rewritten whole through ReplaceFile; a damaged line is passed over.
#pragma once
#include <ctime>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "season/users.h"

namespace gvn_serve {

inline constexpr const char* kLinksFile = "gvn-serve.links";
inline constexpr const char* kOpenWeekFile = "gvn-serve.week";
inline constexpr size_t kTokenLength = 32;  // 128 bits as hexadecimal digits

// ---------------------------------------------------------------------------------------------
// Links: "KEYKEYKE 0123...cdef", one line a member.

using Tokens = std::map<std::string, std::string>;  // by member key

// 128 random bits from the system's generator, as 32 lower-case hexadecimal digits; nothing when
// the generator fails.
std::optional<std::string> NewToken();
// The tokens of the links file; none when it is missing.
Tokens ReadTokens();
// The links file rewritten, readable by its owner only; false when it could not be written (the
// old file then stands).
bool WriteTokens(const Tokens& tokens);
// The tokens for these users: a token kept for each member key of the list, a new one made for
// a member without one, and those of keys no longer in the list dropped. Nothing when a token
// could not be made.
std::optional<Tokens> TokensForUsers(const Tokens& tokens, std::span<const season::User> users);
// The member key whose token this is, compared in a time that does not depend on where the
// texts differ; nothing for a token of no member.
std::optional<std::string> KeyOfToken(const Tokens& tokens, std::string_view token);

// ---------------------------------------------------------------------------------------------
// The open week: "week NN" and, when there is one, "deadline YYYY-MM-DD HH:MM" (local time).

struct OpenWeek {
  std::string week_code;
  std::optional<std::time_t> deadline;
  std::string deadline_text;  // as given
};
// "YYYY-MM-DD HH:MM" as local time; nothing for any other text or a date that does not exist.
std::optional<std::time_t> ParseDeadline(std::string_view text);
// The start of a day "YYYY-MM-DD" in local time; nothing for any other text.
std::optional<std::time_t> StartOfDay(std::string_view date);
// A week as an operator types it: 1-30 ("5" or "05") or P1-P9; "" otherwise.
std::string WeekCodeOf(std::string_view typed);

std::optional<OpenWeek> ReadOpenWeek();
bool WriteOpenWeek(const OpenWeek& week);

// ---------------------------------------------------------------------------------------------
// A text file written whole, or not at all, with the given permission bits for a new file.
bool WriteWholeFile(const std::string& name, const std::string& text, unsigned mode);

}  // namespace gvn_serve
