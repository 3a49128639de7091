/*
 * Builds the files of a test's season and the figures that go into them. The position of a team in
 * kTeams ties everything together: it is the team's code, less one, and fixes which record of
 * teamstat.dbf bears its name. CreateSeasonFiles or CreateTeamStat has to run first, because
 * SetStats, SetTeamName and SetStatText open the existing table, change one record and close it
 * again. PointsOnlyStats and VisitorRawPoints touch no file; they work out inputs whose predicted
 * points a test can state in advance.
 */
#include "season_fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

#include "season/codes.h"
#include "season/tables.h"
#include "storage/dbf_table.h"
#include "tests/support/season_files.h"

namespace hcptest {

// The order is the data: index 0 is code 1 (Buffalo), index 14 is code 15 (Seattle) and index 15
// is code 16 (Arizona). Moving a row changes both the codes and the names of the records. Some
// abbreviations follow a franchise to its later home, so Houston is TEN, Oakland LVR and St. Louis
// LAR.
const std::array<TeamInfo, 30> kTeams{{
    {"Buffalo Bills", "BUF"},         {"Cincinnati Bengals", "CIN"},   {"Cleveland Browns", "CLE"},
    {"Denver Broncos", "DEN"},        {"Houston Oilers", "TEN"},       {"Indianapolis Colts", "IND"},
    {"Jacksonville Jaguars", "JAX"},  {"Kansas City Chiefs", "KC"},    {"Miami Dolphins", "MIA"},
    {"New England Patriots", "NE"},   {"New York Jets", "NYJ"},        {"Oakland Raiders", "LVR"},
    {"Pittsburgh Steelers", "PIT"},   {"San Diego Chargers", "LAC"},   {"Seattle Seahawks", "SEA"},
    {"Arizona Cardinals", "ARI"},     {"Atlanta Falcons", "ATL"},      {"Carolina Panthers", "CAR"},
    {"Chicago Bears", "CHI"},         {"Dallas Cowboys", "DAL"},       {"Detroit Lions", "DET"},
    {"Green Bay Packers", "GB"},      {"Minnesota Vikings", "MIN"},    {"New Orleans Saints", "NO"},
    {"New York Giants", "NYG"},       {"Philadelphia Eagles", "PHI"},  {"St. Louis Rams", "LAR"},
    {"San Francisco 49ers", "SF"},    {"Tampa Bay Buccaneers", "TB"},  {"Washington Redskins", "WAS"},
}};

// Compares the whole text, case included. "Miami Dolphins" stands at index 8 and so gives 9;
// "Miami" alone gives 0.
int CodeOfName(const std::string& name) {
  for (size_t i = 0; i < kTeams.size(); ++i)
    if (name == kTeams[i].name) return static_cast<int>(i + 1);
  return 0;
}
// Matches against the table's own abbreviations: "TEN" gives 5, while "HOU" gives 0.
int CodeOfAbbreviation(const std::string& abbreviation) {
  for (size_t i = 0; i < kTeams.size(); ++i)
    if (abbreviation == kTeams[i].abbreviation) return static_cast<int>(i + 1);
  return 0;
}

namespace {

// Keeps the order of kTeams, on which the numbering of the records rests.
std::vector<std::string> TeamNames() {
  std::vector<std::string> names;
  for (const TeamInfo& team : kTeams) names.emplace_back(team.name);
  return names;
}

}  // namespace

void CreateTeamStat(int name_width, char stat_type, int stat_width) {
  gvn_test::WriteTeamStat(TeamNames(),
                          {.name_width = name_width, .statistic_type = stat_type, .statistic_width = stat_width});
}

// Replaces the listed statistics of one record and marks it as having them. The record must
// already exist, and the lambda writes to whichever record the table stands on, so GoToRecord
// comes before the first put.
void SetStats(int record, const handicap::TeamStats& s) {
  storage::DbfTable table = storage::Open(season::kTeamStatFile);
  table.GoToRecord(record);
  // Right-justified to the field's width, as a number is stored, so that character fields of
  // statistics read back as the same whole numbers.
  auto put = [&](const char* field, double value) {
    // The cast drops any fraction, so 12.7 would be stored as 12.
    std::string text = std::to_string(static_cast<long>(value));
    const size_t width = table.FieldLengthByName(field);
    // In a field five wide, 160 becomes two spaces and "160". Text already as wide as the field,
    // or wider, goes to the table unchanged.
    if (text.size() < width) text.insert(0, width - text.size(), ' ');
    table.SetFieldByName(field, text);
  };
  put("game__play", s.games_played);
  put("pass__comp", s.completions);
  put("pass___yds", s.passing_yards);
  put("pass___tds", s.passing_tds);
  put("pass___int", s.interceptions);
  put("run___atts", s.rush_attempts);
  put("run____yds", s.rushing_yards);
  put("run____tds", s.rushing_tds);
  put("fumbles___", s.fumbles);
  put("fieldgoals", s.field_goals);
  put("point_made", s.points_made);
  put("df_run_rnk", s.run_defence_rank);
  put("df_pss_rnk", s.pass_defence_rank);
  table.SetFieldByName(season::kStatsFlagField, "T");
  // A non-fatal check, so the table is still closed when it fails; the record number tells which
  // team's figures were refused.
  EXPECT_EQ(table.TakeError(), 0) << "statistics of record " << record;
  table.Close();
}

void SetTeamName(int record, const std::string& name) {
  storage::DbfTable table = storage::Open(season::kTeamStatFile);
  table.GoToRecord(record);
  table.SetFieldByName(season::kTeamNameField, name);
  table.Close();
}

// The value is read back untrimmed and compared in full, so the check fails if the table returns
// different padding or a shortened text.
void SetStatText(int record, const std::string& field, const std::string& text) {
  storage::DbfTable table = storage::Open(season::kTeamStatFile);
  table.GoToRecord(record);
  table.SetFieldByName(field, text);
  EXPECT_EQ(table.GetFieldByName(field), text) << field;
  table.Close();
}

void CreateSeasonFiles() {
  gvn_test::WriteFootballDat(TeamNames());
  CreateTeamStat();
  season::CreateSeasonTable(season::kScheduleFile, season::kScheduleFields);
  season::CreateSeasonTable(season::kCompPicksFile, season::kPickFields);
}

// Every total covers four games. For 20 points per game, points_made is 80, and 80 / 4 gives the
// 20 back.
handicap::TeamStats PointsOnlyStats(int points_per_game) {
  handicap::TeamStats s;
  s.games_played = 4;
  s.completions = 40;
  s.interceptions = 40;   // completions minus interceptions per game is 0: no passing points
  s.passing_yards = 400;
  s.rush_attempts = 40;
  s.fumbles = 40;         // likewise no rushing points
  s.rushing_yards = 160;
  s.points_made = 4.0 * points_per_game;
  s.run_defence_rank = 7;  // neutral: ranks 6-9 change nothing
  s.pass_defence_rank = 8;
  return s;
}

// Tries raw scores upwards and returns the smallest that fits. For 20, raw 21 gives 18.9, which
// rounds to 19, and raw 22 gives 19.8, which rounds to 20, so the answer is 22. Halves round away
// from zero: 5 gives 4.5 and counts as 5.
int VisitorRawPoints(int final_points) {
  for (int raw = 0; raw < 200; ++raw) {
    if (std::lround(raw * 9 / 10.0) == final_points) return raw;
  }
  // Reached for a negative figure or one above 179, since the last raw score tried, 199, gives
  // 179.1.
  throw std::invalid_argument("no raw points for " + std::to_string(final_points));
}

}  // namespace hcptest
