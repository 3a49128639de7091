// gvn-import on a 32-team season directory: three real weeks of 2024 with their scores checked
// against the data file read on its own, a whole season's statistics from a CSV of every team,
// its refusals, 2025's garbled names refused by line, and the 30-team league refusing the
// Texans as it always has.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include "season/codes.h"
#include "season/records.h"
#include "season/tables.h"
#include "tests/season/season_script.h"
#include "tests/tools/tools_fixture.h"

namespace {

namespace fs = std::filesystem;

// Runs gvn-import as a separate command against a season directory and judges it by exit status,
// printed text and the tables left on disk. The fixture prepares that directory and its Run helper
// starts the tool; each test then reads the tables back through the season library inside
// InSeason. Expected games and totals come from season_test's own reading of the scores file, so
// the importer is not checked against itself. Steps within a test build on one another: weeks
// imported early occupy the schedule for later commands.
constexpr const char* kScoresFile = GVN_SHARED_DATA_DIR "/spreadspoke_scores.csv";
const std::string kFootball32 = std::string(GVN_SHARE_DIR) + "/league-32/football.dat";

using tools_test::ReadFile;

// Pads to two characters, so 3 gives "03" and 27 gives "27"; the stored codes, scores and weeks
// are compared as text, where "3" would not match.
std::string TwoDigits(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }

class Import32 : public tools_test::SeasonDirectoryTest {
 protected:
  // The base set-up has to run first, because the 32-team list and statistics table are then
  // copied over whatever it put in season. Paths are relative, so the working directory must be
  // the one that holds season.
  void SetUp() override {
    SeasonDirectoryTest::SetUp();
    for (const char* name : {"football.dat", "teamstat.dbf"})
      fs::copy_file(fs::path(GVN_SHARE_DIR) / "league-32" / name, fs::path("season") / name,
                    fs::copy_options::overwrite_existing);
  }
  // Returns the tool's exit status: 0 for success, 1 when the data is refused, 2 for the option
  // clash tested at the end. Each run's messages are then read from out.txt and err.txt.
  static int Run(const std::string& arguments) { return RunTool("gvn-import", "--dir season " + arguments, "out.txt"); }
  static bool HaveData() { return fs::exists(kScoresFile); }

  // A statistics CSV: the header, then one line per team of `team` and its 25 values.
  static std::string StatisticsCsv(const std::vector<std::pair<std::string, std::string>>& teams) {
    // The header comes to 27 columns: team, the 25 statistics and remark. Values are inserted
    // unquoted, so a caller can spoil a line's field count on purpose.
    std::string text = "team";
    for (const char* field : season::kStatisticFields) text += std::string(",") + field;
    text += ",remark\r\n";  // a column of no statistic is passed over
    for (const auto& [team, values] : teams) text += team + "," + values + ",x\r\n";
    return text;
  }
};

TEST_F(Import32, ThreeWeeksOf2024WithSixteenGamesEachAndTheirScores) {
  if (!HaveData()) GTEST_SKIP() << kScoresFile << " is not there";
  const season_test::SeasonGames season = season_test::LoadRegularSeason(kScoresFile, kFootball32, 2024);
  for (int week = 1; week <= 3; ++week) {
    ASSERT_EQ(Run("--season 2024 --week " + std::to_string(week) + " --scores " + kScoresFile), 0) << ReadFile("err.txt");
    const std::vector<season::Game> games = InSeason([&] { return season::ReadWeekGames(TwoDigits(week)); });
    const std::vector<season_test::RealGame>& expected = season.at(week);
    // Both sizes are asserted before the loop, since a shorter expected list would be indexed past
    // its end. Games are matched by position, so the import must also keep the expected order.
    ASSERT_EQ(games.size(), 16u);
    ASSERT_EQ(games.size(), expected.size());
    for (size_t i = 0; i < games.size(); ++i) {
      SCOPED_TRACE("week " + std::to_string(week) + " game " + std::to_string(i + 1));
      EXPECT_EQ(games[i].home, TwoDigits(expected[i].home));
      EXPECT_EQ(games[i].visitor, TwoDigits(expected[i].visitor));
      EXPECT_EQ(games[i].favorite, TwoDigits(expected[i].favourite));
      EXPECT_EQ(games[i].spread, season_test::Stored(expected[i].spread));
      EXPECT_EQ(games[i].home_score, TwoDigits(expected[i].home_score));
      EXPECT_EQ(games[i].visitor_score, TwoDigits(expected[i].visitor_score));
    }
  }
  // The Texans (6), the Browns (4) and the Commanders (32) all play in week 1.
  const std::vector<season::Game> week1 = InSeason([] { return season::ReadWeekGames("01"); });
  for (const char* code : {"04", "06", "32"})
    EXPECT_TRUE(std::any_of(week1.begin(), week1.end(), [&](const season::Game& g) { return g.home == code || g.visitor == code; }))
        << code;

  // Every team's points of the three weeks, team 32 included.
  ASSERT_EQ(Run("--points " + std::string(kScoresFile) + " --season 2024 --through-week 3"), 0) << ReadFile("err.txt");
  // Codes from both ends of the list and either side of its middle. StatisticsBefore with week 4
  // covers weeks 1 to 3, the same span as --through-week 3.
  for (const int code : {1, 16, 17, 32}) {
    const season_test::TeamStatistics real = season_test::StatisticsBefore(season, 4, code);
    const auto stored = InSeason([&] { return season::ReadTeamStatistics(code); });
    ASSERT_TRUE(stored.has_value());
    EXPECT_EQ(season::WholeValue(stored->value(season::Statistic::GamesPlayed)), real[0]) << code;
    EXPECT_EQ(season::WholeValue(stored->value(season::Statistic::PointsMade)), real[19]) << code;
  }
}

TEST_F(Import32, TheLastSeasonsGarbledNamesAreRefusedByLineAndTheThirtyTeamLeagueRefusesTheTexans) {
  if (!HaveData()) GTEST_SKIP() << kScoresFile << " is not there";
  // Kept to show that one bad name blocks the whole week: the schedule must be identical after the
  // refusal, with none of week 5's readable games added.
  const std::string schedule = ReadFile("season/schedule.dbf");
  EXPECT_EQ(Run("--season 2025 --week 5 " + std::string(kScoresFile)), 1);
  const std::string err = ReadFile("err.txt");
  EXPECT_NE(err.find("the away team \"Las Vegas\" is not one of the 32 teams of football.dat in 2025"), std::string::npos) << err;
  EXPECT_NE(err.find("the home team \"New York Jets (1p, \" is not one of the 32 teams"), std::string::npos) << err;
  EXPECT_NE(err.find("5 refusals; nothing was written"), std::string::npos) << err;
  EXPECT_EQ(ReadFile("season/schedule.dbf"), schedule);

  // Weeks 1-4 of 2025 come in whole, a 2002 week too (the Texans' first).
  for (int week = 1; week <= 4; ++week)
    EXPECT_EQ(Run("--season 2025 --week " + std::to_string(week) + " --scores " + kScoresFile), 0) << ReadFile("err.txt");
  // The refusal turns on the week number and not the season: the loop above filled week 01, so
  // teams of 2002 find it taken.
  EXPECT_EQ(Run("--season 2002 --week 1 " + std::string(kScoresFile)), 1);  // week 1 is 2025's now
  EXPECT_NE(ReadFile("err.txt").find("already have a game in week 01"), std::string::npos);

  // The 30-team league as before: the Texans are no team of its list.
  gvn_test::CopyShippedFiles("season");
  // The shipped 30-team files have now replaced the fixture's, and the message counts 30 teams
  // accordingly. Week 6 was not imported above, so the team name is what gets refused.
  EXPECT_EQ(Run("--season 2024 --week 6 " + std::string(kScoresFile)), 1);
  EXPECT_NE(ReadFile("err.txt").find("\"Houston Texans\" is not one of the 30 teams of football.dat in 2024"),
            std::string::npos);
}

TEST_F(Import32, StatisticsOfACsvAreStoredAsTheScreenSavesThem) {
  std::string values;
  // Builds "10,20,...,250", the k-th statistic holding k times 10. A value stored in the wrong
  // column therefore shows up: the third must read 30 and the twenty-fifth 250.
  for (int k = 1; k <= season::kStatisticCount; ++k) values += (k == 1 ? "" : ",") + std::to_string(k * 10);
  std::string texans_values = values;
  // Removes the leading "10" but leaves its comma, giving ",20,30,...", so the line still has 25
  // values and the others stay in their columns.
  texans_values.replace(0, 2, "");  // games played left empty: kept as stored
  gvn_test::WriteFile("stats.csv", StatisticsCsv({{"Houston Texans", texans_values}, {"CLE", values}}));
  ASSERT_EQ(Run("--stats stats.csv --season 2024"), 0) << ReadFile("err.txt");
  EXPECT_NE(ReadFile("out.txt").find("update Cleveland Browns (record 4), game__play 0 -> 10"), std::string::npos)
      << ReadFile("out.txt");

  // Team 4 came in as "CLE" and team 6 by its full name, so both spellings are covered. Team 6
  // keeps its stored 0 games played because its field was empty.
  for (const int code : {4, 6}) {
    const auto team = InSeason([&] { return season::ReadTeamStatistics(code); });
    ASSERT_TRUE(team.has_value());
    EXPECT_EQ(team->flag, "T");
    EXPECT_EQ(season::WholeValue(team->value(season::Statistic::GamesPlayed)), code == 4 ? 10 : 0);
    EXPECT_EQ(season::WholeValue(team->value(season::Statistic::PassCompletions)), 30);
    EXPECT_EQ(season::WholeValue(team->value(season::Statistic::DefencePassRank)), 250);
  }
  EXPECT_EQ(InSeason([] { return season::ReadTeamStatistics(5); })->flag, "F");  // not in the file
  // Team 32 had no line in the CSV, so it is still due; the result is indexed by team code.
  EXPECT_TRUE(InSeason([] { return season::TeamsDueForStatistics(season::kLeague32); })[32]);

  // Again: nothing to change.
  ASSERT_EQ(Run("--stats stats.csv --season 2024"), 0);
  // The Texans count as unchanged too: their empty field is no difference from the stored 0.
  EXPECT_NE(ReadFile("out.txt").find("0 teams to change, 2 already as the file has them"), std::string::npos);

  // Each refusal names its line; nothing is written for any of them.
  const std::string teamstat = ReadFile("season/teamstat.dbf");
  struct Case {
    std::string csv;
    std::string refusal;
  };
  const Case kCases[] = {
      {StatisticsCsv({{"Las Vegas", values}}), "line 2: the team \"Las Vegas\" is not one of the 32 teams of football.dat in 2024"},
      {StatisticsCsv({{"BUF", values}, {"Buffalo Bills", values}}), "line 3: the Buffalo Bills are already on line 2"},
      {StatisticsCsv({{"BUF", "1a" + values.substr(2)}}), "line 2: the game__play \"1a\" is not a whole number of digits"},
      {StatisticsCsv({{"BUF", "1234567" + values.substr(2)}}), "line 2: the game__play \"1234567\" needs more digits"},
      {StatisticsCsv({{"BUF", values + ",9"}}), "line 2: 28 fields where the header has 27"},
      {"team,game__play\r\nBUF,3\r\n", "line 1: the header has no column pass__atts"},
      {"team,\"open\r\n", "gvn-import: stats.csv, line"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.refusal);
    gvn_test::WriteFile("stats.csv", c.csv);
    EXPECT_EQ(Run("--stats stats.csv --season 2024"), 1);
    EXPECT_NE(ReadFile("err.txt").find(c.refusal), std::string::npos) << ReadFile("err.txt");
    // Compared inside EXPECT_TRUE, so a failure does not print the table's binary contents.
    EXPECT_TRUE(ReadFile("season/teamstat.dbf") == teamstat);
  }
  // The file still holds the last case's open quote, which gave 1 above; status 2 shows that
  // --stats with --week is rejected as a usage error instead.
  EXPECT_EQ(Run("--stats stats.csv --season 2024 --week 3"), 2);
}

}  // namespace
