// The public game data file that the tools read (one game a line: date, season, week, playoff
// flag, home team, home score, away score, away team, the favourite's abbreviation, the
// favourite's spread, the over/under line, stadium and weather): its columns, its playoff rounds
// and its team names, each named by the franchise it belongs to.
//
// A franchise is known by its team code in a league, its line in the league's standard team
// list, and keeps that code wherever it played: the Oilers (the Titans), Colts, Cardinals,
// Raiders, Rams, Chargers and Patriots under every name the data gives them, and Washington
// under its three. The 30-team list is the league of 1996 (football.dat's order): its code 1 is
// the organisation that played in Cleveland as the Browns until 1995 and in Baltimore as the
// Ravens from 1996, and the Browns of 1999 on and the Texans have no code there. The 32-team
// list is the league of 2025, where the Browns' games of 1966-1995 and of 1999 on are the
// Browns' and the Ravens begin in 1996.
#pragma once
#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "season/codes.h"

namespace gamedata {

// ---------------------------------------------------------------------------------------------
// Columns and lines.

enum class Column : size_t {
  Season, Week, Playoff, Home, HomeScore, AwayScore, Away, Favourite, Spread, OverUnder, Date, Count
};
inline constexpr size_t kColumnCount = static_cast<size_t>(Column::Count);
// The header names of the columns, in the order of Column.
inline constexpr std::array<const char*, kColumnCount> kColumnNames{{
    "schedule_season", "schedule_week", "schedule_playoff", "team_home", "score_home",
    "score_away", "team_away", "team_favorite_id", "spread_favorite", "over_under_line",
    "schedule_date",
}};

// One game line: where it stands in the file (counted from 1) and its fields by column.
struct GameLine {
  int line = 0;
  std::array<std::string, kColumnCount> fields;
  const std::string& operator[](Column column) const { return fields[static_cast<size_t>(column)]; }
};

struct GameLines {
  std::vector<GameLine> lines;  // every line after the header, in file order
  std::string error;            // empty, or "line N: what is wrong"; no lines then
};

// The file read whole: sound CSV, a header with every column of Column, and every further line
// with exactly the header's number of fields. Anything else is an error naming its line. With a
// season, only that season's lines are kept (every line is still read and checked).
GameLines ReadGameLines(std::string_view csv_text, std::optional<int> season = std::nullopt);

// A field that holds a whole number from low to high, and nothing else (not even a blank).
std::optional<int> WholeNumber(std::string_view field, int low, int high);
// A field as a refusal quotes it: "\"Houston Texans\"".
std::string Quoted(std::string_view field);

// The favourite's abbreviation of an even game (its spread is 0).
inline constexpr const char* kEvenGame = "PICK";

// ---------------------------------------------------------------------------------------------
// Playoff rounds: the week column of a playoff game names its round. The programs number a
// round on from the season's last regular week, the rounds that season had in their order.

inline constexpr std::array<const char*, 4> kPlayoffRounds{{"Wildcard", "Division", "Conference", "Superbowl"}};
// The round's place in kPlayoffRounds; -1 for a text that names no round.
int PlayoffRound(std::string_view week);

// Numbers the weeks of one season: give it every line's week first (Note), then ask.
class SeasonWeeks {
 public:
  // A regular week's number, or a playoff round (-1 for neither; such a line is not counted).
  void NoteRegularWeek(int week);
  void NoteRound(int round);
  // The week number of a round: the last regular week noted, then one per round played.
  int WeekOfRound(int round) const;

 private:
  int last_regular_week_ = 0;
  std::array<bool, kPlayoffRounds.size()> played_{};
};

// ---------------------------------------------------------------------------------------------
// Franchises.

// The franchise's code in the league of a team name as the data spells it in that season; 0 for
// a name of no franchise of that league (the Browns of 1999 on and the Texans in the 30-team
// league, the Browns of 1996-1998, a garbled name).
int FranchiseOfTeam(std::string_view name, int season, const season::League& league);
// The franchise of a name in any season: the names of a team list such as football.dat's.
int FranchiseOfTeam(std::string_view name, const season::League& league);
// The franchise of a favourite's abbreviation in a season ("TEN" 5 of the 30-team list, "CLE"
// 1 there and 4 in the 32-team list, "HOU" the Oilers until 1996 and the Texans from 2002); 0
// when unknown.
int FranchiseOfAbbreviation(std::string_view abbreviation, int season, const season::League& league);

}  // namespace gamedata
