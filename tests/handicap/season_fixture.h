// A season directory for handicapping tests: a scratch folder made current for the test, with
// football.dat, teamstat.dbf, schedule.dbf and comp_pks.dbf made by the season module and the
// table engine.
#pragma once
#include <array>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "handicap/predict_game.h"

namespace hcptest {

// Thirty teams in team-code order (the 1995 league: codes 1-15 AFC, 16-30 NFC), with the
// abbreviation the real-data file uses for each.
struct TeamInfo {
  const char* name;
  const char* abbreviation;
};
extern const std::array<TeamInfo, 30> kTeams;
// The team code of a name or of an abbreviation of kTeams; 0 for any other text.
int CodeOfName(const std::string& name);
int CodeOfAbbreviation(const std::string& abbreviation);

// Makes a fresh folder under the test's scratch directory current; the old one is restored and
// the folder removed at the end.
class SeasonDir {
 public:
  explicit SeasonDir(const std::string& name);
  ~SeasonDir();
  SeasonDir(const SeasonDir&) = delete;
  SeasonDir& operator=(const SeasonDir&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path previous_;
  std::filesystem::path path_;
};

// football.dat with a first line, 25 label lines and the names of kTeams.
void WriteFootballDat();
// teamstat.dbf: team__name (C, name_width), the 25 statistics (N 5 0 unless given), stats_flag;
// 30 records, record n named after team n and holding no statistics.
void CreateTeamStat(int name_width = 21, char stat_type = 'N', int stat_width = 5);
// The statistics of record `record` (1-30).
void SetStats(int record, const handicap::TeamStats& stats);
void SetTeamName(int record, const std::string& name);
// One field of record `record` set to exactly this text.
void SetStatText(int record, const std::string& field, const std::string& text);
// Empty schedule.dbf and comp_pks.dbf.
void CreateSchedule();
void CreateCompPicks();
// All four files.
void CreateSeasonFiles();

// Appends a game to schedule.dbf with the fields given (by name); every field not given holds
// the value of a newly entered game ("00", spread and total "00.0").
void AddGame(const std::map<std::string, std::string>& fields);

// Every record of a table, each as field name (lower case) to field text.
std::vector<std::map<std::string, std::string>> ReadRecords(const std::string& file_name);

// Statistics under which a team's own points come only from "other points": exactly
// points_per_game per game before the opponent's defence, which the neutral ranks leave alone.
handicap::TeamStats PointsOnlyStats(int points_per_game);
// The raw points a visiting team needs so that its tenth off rounds to `final_points`.
int VisitorRawPoints(int final_points);

}  // namespace hcptest
