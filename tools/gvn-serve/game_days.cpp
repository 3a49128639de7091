/*
 * Keeps the table that gives each game of a week its day, and turns a game's day into its kickoff
 * time. The table is one text file: reading rebuilds the map from the lines that parse, writing
 * puts the whole map back in the same form. A day taken from outside should pass through
 * GameDayOfDate first, because writing checks nothing while reading drops a line whose date is no
 * day of the calendar.
 */
#include "tools/gvn-serve/game_days.h"

#include <cstdio>
#include <fstream>
#include <sstream>

#include "storage/dbf_table.h"
#include "tools/gvn-serve/side_files.h"

namespace gvn_serve {
namespace {

// A whole number of 1 to `digits` digits and nothing else.
std::optional<int> Number(std::string_view text, size_t digits) {
  // The length limit also keeps the sum below well inside an int. Signs and blanks are refused
  // like any other character that is not a digit.
  if (text.empty() || text.size() > digits) return std::nullopt;
  int value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  return value;
}

// YYYY-MM-DD naming a day of the calendar. Checked without the time-zone conversion, which
// reads the zone's file on every call and made each import of a week re-read it for every
// stored game day.
bool IsDate(std::string_view text) {
  if (text.size() != 10 || text[4] != '-' || text[7] != '-') return false;
  const std::optional<int> year = Number(text.substr(0, 4), 4);
  const std::optional<int> month = Number(text.substr(5, 2), 2);
  const std::optional<int> day = Number(text.substr(8, 2), 2);
  if (!year || !month || !day) return false;
  storage::DateRec date;
  date.Day = static_cast<uint16_t>(*day);
  date.Month = static_cast<uint16_t>(*month);
  date.Year = static_cast<uint16_t>(*year);
  return storage::IsValidDate(date);
}

}  // namespace

// The blanks are the file's own separators: WriteGameDays writes the key as it stands and
// ReadGameDays splits it again, so no part may be empty or hold a blank.
std::string GameDayKey(const std::string& week, const std::string& home, const std::string& visitor) {
  return week + " " + home + " " + visitor;
}

GameDays ReadGameDays() {
  GameDays days;
  std::ifstream in(kGameDaysFile);
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream words(line);
    std::string week, home, visitor, date, more;
    // A fifth word damages a line as much as a missing one.
    if (!(words >> week >> home >> visitor >> date) || (words >> more)) continue;
    if (home.size() != 2 || visitor.size() != 2 || !IsDate(date)) continue;
    // When a game stands in the file twice, its last good line wins.
    days[GameDayKey(week, home, visitor)] = date;
  }
  return days;
}

bool WriteGameDays(const GameDays& days) {
  std::string text;
  for (const auto& [game, date] : days) text += game + " " + date + "\n";
  return WriteWholeFile(kGameDaysFile, text, 0644);
}

// The returned function owns its copy of the table, so later changes to the caller's map do not
// reach it.
season::Kickoff KickoffOfDays(GameDays days) {
  return [days = std::move(days)](const season::Game& game) -> std::optional<int64_t> {
    const auto day = days.find(GameDayKey(game.week, game.home, game.visitor));
    if (day == days.end()) return std::nullopt;
    const std::optional<std::time_t> start = StartOfDay(day->second);
    if (!start) return std::nullopt;
    return static_cast<int64_t>(*start);
  };
}

std::optional<std::string> GameDayOfDate(std::string_view date) {
  if (IsDate(date)) return std::string(date);
  const size_t first = date.find('/'), second = date.find('/', first == std::string_view::npos ? 0 : first + 1);
  if (first == std::string_view::npos || second == std::string_view::npos) return std::nullopt;
  const std::optional<int> month = Number(date.substr(0, first), 2);
  const std::optional<int> day = Number(date.substr(first + 1, second - first - 1), 2);
  const std::optional<int> year = Number(date.substr(second + 1), 4);
  // A short year is refused rather than guessed: "9/7/25" would otherwise be padded to
  // "0025-09-07".
  if (!month || !day || !year || *year < 1000) return std::nullopt;
  char text[32];
  // "9/7/2025" becomes "2025-09-07", and IsDate then decides whether the month has such a day.
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", *year, *month, *day);
  if (!IsDate(text)) return std::nullopt;
  return std::string(text);
}

}  // namespace gvn_serve
