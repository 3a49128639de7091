// The game line: the text by which a week's game list hands one game to its editor. The record
// number in three digits, the home and the visiting team's names each padded with blanks to 21
// characters, then the list's own fields from the record.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

#include "season/codes.h"
#include "season/records.h"

namespace season {

inline constexpr size_t kRecordDigits = 3;
inline constexpr size_t kNameWidth = 21;
inline constexpr size_t kHomeNameAt = kRecordDigits;
inline constexpr size_t kVisitorNameAt = kHomeNameAt + kNameWidth;
inline constexpr size_t kGameLineFixed = kVisitorNameAt + kNameWidth;  // 45
inline constexpr int32_t kMaxLineRecord = 999;  // the largest record number three digits hold

// The first 45 characters of a game's line; the game's record must be 1..kMaxLineRecord.
std::string GameLineStart(const Game& game, const TeamList& names);
// The record number at the start of a game line; 0 when it does not read.
int32_t GameLineRecord(const std::string& line);
// Characters [at, at + length) of a line, as far as it has them.
std::string GameLineSlice(const std::string& line, size_t at, size_t length);
inline std::string GameLineHome(const std::string& line) {
  return GameLineSlice(line, kHomeNameAt, kNameWidth);
}
inline std::string GameLineVisitor(const std::string& line) {
  return GameLineSlice(line, kVisitorNameAt, kNameWidth);
}

}  // namespace season
