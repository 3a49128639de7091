// The records of the season tables and their readers and writers: a game of schedule.dbf, a pick
// of comp_pks.dbf or a user's pick table, a team's statistics of teamstat.dbf. The screens read
// and write the tables through these and never name a field themselves.
//
// Every text is the field's text as stored, its full width (a two-character code stays "07", a
// spread "07.0"); conversions are the caller's (season/codes.h). Each call opens the table it
// needs and closes it before it returns, so nothing is held between two calls; a table that
// cannot be opened ends the program as Open does.
//
// A field the table lacks reads as an empty text and is left out when writing.
// Loops over a table's records stop at the first record that cannot be read, so a header that
// counts more records than the file holds never sends a loop through records that are not there.
#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "season/codes.h"
#include "season/tables.h"

namespace season {

// ---------------------------------------------------------------------------------------------
// Games: schedule.dbf.

inline constexpr size_t kInjuryGroupCount = kInjuryGroups.size();
// The three weather fields, in field order: general (wge), special teams (wsp), field goals (wfg).
inline constexpr size_t kWeatherCount = 3;
inline constexpr size_t kGeneralWeather = 0, kSpecialTeamsWeather = 1, kFieldGoalWeather = 2;
enum class Side { Home, Visitor };

struct Game {
  int32_t record = 0;  // its record number in schedule.dbf; 0 before it is stored
  std::string week, home, visitor, favorite, spread, over_under;
  // Injury values by group in the order of kInjuryGroups (hqb..hse, vqb..vse).
  std::array<std::string, kInjuryGroupCount> home_injury, visitor_injury;
  std::array<std::string, kWeatherCount> weather;  // wge, wsp, wfg
  std::string home_score, visitor_score;           // hmsc, vssc

  std::string& injury(Side side, size_t group) {
    return side == Side::Home ? home_injury[group] : visitor_injury[group];
  }
  const std::string& injury(Side side, size_t group) const {
    return side == Side::Home ? home_injury[group] : visitor_injury[group];
  }
};

// A game as the schedule screen enters it: the week and the two team codes, the home team as
// favourite, spread and total "00.0", every other field "00".
Game NewGame(const std::string& week_code, const std::string& home, const std::string& visitor);

// Every game of the schedule in record order, each with its record number.
std::vector<Game> ReadGames();
// A week of the 30-team league holds at most 15 games, one of the 32-team league 16 (half the
// league's teams: League::MaxWeekGames); a damaged schedule may hold more.
inline constexpr size_t kMaxWeekGames = 15;
// The first games of a week in record order, as many as a week of the current directory's
// league holds, each with its record number.
std::vector<Game> ReadWeekGames(const std::string& week_code);
// The game at a record number; nothing when the table has no such record.
std::optional<Game> ReadGame(int32_t record);
// The first game of the week between these two team-code texts; nothing when there is none.
std::optional<Game> FindGame(const std::string& week_code, const std::string& home,
                             const std::string& visitor);
// Appends a new record holding the game (its record number is not used).
void AppendGame(const Game& game);
// Appends the games in order to a table of schedule.dbf's layout named `file_name` (a past
// season's schedule, say), in one opening. False when the table engine reported a failure; the
// records written before it stay.
bool AppendGames(const std::string& file_name, std::span<const Game> games);
// Writes every field of the game back to its record. False (and nothing written) when the
// record has gone.
bool RewriteGame(const Game& game);

// Writes many games into a schedule table in one opening: a game with a record number back to
// that record (every field), one without appended as a new record. False when a record has gone
// or the table engine failed; the table may then hold part of the games, so a caller that must
// not leave half a change writes into a copy and puts it in place only on success.
bool StoreGames(const std::string& file_name, std::span<const Game> games);

// Removes every record of the week from a table with a Week field (schedule.dbf, comp_pks.dbf, a
// pick table) and packs it.
void RemoveWeek(const std::string& file_name, const std::string& week_code);

// ---------------------------------------------------------------------------------------------
// Picks: comp_pks.dbf and the users' pick tables.

struct Pick {
  std::string week, home, visitor, favorite, spread, over_under;
  std::string ats_pick, ats_star;      // pick_ats, star_ats
  std::string total_pick, total_star;  // pick_o_u, star_o_u
  int32_t record = 0;  // its record number in the table it was read from; 0 before it is stored
};

// Every pick of the table in record order, each with its record number; with a week code, that
// week's only.
std::vector<Pick> ReadPicks(const std::string& file_name, const std::string& week_code = "");
// A game as a pick record holds it: its week, teams, favourite, spread and total, no picks yet.
Pick PickOfGame(const Game& game);
// Appends one new record per pick (their record numbers are not used).
void AppendPicks(const std::string& file_name, std::span<const Pick> picks);

// The writers below rebuild the whole table in a new file and put it in place only once it is
// complete, so a kill or a full disk at any write leaves the table as before or as after, never
// part of a week; each answers false (the table as before) when the new table was not written.
//
// Writes the four pick fields of each pick (team and stars against the spread, side and stars on
// the total) to the pick's record; every other field and record stays as stored. A pick whose
// record has gone is passed over.
bool StorePickChoices(const std::string& file_name, std::span<const Pick> picks);
// StorePickChoices in two halves, for a caller that puts several tables in place with one flush
// of their directory (storage::PutInPlace, holding the directory's lock from one to the other):
// the new table written and flushed beside the old one, which is not changed. The name to put in
// place, or nothing when the new table was not written.
std::optional<std::string> WritePickChoices(const std::string& file_name, std::span<const Pick> picks);
// The week's records go (and records marked deleted with them), then one new record per pick.
bool ReplaceWeekPicks(const std::string& file_name, const std::string& week_code,
                      std::span<const Pick> picks);
// A member's first visit of a week: the week's games (as pick records) that the table does not
// hold yet, by home and visiting team, are appended together. A week holding fewer records than
// the week's games (copied only in part by an older program) is so completed up to their number;
// a week holding as many is not written.
enum class WeekCopy { Present, Copied, NoGames, NotWritten };
WeekCopy CopyWeekGames(const std::string& file_name, const std::string& week_code,
                       std::span<const Pick> games);
// The week in a member's pick table, the schedule's games of the week copied in unpicked (no
// team, no side, both unrated) on the first visit, or the rest of them after a copy an older
// program left unfinished. Later changes to the schedule do not reach games already there.
WeekCopy CopyWeekOnFirstVisit(const std::string& file_name, const std::string& week_code);

// ---------------------------------------------------------------------------------------------
// Team statistics: teamstat.dbf, one record per team, record n normally team code n.

struct TeamStatistics {
  int32_t record = 0;
  std::string name;                                 // team__name
  std::array<std::string, kStatisticCount> values;  // in the order of kStatisticFields
  std::string flag;                                 // stats_flag: "T" updated, "F" due
  const std::string& value(Statistic statistic) const {
    return values[static_cast<size_t>(statistic)];
  }
  std::string& value(Statistic statistic) { return values[static_cast<size_t>(statistic)]; }
  // The most digits a whole number may have to fit each statistic's field: a numeric field with
  // decimals also holds the point and the decimals. Filled by ReadTeamStatistics only.
  std::array<size_t, kStatisticCount> digit_room{};
};

// The statistics at a record number; nothing when the table has no such record.
std::optional<TeamStatistics> ReadTeamStatistics(int32_t record);
// The teams (index = team code, 1 to the league's size) whose record is due for an update
// (flag "F"); false for the codes past the league.
using TeamFlags = std::array<bool, kMaxTeamCount + 1>;
TeamFlags TeamsDueForStatistics(const League& league);
// For each team code: the last record whose name equals the team's name exactly (the field's
// full width included), else the record numbered by the code; nothing when neither exists.
// One pass over the table for all the codes.
std::vector<std::optional<TeamStatistics>> FindTeamStatistics(const TeamList& names,
                                                              std::span<const int> codes);
// For each text: the last record whose name contains it (blanks included, so a name padded to
// its column width finds the record stored under that name and not a longer name that begins
// with it); nothing when no record does. A blank or empty text matches no record, since every
// record with a blank name would contain it. One pass over the table for all the texts.
std::vector<std::optional<TeamStatistics>> FindTeamStatisticsContaining(
    std::span<const std::string> names);
// Stores the statistics marked in `replaced` (the others are left as stored: a blank numeric
// field would not store again) and the flag "T". False when the record has gone.
bool StoreTeamStatistics(const TeamStatistics& statistics,
                         const std::array<bool, kStatisticCount>& replaced);
// The statistics marked in `replaced` of many teams, each at its record, in one opening of the
// named table; names and flags are left as they are. False when a record has gone or the table
// engine failed, with the same caution as StoreGames.
bool StoreStatistics(const std::string& file_name, std::span<const TeamStatistics> teams,
                     const std::array<bool, kStatisticCount>& replaced);
// A team's statistics as the statistics screen saves them: the values marked in `replaced`, and
// the flag "T".
struct StatisticsUpdate {
  TeamStatistics team;
  std::array<bool, kStatisticCount> replaced{};
};
// Many such saves in one opening of the named table, with the same caution as StoreGames.
bool StoreUpdatedStatistics(const std::string& file_name, std::span<const StatisticsUpdate> updates);
// Appends a team's record: its name, every statistic that is not empty, and its flag.
void AppendTeamStatistics(const TeamStatistics& statistics);
// Sets the flag of team records 1 to the current directory's league size back to "F".
void RestoreStatisticsFlags();

}  // namespace season
