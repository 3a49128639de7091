/*
 * Keeps two small text files, the members' link tokens and the open week, and parses the dates and
 * week codes they use. Reading goes line by line and skips what it does not know, while writing
 * builds the whole text and hands it to WriteWholeFile, which replaces the file. TokensForUsers
 * makes the next token map from the last one, and KeyOfToken finds the member a token belongs to.
 * Nothing is cached here, so each read sees the file as it is then.
 */
#include "tools/gvn-serve/side_files.h"

#include <sys/random.h>
#include <sys/stat.h>

#include <array>
#include <cstdint>
#include <fstream>
#include <sstream>

#include "storage/file_layer.h"
#include "storage/text.h"

namespace gvn_serve {
namespace {

bool IsToken(std::string_view text) {
  if (text.size() != kTokenLength) return false;
  for (char c : text)
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  return true;
}

std::string ReadWholeFile(const char* name) {
  // A file that cannot be opened gives empty text, which the callers read as no tokens or no open
  // week.
  std::ifstream in(name, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Splits "word rest of line" at its first blank.
std::pair<std::string, std::string> SplitLine(const std::string& line) {
  // Only the first blank splits, so a deadline keeps the blank between its date and time.
  const size_t blank = line.find(' ');
  if (blank == std::string::npos) return {line, {}};
  return {line.substr(0, blank), line.substr(blank + 1)};
}

template <class Each>
void ForEachLine(const std::string& text, Each each) {
  std::istringstream lines(text);
  std::string line;
  while (std::getline(lines, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    each(line);
  }
}


// Local time of a date and time; nothing when the fields do not name one (30 February, 25:00).
std::optional<std::time_t> LocalTime(int year, int month, int day, int hour, int minute) {
  std::tm fields{};
  fields.tm_year = year - 1900;
  fields.tm_mon = month - 1;
  fields.tm_mday = day;
  fields.tm_hour = hour;
  fields.tm_min = minute;
  // -1 lets mktime work out whether daylight saving time applies on that date.
  fields.tm_isdst = -1;
  std::tm asked = fields;
  const std::time_t time = std::mktime(&fields);
  // mktime carries overflowing fields onward instead of failing, so 30 February comes back in
  // March and 25:00 on the next day. A changed date therefore shows that the fields named no real
  // one.
  if (time == static_cast<std::time_t>(-1) || fields.tm_year != asked.tm_year ||
      fields.tm_mon != asked.tm_mon || fields.tm_mday != asked.tm_mday)
    return std::nullopt;
  // Minutes can overflow within the same day: 10:75 becomes 11:15 and passes the date check, so
  // the range is tested too.
  if (hour > 23 || minute > 59) return std::nullopt;
  return time;
}

}  // namespace

std::optional<std::string> NewToken() {
  std::array<uint8_t, kTokenLength / 2> bits{};
  size_t got = 0;
  while (got < bits.size()) {
    // getrandom may give fewer bytes than asked, so the loop goes on from where it stopped.
    const ssize_t n = getrandom(bits.data() + got, bits.size() - got, 0);
    if (n <= 0) return std::nullopt;
    got += static_cast<size_t>(n);
  }
  static constexpr char kHex[] = "0123456789abcdef";
  std::string token;
  for (uint8_t byte : bits) {
    // The high half goes first, so byte 0xA3 becomes "a3". The digits are lower case because
    // IsToken refuses capitals.
    token += kHex[byte >> 4];
    token += kHex[byte & 15];
  }
  return token;
}

Tokens ReadTokens() {
  Tokens tokens;
  ForEachLine(ReadWholeFile(kLinksFile), [&](const std::string& line) {
    const auto [key, token] = SplitLine(line);
    // Lines that do not fit are dropped, and of two lines for one key the later wins.
    if (season::IsFileKey(key) && IsToken(token)) tokens[key] = token;
  });
  return tokens;
}

bool WriteTokens(const Tokens& tokens) {
  std::string text;
  for (const auto& [key, token] : tokens) text += key + " " + token + "\n";
  return WriteWholeFile(kLinksFile, text, 0600);
}

std::optional<Tokens> TokensForUsers(const Tokens& tokens, std::span<const season::User> users) {
  Tokens kept;
  for (const season::User& user : users) {
    // A second user with the same key is skipped, so it cannot replace the token just given.
    // Tokens whose key is not among the users are not carried over, which ends those links once
    // the result is written.
    if (!season::IsFileKey(user.file_key) || kept.contains(user.file_key)) continue;
    if (const auto found = tokens.find(user.file_key); found != tokens.end()) {
      kept[user.file_key] = found->second;
    } else if (std::optional<std::string> token = NewToken()) {
      kept[user.file_key] = *token;
    } else {
      // One failed token gives up the whole map, so the caller cannot mistake a partial one for
      // the full list.
      return std::nullopt;
    }
  }
  return kept;
}

std::optional<std::string> KeyOfToken(const Tokens& tokens, std::string_view token) {
  // Every stored token is compared in full, whatever matched before, so the time taken says
  // nothing about how much of a guess was right.
  const bool usable = token.size() == kTokenLength;
  // A guess of the wrong length is swapped for one the loop can index in full, and usable keeps it
  // from matching.
  const std::string_view guess = usable ? token : std::string_view("--------------------------------");
  std::optional<std::string> key;
  for (const auto& [member, stored] : tokens) {
    unsigned difference = 0;
    // Each differing character leaves a bit set, so difference stays 0 only when all are equal.
    // Stored tokens must have kTokenLength characters, as ReadTokens ensures.
    for (size_t i = 0; i < kTokenLength; ++i)
      difference |= static_cast<unsigned char>(stored[i] ^ guess[i]);
    if (difference == 0 && usable) key = member;
  }
  return key;
}

std::optional<std::time_t> ParseDeadline(std::string_view text) {
  // YYYY-MM-DD HH:MM
  if (text.size() != 16 || text[4] != '-' || text[7] != '-' || text[10] != ' ' || text[13] != ':')
    return std::nullopt;
  const std::string_view parts[] = {text.substr(0, 4), text.substr(5, 2), text.substr(8, 2),
                                    text.substr(11, 2), text.substr(14, 2)};
  int values[5];
  for (int i = 0; i < 5; ++i) {
    // Checking the digits first keeps signs and blanks away from stoi, and with at most four of
    // them the value cannot overflow.
    if (!storage::AllDigits(parts[i])) return std::nullopt;
    values[i] = std::stoi(std::string(parts[i]));
  }
  return LocalTime(values[0], values[1], values[2], values[3], values[4]);
}

std::optional<std::time_t> StartOfDay(std::string_view date) {
  if (date.size() != 10) return std::nullopt;
  return ParseDeadline(std::string(date) + " 00:00");
}

std::string WeekCodeOf(std::string_view typed) {
  if (season::IsPreseasonWeekCode(typed)) return std::string(typed);
  // Two digits at most keep stoi in range. The empty answer for other input makes ReadOpenWeek
  // report no open week.
  if (typed.size() > 2 || !storage::AllDigits(typed)) return {};
  return season::SeasonWeekCode(std::stoi(std::string(typed)));
}

std::optional<OpenWeek> ReadOpenWeek() {
  OpenWeek week;
  bool damaged = false;
  ForEachLine(ReadWholeFile(kOpenWeekFile), [&](const std::string& line) {
    const auto [word, rest] = SplitLine(line);
    if (word == "week") {
      week.week_code = WeekCodeOf(rest);
    } else if (word == "deadline") {
      week.deadline = ParseDeadline(rest);
      week.deadline_text = rest;
      // A deadline that no longer reads is taken as passed rather than as none: picks stay
      // shut rather than open past a time the operator set.
      if (!week.deadline) damaged = true;
    }
  });
  if (week.week_code.empty()) return std::nullopt;
  // 0 is a set deadline long past, so LockedPicks shuts every pick.
  if (damaged) week.deadline = 0;
  return week;
}

bool WriteOpenWeek(const OpenWeek& week) {
  std::string text = "week " + week.week_code + "\n";
  // Only the text is stored and ReadOpenWeek parses it again, so a deadline must come with its
  // text.
  if (!week.deadline_text.empty()) text += "deadline " + week.deadline_text + "\n";
  return WriteWholeFile(kOpenWeekFile, text, 0644);
}

bool WriteWholeFile(const std::string& name, const std::string& text, unsigned mode) {
  // The new file takes its permissions at its creation: no moment when it is more readable.
  const mode_t previous = ::umask(static_cast<mode_t>(~mode & 0777));
  // Mode 0600 gives a mask of 0177, and 0644 gives 0133. The mask belongs to the whole process, so
  // it is put back right after the file is replaced.
  const storage::ReplaceOutcome outcome = storage::ReplaceFile(
      name, std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
  ::umask(previous);
  return static_cast<bool>(outcome);
}

}  // namespace gvn_serve
