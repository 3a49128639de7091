// The codes and conversions of the season files: file names, the decimal conversion, team codes
// and the team list of football.dat, week codes, the stored form of spreads and totals, and the
// pick encodings.
//
// The decimal conversion (DecimalValue) skips leading blanks and reads the rest with the table
// engine's number grammar; the engine's TextToReal trims trailing blanks and takes an empty text
// as 0, which is a different rule.
#pragma once
#include <array>
#include <optional>
#include <string>
#include <string_view>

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
// Teams. Team code n is line 26 + n of football.dat. The league has 30 teams (codes 1-15 AFC,
// 16-30 NFC) unless football.dat also names teams on lines 57 and 58: then it has 32 (codes 1-16
// AFC, 17-32 NFC). Every screen, rule and tool asks the League of its team list.

// The 30-team league's sizes, which its screens and files are laid out for.
inline constexpr int kTeamCount = 30;
inline constexpr int kConferenceSize = 15;
inline constexpr int kMaxTeamCount = 32;  // the largest league a football.dat can name
inline constexpr int kStatisticCount = 25;
inline constexpr const char* kNoTeam = "00";  // a team-code field naming no team

struct League {
  int team_count;
  int conference_size;  // codes 1..conference_size are the AFC, the rest the NFC

  constexpr bool IsTeamCode(int code) const { return code >= 1 && code <= team_count; }
  constexpr bool IsAfcTeam(int code) const { return code >= 1 && code <= conference_size; }
  // A week's games: every team at most once, so half the league.
  constexpr int MaxWeekGames() const { return team_count / 2; }
  constexpr bool operator==(const League&) const = default;
};
inline constexpr League kLeague30{.team_count = kTeamCount, .conference_size = kConferenceSize};
inline constexpr League kLeague32{.team_count = kMaxTeamCount, .conference_size = 16};

// Team codes of the 30-team league.
inline bool IsTeamCode(int code) { return kLeague30.IsTeamCode(code); }
inline bool IsAfcTeam(int code) { return kLeague30.IsAfcTeam(code); }

// Names indexed by team code; index 0 and the codes past the league are always empty.
using TeamList = std::array<std::string, kMaxTeamCount + 1>;
// Reads the team names of football.dat (lines 27-56, and 57-58 in a 32-team league). Lines end
// in CR LF or LF alone; a line is cut at 255 characters; a short or missing file gives empty
// names for the missing lines (and so the 30-team league).
TeamList ReadTeamList(const std::string& file_name = kFootballFile);
// The league a team list names: 32 teams when codes 31 and 32 have names, else 30.
League LeagueOf(const TeamList& names);
// The league of a football.dat, the current directory's by default.
League ReadLeague(const std::string& file_name = kFootballFile);
// The 25 statistic label lines (lines 2-26) as stored, each still ending in the one character
// that the statistics screen leaves off; empty for lines the file lacks.
std::array<std::string, kStatisticCount> ReadStatisticLabels(
    const std::string& file_name = kFootballFile);

// The team a team-code field names: its value (DecimalValue, rounded) when that is a team code,
// nothing for any other text (a damaged field, "00" for no team).
std::optional<int> TeamCodeOf(std::string_view code_text, const League& league = kLeague30);
// That team's name in `names`; nothing when the field names no team.
std::optional<std::string> TeamNameOf(const TeamList& names, std::string_view code_text);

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

// Typed answers brought to their stored form: a spread or total of 0 to 99.9 with at most one
// decimal ("7" -> "07.0", ".5" -> "00.5"), a score of 0 to 99 ("7" -> "07", " 3 " -> "03").
// Blanks around the number are ignored. Nothing for a text that is not such a number; the
// editors then say so and ask again, and gvn-import refuses the line, so a stored field always
// reads back as what was given.
std::optional<std::string> StoredSpread(const std::string& typed);
std::optional<std::string> StoredScore(const std::string& typed);

// ---------------------------------------------------------------------------------------------
// Pick encodings.
inline constexpr const char* kStarPlain = "0";    // a pick without a star; "1".."4" stars
inline constexpr const char* kStarUnrated = "5";  // not yet rated
inline constexpr const char* kPickOver = "OV";
inline constexpr const char* kPickUnder = "UN";
inline constexpr const char* kNoPick = "00";

}  // namespace season
