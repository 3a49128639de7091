// A season's files written for a test and its tables read back, all through the table engine and
// the season's field lists, in the current directory.
#pragma once
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace gvn_test {

// A table record by field name, in lower case as the screens name the fields ("home", "ov_un").
using Record = std::map<std::string, std::string>;
// A field name ("Ov_Un", "OV_UN") as a Record's key ("ov_un").
std::string RecordKey(std::string_view field_name);

// Every record of a table in file order, each field as stored, at its full width.
std::vector<Record> ReadRecords(const std::string& table);

// football.dat: a first line, one label line per statistic ("game__play:"), then the 30 team
// names in team code order.
void WriteFootballDat(const std::vector<std::string>& teams);

// How WriteTeamStat lays out teamstat.dbf and what it puts in it.
struct TeamStatOptions {
  int name_width = 21;
  char statistic_type = 'N';
  int statistic_width = 5;
  std::map<std::string, int> widths = {};  // statistics of another width, by field name
  // The text of statistic k (0-24) of team code n; the statistics stay blank without it.
  std::function<std::string(int code, int statistic)> value = {};
};

// teamstat.dbf made anew: the name field, the 25 statistics and the flag; record n for team
// code n, named after teams[n - 1], its flag "F".
void WriteTeamStat(const std::vector<std::string>& teams, const TeamStatOptions& options = {});

// A game of schedule.dbf; what is not given holds the value of a newly entered game: the home
// team favoured, spread and total "00.0", every other field "00".
struct Game {
  std::string week;
  int home = 0, visitor = 0;                   // team codes
  std::optional<int> favorite = std::nullopt;  // the home team when not given; 0 names no team
  std::string spread = "00.0", total = "00.0", home_score = "00", visitor_score = "00";
  Record fields = {};  // any further field by name ("hqb", "wge"), set last, as stored
};

// Appends the games to schedule.dbf, making the table first when there is none.
void AddGames(const std::vector<Game>& games);

// A record of comp_pks.dbf or of a user's pick table; without picks it is as a week's game is
// first copied into a user's table: no side, no total, both unrated.
struct Pick {
  std::string week;
  int home = 0, visitor = 0;
  std::optional<int> favorite = std::nullopt;  // the home team when not given
  std::string spread = "00.0", total = "00.0";
  int pick_ats = 0;  // the team picked against the spread; 0 none
  std::string star_ats = "5", pick_o_u = "00", star_o_u = "5";
};

// Appends the picks to a pick table (season::kCompPicksFile, or season::PickTableName of a user's
// file key), making the table with the pick fields first when there is none.
void AddPicks(const std::string& table, const std::vector<Pick>& picks);

// One line of the user list.
struct User {
  std::string key;   // the file key that names the user's pick table
  std::string name;
};

// The user list: its first line, then each user's file key followed at once by the name.
void WriteUserList(const std::vector<User>& users);

}  // namespace gvn_test
