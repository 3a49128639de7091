// The season files of gvn_135, in one place: the team list and statistic labels of football.dat,
// team codes and week codes, the stored form of spreads and totals, the field lists of
// schedule.dbf, comp_pks.dbf, a pick table and teamstat.dbf, the user list, and the creation of a
// season table. Every screen uses these instead of repeating field lists or conversions.
//
// The decimal conversion lives here (DecimalValue): the table engine's TextToReal trims trailing
// blanks and takes an empty text as 0, which is a different rule.
//
// Field names are given as they are passed when a table is created ("Week", "Ov_Un"); the table
// stores them in capitals and every by-name access ignores case, so screens may pass them as is.
#pragma once
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace season {

// ---------------------------------------------------------------------------------------------
// File names, all in the current directory.

inline constexpr const char* kFootballFile = "football.dat";
inline constexpr const char* kTeamStatFile = "teamstat.dbf";
inline constexpr const char* kScheduleFile = "schedule.dbf";
inline constexpr const char* kCompPicksFile = "comp_pks.dbf";
inline constexpr const char* kUserFile = "user";
inline constexpr const char* kUserFirstLine = "This line must be here";

// ---------------------------------------------------------------------------------------------
// Conversions.

// The one text-to-number conversion of the season data: leading blanks are skipped, the rest
// must be a complete decimal number (optional sign, digits, optional point and fraction,
// optional exponent); anything else, trailing blanks and the empty text included, gives 0.
double DecimalValue(std::string_view text);
// DecimalValue rounded half away from zero to a whole number (0 when out of int range).
int WholeValue(std::string_view text);

// A team code, score or injury adjustment n of 0-99 as two digits with a leading zero ("07").
// Numbers outside 0-99 come out as their plain decimal digits.
std::string TwoDigitCode(int n);

// ---------------------------------------------------------------------------------------------
// Teams. Team code n (1-30) is line 26 + n of football.dat; 1-15 AFC, 16-30 NFC.

inline constexpr int kTeamCount = 30;
inline constexpr int kConferenceSize = 15;
inline constexpr int kStatisticCount = 25;
inline constexpr const char* kNoTeam = "00";  // a team-code field naming no team

inline bool IsTeamCode(int code) { return code >= 1 && code <= kTeamCount; }
inline bool IsAfcTeam(int code) { return code >= 1 && code <= kConferenceSize; }

// Names indexed by team code; index 0 is always empty.
using TeamList = std::array<std::string, kTeamCount + 1>;
// Reads the 30 team names of football.dat (lines 27-56). Lines end in CR LF or LF alone; a line
// is cut at 255 characters; a short or missing file gives empty names for the missing lines.
TeamList ReadTeamList(const std::string& file_name = kFootballFile);
// The 25 statistic label lines (lines 2-26) as stored, each still ending in the one character
// that the statistics screen leaves off; empty for lines the file lacks.
std::array<std::string, kStatisticCount> ReadStatisticLabels(
    const std::string& file_name = kFootballFile);

// The text from the last blank of a team name to its end, that blank included (" Bills").
// A name without a blank has no short name of that form; the whole name stands for it.
std::string ShortName(std::string_view team_name);

// ---------------------------------------------------------------------------------------------
// Weeks. A week code is two characters: "P1".."P9" for pre-season weeks, "01".."30" otherwise.
// Screens select a week's records by comparing the Week field with the code as text.

inline constexpr int kPreseasonWeeks = 9;
inline constexpr int kSeasonWeeks = 30;
inline constexpr const char* kExitWeek = "exit";  // SelectWeek's other result

std::string SeasonWeekCode(int week);     // 1-30 -> "01".."30"; "" outside
std::string PreseasonWeekCode(int week);  // 1-9 -> "P1".."P9"; "" outside
bool IsWeekCode(std::string_view text);
bool IsPreseasonWeekCode(std::string_view text);

// ---------------------------------------------------------------------------------------------
// Spreads and totals are stored as two digits, a point and one digit ("07.0", "42.5").

// Brings a typed value to the stored form: without a point ".0" is appended; then a text of two
// characters gets "00" in front and one of three characters "0" (7 -> 07.0, 3.5 -> 03.5,
// 42 -> 42.0). Longer texts are left as they are; the caller checks what was typed.
std::string SpreadStoredForm(std::string typed);
// A value as the stored form, rounded to one decimal ("07.0"); negative values get a "-" first.
std::string SpreadText(double value);

// ---------------------------------------------------------------------------------------------
// Field lists.

struct FieldSpec {
  const char* name;
  char type;
  uint8_t length;
  uint8_t decimals;
};

// schedule.dbf: one record per game, 25 character fields.
inline constexpr std::array<FieldSpec, 25> kScheduleFields{{
    {"Week", 'C', 2, 0},     {"Home", 'C', 2, 0},    {"Visitor", 'C', 2, 0},
    {"Favorite", 'C', 2, 0}, {"Spread", 'C', 4, 0},  {"Ov_Un", 'C', 4, 0},
    {"HQB", 'C', 2, 0},      {"HRB", 'C', 2, 0},     {"HRE", 'C', 2, 0},
    {"HOL", 'C', 2, 0},      {"HDL", 'C', 2, 0},     {"HLB", 'C', 2, 0},
    {"HSE", 'C', 2, 0},      {"VQB", 'C', 2, 0},     {"VRB", 'C', 2, 0},
    {"VRE", 'C', 2, 0},      {"VOL", 'C', 2, 0},     {"VDL", 'C', 2, 0},
    {"VLB", 'C', 2, 0},      {"VSE", 'C', 2, 0},     {"WGE", 'C', 2, 0},
    {"WSP", 'C', 2, 0},      {"WFG", 'C', 2, 0},     {"HMSC", 'C', 2, 0},
    {"VSSC", 'C', 2, 0},
}};

// The seven injury groups of one side, in field order, with the largest step count of each:
// 1..M weaker by v percent, M+1..2M stronger by v-M percent.
struct InjuryGroup {
  const char* home_field;
  const char* visitor_field;
  int max_steps;
};
inline constexpr std::array<InjuryGroup, 7> kInjuryGroups{{
    {"HQB", "VQB", 15}, {"HRB", "VRB", 10}, {"HRE", "VRE", 10}, {"HOL", "VOL", 15},
    {"HDL", "VDL", 20}, {"HLB", "VLB", 15}, {"HSE", "VSE", 15},
}};

// comp_pks.dbf and every user's pick table: the same 10 character fields.
inline constexpr std::array<FieldSpec, 10> kPickFields{{
    {"Week", 'C', 2, 0},     {"Home", 'C', 2, 0},     {"Visitor", 'C', 2, 0},
    {"Favorite", 'C', 2, 0}, {"Spread", 'C', 4, 0},   {"Ov_Un", 'C', 4, 0},
    {"Pick_Ats", 'C', 2, 0}, {"Star_Ats", 'C', 1, 0}, {"Pick_O_U", 'C', 2, 0},
    {"Star_O_U", 'C', 1, 0},
}};

// Pick encodings.
inline constexpr const char* kStarPlain = "0";    // a pick without a star; "1".."4" stars
inline constexpr const char* kStarUnrated = "5";  // not yet rated
inline constexpr const char* kPickOver = "OV";
inline constexpr const char* kPickUnder = "UN";
inline constexpr const char* kNoPick = "00";

// teamstat.dbf: the name field, the 25 statistics in the order that football.dat's label lines
// name them, and the flag ("T" updated since the last reset, "F" due).
inline constexpr const char* kTeamNameField = "team__name";
inline constexpr std::array<const char*, kStatisticCount> kStatisticFields{{
    "game__play", "pass__atts", "pass__comp", "pass___yds", "pass___tds",
    "pass___int", "oppassatts", "oppasscomp", "op_passyds", "op_passtds",
    "op_passint", "run___atts", "run____yds", "run____tds", "op_runatts",
    "op_run_yds", "op_run_tds", "fumbles___", "fieldgoals", "point_made",
    "point_alwd", "of_run_rnk", "of_pss_rnk", "df_run_rnk", "df_pss_rnk",
}};
inline constexpr const char* kStatsFlagField = "stats_flag";

// Creates a new, empty table file: CreateTableFile, then the placeholder field renamed to the
// first field of the list and the others added in order, then Close. The table engine reports
// its own failures (tone, sticky code); the file is left as far as it got.
void CreateSeasonTable(const std::string& file_name, std::span<const FieldSpec> fields);

// ---------------------------------------------------------------------------------------------
// The user list "user": line 1 is kUserFirstLine, then one line per user: the 8-letter file key
// ("A".."Y") followed at once by the user's name. At most 30 lines, so at most 29 users.

inline constexpr int kMaxUserListLines = 30;
inline constexpr size_t kFileKeyLength = 8;

// True for exactly 8 capital letters from A to Y: the only texts used to name a pick table.
bool IsFileKey(std::string_view key);
// The pick table of a file key: the key and ".dbf"; "" when the key is not a file key.
std::string PickTableName(std::string_view key);

// Reads a text file line by line: CR LF or LF alone ends a line, a line is cut at 255
// characters, a missing file gives no lines. False when the file cannot be opened.
bool ReadTextLines(const std::string& file_name, std::vector<std::string>& lines);
// Writes lines to a text file, each ended by CR LF, replacing the file. False on any failure.
bool WriteTextLines(const std::string& file_name, std::span<const std::string> lines);

// Creates the user list holding only its first line; false when it cannot be written.
bool CreateUserList(const std::string& file_name = kUserFile);

}  // namespace season
