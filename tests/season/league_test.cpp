// The league of a season directory, read from football.dat: 30 teams unless lines 57 and 58 name
// teams too; the shipped 32-team files; statistics loops that run to the league's size.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "platform/headless.h"
#include "season/codes.h"
#include "season/records.h"
#include "season/tables.h"
#include "season/text_file.h"
#include "storage/dbf_table.h"
#include "tests/support/files.h"
#include "tests/support/season_directory.h"

namespace {

namespace fs = std::filesystem;

std::string FootballDat(int team_lines, const std::string& tail = "") {
  std::string text = "header\r\n";
  for (int i = 1; i <= 25; ++i) text += "Label " + std::to_string(i) + ":\r\n";
  for (int code = 1; code <= team_lines; ++code) text += "City" + std::to_string(code) + " Team\r\n";
  return text + tail;
}

using League = gvn_test::SeasonDirectory;

TEST_F(League, SizeComesFromTheTeamLines) {
  struct Case {
    const char* what;
    std::string text;
    season::League league;
    const char* name31;
    const char* name32;
  };
  const Case cases[] = {
      {"30 names", FootballDat(30), season::kLeague30, "", ""},
      {"32 names", FootballDat(32), season::kLeague32, "City31 Team", "City32 Team"},
      {"32 names, the last without a line end", FootballDat(31, "City32 Team"), season::kLeague32,
       "City31 Team", "City32 Team"},
      // A 31st line alone, or a blank 31st line, leaves the 30-team league and its names as read.
      {"31 names", FootballDat(31), season::kLeague30, "", ""},
      {"a blank line 57", FootballDat(30, "\r\nCity32 Team\r\n"), season::kLeague30, "", ""},
      {"a short file", FootballDat(12), season::kLeague30, "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    gvn_test::WriteFile("football.dat", c.text);
    const season::TeamList names = season::ReadTeamList();
    // The league worked out from a list already read and the one read straight from the file must
    // agree.
    EXPECT_EQ(season::LeagueOf(names), c.league);
    EXPECT_EQ(season::ReadLeague(), c.league);
    EXPECT_EQ(names[31], c.name31);
    EXPECT_EQ(names[32], c.name32);
  }
  // A missing football.dat gives the 30-team league too, just as a short one does.
  fs::remove("football.dat");
  EXPECT_EQ(season::ReadLeague(), season::kLeague30);
}

// The AFC codes end at half the league, so code 16 changes conference with the league size:
// outside the AFC among 30 teams, inside it among 32.
TEST(LeagueCodes, ConferencesAndWeeks) {
  EXPECT_TRUE(season::kLeague30.IsAfcTeam(15));
  EXPECT_FALSE(season::kLeague30.IsAfcTeam(16));
  EXPECT_FALSE(season::kLeague30.IsTeamCode(31));
  // A game takes two teams, so 30 teams fill at most 15 games in a week and 32 fill 16.
  EXPECT_EQ(season::kLeague30.MaxWeekGames(), 15);

  EXPECT_TRUE(season::kLeague32.IsAfcTeam(16));
  EXPECT_FALSE(season::kLeague32.IsAfcTeam(17));
  EXPECT_TRUE(season::kLeague32.IsTeamCode(32));
  EXPECT_FALSE(season::kLeague32.IsTeamCode(33));
  EXPECT_FALSE(season::kLeague32.IsTeamCode(0));
  EXPECT_EQ(season::kLeague32.MaxWeekGames(), 16);
}

// The order matters: the entry at index code - 1 belongs to that code, and the first 16 are the
// AFC teams, as IsAfcTeam expects of the 32-team league.
constexpr const char* kTeams2025[] = {
    "Baltimore Ravens",     "Buffalo Bills",        "Cincinnati Bengals",  "Cleveland Browns",
    "Denver Broncos",       "Houston Texans",       "Indianapolis Colts",  "Jacksonville Jaguars",
    "Kansas City Chiefs",   "Las Vegas Raiders",    "Los Angeles Chargers", "Miami Dolphins",
    "New England Patriots", "New York Jets",        "Pittsburgh Steelers", "Tennessee Titans",
    "Arizona Cardinals",    "Atlanta Falcons",      "Carolina Panthers",   "Chicago Bears",
    "Dallas Cowboys",       "Detroit Lions",        "Green Bay Packers",   "Los Angeles Rams",
    "Minnesota Vikings",    "New Orleans Saints",   "New York Giants",     "Philadelphia Eagles",
    "San Francisco 49ers",  "Seattle Seahawks",     "Tampa Bay Buccaneers", "Washington Commanders",
};
static_assert(std::size(kTeams2025) == season::kMaxTeamCount);

TEST_F(League, Shipped32TeamFilesNameThe2025TeamsWithEveryTeamDue) {
  CopyLeague32Files();
  const std::string bytes = gvn_test::ReadFile("football.dat");
  const std::vector<std::string> lines = season::SplitTextLines(bytes);
  ASSERT_EQ(lines.size(), 1u + season::kStatisticCount + season::kMaxTeamCount);
  // Every line, the last included, ends in a line feed, and splitting adds no empty line after it.
  EXPECT_EQ(std::count(bytes.begin(), bytes.end(), '\n'), std::ssize(lines));
  // Compares the position of the first line end only: a bare line feed ahead of the first CR LF
  // would make the two differ.
  EXPECT_EQ(bytes.find("\n"), bytes.find("\r\n") + 1);
  // The labels are the 30-team file's, line for line.
  EXPECT_EQ(season::ReadStatisticLabels(),
            season::ReadStatisticLabels(std::string(GVN_SHARE_DIR) + "/football.dat"));

  const season::TeamList names = season::ReadTeamList();
  ASSERT_EQ(season::LeagueOf(names), season::kLeague32);
  for (int code = 1; code <= season::kMaxTeamCount; ++code) {
    EXPECT_EQ(names[code], kTeams2025[code - 1]);
    // The name field of the statistics table in records_test.cpp is 21 wide; "Washington
    // Commanders" fills it exactly.
    EXPECT_LE(names[code].size(), 21u);
  }

  platform::HeadlessScope scope;
  storage::DbfTable table = storage::Open(season::kTeamStatFile);
  EXPECT_EQ(table.RecordCount(), season::kMaxTeamCount);
  for (int record = 1; record <= season::kMaxTeamCount; ++record) {
    table.GoToRecord(record);
    // Record n holds team code n. The stored name is padded to the field's width, so only as many
    // characters as the name has are compared.
    EXPECT_EQ(table.GetFieldByName(season::kTeamNameField).substr(0, names[record].size()),
              names[record]);
    EXPECT_EQ(season::WholeValue(table.GetFieldByName("game__play")), 0);
    // "F" marks a team whose statistics are still due, "T" one already entered.
    EXPECT_EQ(table.GetFieldByName(season::kStatsFlagField), "F");
  }
  table.Close();
}

TEST_F(League, StatisticsFlagsRunToTheLeagueSize) {
  CopyLeague32Files();
  platform::HeadlessScope scope;
  storage::DbfTable table = storage::Open(season::kTeamStatFile);
  // One team that both leagues have and the two that only the 32-team league has; record 30 keeps
  // its "F" and so stays due.
  for (int record : {1, 31, 32}) {
    table.GoToRecord(record);
    table.SetFieldByName(season::kStatsFlagField, "T");
  }
  table.Close();

  season::TeamFlags due = season::TeamsDueForStatistics(season::kLeague32);
  EXPECT_FALSE(due[1]);
  EXPECT_TRUE(due[30]);
  EXPECT_FALSE(due[31]);
  EXPECT_FALSE(due[32]);
  EXPECT_TRUE(season::TeamsDueForStatistics(season::kLeague30)[30]);
  EXPECT_FALSE(season::TeamsDueForStatistics(season::kLeague30)[31]);  // not a team there

  // Stopping at 30 records would leave the "T" set above in 31 and 32, and the loop below would
  // fail for those codes.
  season::RestoreStatisticsFlags();  // the directory's football.dat names 32 teams
  due = season::TeamsDueForStatistics(season::kLeague32);
  for (int code = 1; code <= season::kMaxTeamCount; ++code) EXPECT_TRUE(due[code]) << code;
}

TEST_F(League, AWeekHoldsHalfTheLeaguesTeamsInGames) {
  platform::HeadlessScope scope;
  ASSERT_TRUE(season::CreateSeasonTable(season::kScheduleFile, season::kScheduleFields));
  std::vector<season::Game> games;
  for (int g = 0; g < 17; ++g)  // one more than any week holds, as a damaged schedule may
    games.push_back(season::NewGame("03", season::TwoDigitCode(g + 1), season::TwoDigitCode(g + 1)));
  // All 17 games go into the table; the limit applies when a week is read.
  ASSERT_TRUE(season::AppendGames(season::kScheduleFile, games));
  gvn_test::WriteFile("football.dat", FootballDat(32));
  EXPECT_EQ(season::ReadWeekGames("03").size(), 16u);
  // Only football.dat changes between the two reads, so the limit must follow the file at each
  // read: the same 17 records give 16 games, then 15.
  gvn_test::WriteFile("football.dat", FootballDat(30));
  EXPECT_EQ(season::ReadWeekGames("03").size(), 15u);
}

}  // namespace
