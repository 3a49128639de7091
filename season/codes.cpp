/*
 * Converts between the text of the season files and the numbers, codes and names used elsewhere. A
 * field's text goes through DecimalValue and WholeValue, and TeamCodeOf then tests the number
 * against a League, which LeagueOf derives from the team names. Typed answers go the other way:
 * StoredSpread and StoredScore check them first, then SpreadStoredForm or TwoDigitCode pads them.
 * Nothing is kept between calls, so ReadLeague reads the file again each time.
 */
#include "season/codes.h"

#include <cmath>
#include <vector>
#include <limits>

#include "season/text_file.h"
#include "storage/decimal.h"
#include "storage/text.h"

namespace season {

namespace {

constexpr int kTeamLinesStart = 26;  // lines skipped before the team names
constexpr int kLabelLinesStart = 1;  // lines skipped before the statistic labels

// Reads lines first..first+count-1 (0-based) of a text file; missing lines stay empty.
template <size_t N>
std::array<std::string, N> ReadLineRange(const std::string& file_name, size_t first) {
  std::array<std::string, N> result{};
  std::vector<std::string> lines;
  ReadTextLines(file_name, lines, first + N);
  // With 40 lines in the file, the team range gets entries 0-13 and the rest stay empty.
  for (size_t i = 0; i < N && first + i < lines.size(); ++i) result[i] = lines[first + i];
  return result;
}

}  // namespace

double DecimalValue(std::string_view text) { return storage::ReadNumberAfterBlanks(text).value_or(0); }

int WholeValue(std::string_view text) {
  double rounded = std::round(DecimalValue(text));
  // Tested before the cast, because converting a double outside int's range is undefined
  // behaviour.
  if (rounded > std::numeric_limits<int>::max() || rounded < std::numeric_limits<int>::min()) {
    return 0;
  }
  return static_cast<int>(rounded);
}

std::string TwoDigitCode(int n) {
  std::string digits = std::to_string(n);
  if (n >= 0 && n <= 9) digits.insert(0, "0");
  return digits;
}

TeamList ReadTeamList(const std::string& file_name) {
  auto names = ReadLineRange<kMaxTeamCount>(file_name, kTeamLinesStart);
  TeamList list{};
  for (int code = 1; code <= kMaxTeamCount; ++code) list[code] = names[code - 1];
  // Lines after a 30-team list are not names of that league.
  if (LeagueOf(list) == kLeague30)
    for (int code = kTeamCount + 1; code <= kMaxTeamCount; ++code) list[code].clear();
  return list;
}

League LeagueOf(const TeamList& names) {
  // Both names are required. If only code 31 has one, the league has 30 teams and ReadTeamList
  // clears that name.
  return !names[kTeamCount + 1].empty() && !names[kMaxTeamCount].empty() ? kLeague32 : kLeague30;
}

League ReadLeague(const std::string& file_name) { return LeagueOf(ReadTeamList(file_name)); }

std::optional<int> TeamCodeOf(std::string_view code_text, const League& league) {
  const int code = WholeValue(code_text);
  // Unreadable text arrives here as 0, which is below the first code and so names no team; "7.6"
  // rounds to 8 and is accepted.
  if (!league.IsTeamCode(code)) return std::nullopt;
  return code;
}

std::optional<std::string> TeamNameOf(const TeamList& names, std::string_view code_text) {
  // The league comes from the list itself, so code 31 is accepted only when the list names 32
  // teams.
  const std::optional<int> code = TeamCodeOf(code_text, LeagueOf(names));
  if (!code) return std::nullopt;
  return names[static_cast<size_t>(*code)];
}

std::array<std::string, kStatisticCount> ReadStatisticLabels(const std::string& file_name) {
  return ReadLineRange<kStatisticCount>(file_name, kLabelLinesStart);
}

std::string ShortName(std::string_view team_name) {
  size_t blank = team_name.rfind(' ');
  if (blank == std::string_view::npos) return std::string(team_name);
  return std::string(team_name.substr(blank));
}

std::string SeasonWeekCode(int week) {
  if (week < 1 || week > kSeasonWeeks) return "";
  return TwoDigitCode(week);
}

std::string PreseasonWeekCode(int week) {
  if (week < 1 || week > kPreseasonWeeks) return "";
  return "P" + std::to_string(week);
}

bool IsPreseasonWeekCode(std::string_view text) {
  return text.size() == 2 && text[0] == 'P' && text[1] >= '1' && text[1] <= '9';
}

bool IsWeekCode(std::string_view text) {
  if (IsPreseasonWeekCode(text)) return true;
  if (text.size() != 2 || !storage::AllDigits(text)) return false;
  int week = (text[0] - '0') * 10 + (text[1] - '0');
  return week >= 1 && week <= kSeasonWeeks;
}

std::string SpreadStoredForm(std::string typed) {
  if (typed.find('.') == std::string::npos) typed += ".0";
  if (typed.size() == 2) {
    typed.insert(0, "00");
  } else if (typed.size() == 3) {
    typed.insert(0, "0");
  }
  return typed;
}

std::string SpreadText(double value) { return storage::ZeroFilledText(value, 4, 1); }

std::optional<std::string> StoredSpread(const std::string& typed) {
  const std::string text = storage::Trim(typed);
  const size_t point = text.find('.');
  std::string whole = text.substr(0, point);
  std::string fraction = point == std::string::npos ? std::string() : text.substr(point + 1);
  while (!fraction.empty() && fraction.back() == '0') fraction.pop_back();
  // Stripping zeros empties both parts of ".0" as well as of "."; the search for a digit keeps the
  // first as zero and refuses the second.
  if (whole.empty() && fraction.empty() && text.find_first_of("0123456789") == std::string::npos)
    return std::nullopt;
  // Either part may be empty (".5", "3."); what is there is digits.
  const auto digits_or_empty = [](std::string_view part) { return part.empty() || storage::AllDigits(part); };
  // A second point ends up in the fraction and fails the digit test, as a minus sign does in the
  // whole part.
  if (!digits_or_empty(whole) || !digits_or_empty(fraction) || whole.size() > 2 || fraction.size() > 1)
    return std::nullopt;
  // Both parts are filled in before padding, so "3." becomes "3.0" and then "03.0".
  return SpreadStoredForm((whole.empty() ? "0" : whole) + "." + (fraction.empty() ? "0" : fraction));
}

std::optional<std::string> StoredScore(const std::string& typed) {
  const std::string text = storage::Trim(typed);
  if (text.size() > 2 || !storage::AllDigits(text)) return std::nullopt;
  return TwoDigitCode(std::stoi(text));
}

}  // namespace season
