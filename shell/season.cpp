/*
 * Turns the text kept in the season's files into numbers, codes and lists of lines and back, and
 * builds new tables from field lists. Line-based files are read and written through ReadTextLines
 * and WriteTextLines, and the team names and statistic labels are fixed slices of the lines read.
 * Text that is not a number becomes 0, and a week or file key outside its range becomes an empty
 * text, so callers must check for those results themselves. No state is kept between calls.
 */
#include "shell/season.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>

#include "platform/files.h"
#include "storage/dbf_table.h"

namespace season {

namespace {

constexpr size_t kMaxTextLength = 255;
constexpr int kTeamLinesStart = 26;  // lines skipped before the team names
constexpr int kLabelLinesStart = 1;  // lines skipped before the statistic labels

enum class SeasonFileMode { Read, Replace };

// Opens a season text file. DOS names are case-insensitive: an existing file is found whatever
// the case of its name, and replacing it keeps that name.
std::FILE* OpenSeasonFile(const std::string& file_name, SeasonFileMode mode) {
  if (file_name.empty()) return nullptr;
  if (mode == SeasonFileMode::Read) {
    // Binary mode hands over CR and LF as stored, which ReadTextLines needs to tell the two line
    // endings apart.
    return std::fopen(platform::ResolveExistingName(file_name).c_str(), "rb");
  }
  return std::fopen(platform::NameForNewFile(file_name).c_str(), "wb");
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Length of the run of digits at position i.
size_t DigitRun(std::string_view text, size_t i) {
  size_t start = i;
  while (i < text.size() && IsDigit(text[i])) ++i;
  return i - start;
}

// Reads lines first..first+count-1 (0-based) of a text file; missing lines stay empty.
template <size_t N>
std::array<std::string, N> ReadLineRange(const std::string& file_name, size_t first) {
  std::array<std::string, N> result{};
  std::vector<std::string> lines;
  ReadTextLines(file_name, lines);
  for (size_t i = 0; i < N && first + i < lines.size(); ++i) result[i] = lines[first + i];
  return result;
}

}  // namespace

// Walks the expected shape of a number first and converts only when that walk ends exactly at the
// end of the text. For "  -3.5e1" the blanks go, one whole digit, one fraction digit and one
// exponent digit bring pos to 6, the full length, and the result is -35.
double DecimalValue(std::string_view text) {
  size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  std::string_view number = text.substr(i);
  size_t pos = 0;
  if (pos < number.size() && (number[pos] == '+' || number[pos] == '-')) ++pos;
  size_t whole = DigitRun(number, pos);
  pos += whole;
  size_t fraction = 0;
  if (pos < number.size() && number[pos] == '.') {
    fraction = DigitRun(number, pos + 1);
    pos += 1 + fraction;
  }
  // One digit on either side of the point is enough: "5." and ".5" pass, while "", "-" and "."
  // stop here, as do words such as "inf" that from_chars would accept.
  if (whole + fraction == 0) return 0;
  if (pos < number.size() && (number[pos] == 'e' || number[pos] == 'E')) {
    size_t exp = pos + 1;
    if (exp < number.size() && (number[exp] == '+' || number[exp] == '-')) ++exp;
    size_t digits = DigitRun(number, exp);
    if (digits == 0) return 0;
    pos = exp + digits;
  }
  if (pos != number.size()) return 0;
  // from_chars takes no leading '+'.
  std::string_view parse = number.front() == '+' ? number.substr(1) : number;
  double value = 0;
  auto [end, error] = std::from_chars(parse.data(), parse.data() + parse.size(), value);
  // A well-formed number can still be too large for a double, such as 1e999; it also counts as 0.
  if (error != std::errc() || end != parse.data() + parse.size() || !std::isfinite(value)) return 0;
  return value;
}

int WholeValue(std::string_view text) {
  double rounded = std::round(DecimalValue(text));
  // Compared while still a double, because converting an out-of-range double to int is undefined.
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
  auto names = ReadLineRange<kTeamCount>(file_name, kTeamLinesStart);
  TeamList list{};
  // The names count from 0 and team codes from 1, so names[0] goes to code 1 and list[0] stays
  // empty.
  for (int code = 1; code <= kTeamCount; ++code) list[code] = names[code - 1];
  return list;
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
  // Both characters must be known digits before the arithmetic below; "00" and "31" get past this
  // line and fail the range test.
  if (text.size() != 2 || !IsDigit(text[0]) || !IsDigit(text[1])) return false;
  int week = (text[0] - '0') * 10 + (text[1] - '0');
  return week >= 1 && week <= kSeasonWeeks;
}

std::string SpreadStoredForm(std::string typed) {
  // The point is added before the length is measured, so "7" is padded as the three characters
  // "7.0". A typed ".5" becomes "00.5", and an empty text ends as "00.0".
  if (typed.find('.') == std::string::npos) typed += ".0";
  if (typed.size() == 2) {
    typed.insert(0, "00");
  } else if (typed.size() == 3) {
    typed.insert(0, "0");
  }
  return typed;
}

std::string SpreadText(double value) { return ZeroFilledText(value, 4, 1); }

void CreateSeasonTable(const std::string& file_name, std::span<const FieldSpec> fields) {
  // Leaves before any file is created, since front() needs at least one field.
  if (fields.empty()) return;
  CreateTableFile(file_name);
  DbfTable table = Open(file_name);
  const FieldSpec& first = fields.front();
  table.RedefineFieldByName("NewField", first.name, first.type, first.length, first.decimals);
  for (const FieldSpec& field : fields.subspan(1)) {
    table.AddField(field.name, field.type, field.length, field.decimals);
  }
  table.Close();
}

bool IsFileKey(std::string_view key) {
  if (key.size() != kFileKeyLength) return false;
  // With only A to Y accepted, no dot, blank or path separator can reach the file name that
  // PickTableName builds.
  for (char c : key) {
    if (c < 'A' || c > 'Y') return false;
  }
  return true;
}

std::string PickTableName(std::string_view key) {
  if (!IsFileKey(key)) return "";
  return std::string(key) + ".dbf";
}

bool ReadTextLines(const std::string& file_name, std::vector<std::string>& lines) {
  lines.clear();
  std::FILE* file = OpenSeasonFile(file_name, SeasonFileMode::Read);
  if (file == nullptr) return false;
  std::string line;
  bool pending = false;  // a line has started (text or an ending seen since the last push)
  bool after_cr = false;
  // An int, so that EOF stays distinct from every byte value.
  int c;
  while ((c = std::fgetc(file)) != EOF) {
    if (c == '\n') {
      lines.push_back(line);
      line.clear();
      pending = false;
      after_cr = false;
      continue;
    }
    if (after_cr) {
      // A CR not followed by LF belongs to the line.
      if (line.size() < kMaxTextLength) line += '\r';
      after_cr = false;
    }
    if (c == '\r') {
      // The CR is held back until the next byte shows whether it belongs to a line ending:
      // "A\r\r\n" gives the line "A\r", the first CR being text and the second part of the ending.
      after_cr = true;
    } else if (line.size() < kMaxTextLength) {
      line += static_cast<char>(c);
    }
    pending = true;
  }
  if (after_cr && line.size() < kMaxTextLength) line += '\r';
  // A last line without an ending still counts; DOS editors often leave a Ctrl-Z at the end.
  if (pending && !(line.size() == 1 && line[0] == '\x1a')) lines.push_back(line);
  std::fclose(file);
  return true;
}

bool WriteTextLines(const std::string& file_name, std::span<const std::string> lines) {
  std::FILE* file = OpenSeasonFile(file_name, SeasonFileMode::Replace);
  if (file == nullptr) return false;
  bool ok = true;
  for (const std::string& line : lines) {
    // After the first failed write, ok stops all further writes, but the loop still runs out and
    // the file is still closed.
    ok = ok && std::fwrite(line.data(), 1, line.size(), file) == line.size();
    ok = ok && std::fwrite("\r\n", 1, 2, file) == 2;
  }
  // fclose stands first so that it runs even when ok is already false. Its result counts because
  // buffered data may reach the disk only here.
  ok = (std::fclose(file) == 0) && ok;
  return ok;
}

bool CreateUserList(const std::string& file_name) {
  // The span needs a std::string object to point at, and this one lives until the write is done.
  const std::string first_line = kUserFirstLine;
  return WriteTextLines(file_name, std::span(&first_line, 1));
}

}  // namespace season
