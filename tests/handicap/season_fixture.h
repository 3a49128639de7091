// The season of the handicapping tests, in the test's season directory: the 1995 league in
// football.dat, teamstat.dbf with statistics set team by team, an empty schedule.dbf and
// comp_pks.dbf; and statistics that make the prediction engine's figures easy to foresee.
#pragma once
#include <array>
#include <string>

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

// teamstat.dbf: team__name (C, name_width), the 25 statistics (N 5 0 unless given), stats_flag;
// 30 records, record n named after team n and holding no statistics.
void CreateTeamStat(int name_width = 21, char stat_type = 'N', int stat_width = 5);
// The statistics of record `record` (1-30).
void SetStats(int record, const handicap::TeamStats& stats);
void SetTeamName(int record, const std::string& name);
// One field of record `record` set to exactly this text.
void SetStatText(int record, const std::string& field, const std::string& text);
// football.dat of kTeams, CreateTeamStat(), and empty schedule.dbf and comp_pks.dbf.
void CreateSeasonFiles();

// Statistics under which a team's own points come only from "other points": exactly
// points_per_game per game before the opponent's defence, which the neutral ranks leave alone.
handicap::TeamStats PointsOnlyStats(int points_per_game);
// The raw points a visiting team needs so that its tenth off rounds to `final_points`.
int VisitorRawPoints(int final_points);

}  // namespace hcptest
