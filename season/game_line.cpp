/*
 * Builds the fixed-width start of a game's line, its record number and both team names, and reads
 * parts of such a line back.
 */
#include "season/game_line.h"

namespace season {
namespace {

std::string PaddedName(const std::string& name) {
  std::string padded = name.substr(0, kNameWidth);
  padded.resize(kNameWidth, ' ');
  return padded;
}

}  // namespace

std::string GameLineStart(const Game& game, const TeamList& names) {
  const std::string number = std::to_string(game.record);
  std::string line =
      std::string(number.size() < kRecordDigits ? kRecordDigits - number.size() : 0, '0') + number;
  for (const std::string* side : {&game.home, &game.visitor})
    line += PaddedName(TeamNameOf(names, *side).value_or(""));
  return line;
}

// Answers 0 for a line that is too short or has a non-digit among its leading characters.
int32_t GameLineRecord(const std::string& line) {
  if (line.size() < kRecordDigits) return 0;
  int32_t record = 0;
  for (size_t i = 0; i < kRecordDigits; ++i) {
    if (line[i] < '0' || line[i] > '9') return 0;
    record = record * 10 + (line[i] - '0');
  }
  return record;
}

std::string GameLineSlice(const std::string& line, size_t at, size_t length) {
  // substr throws when the start is past the end, so the test comes first.
  return at < line.size() ? line.substr(at, length) : std::string();
}

}  // namespace season
