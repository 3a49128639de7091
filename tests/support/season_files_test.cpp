// The season files the tests write, read back through the season module's own readers.
#include "tests/support/season_files.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "season/codes.h"
#include "season/tables.h"
#include "season/text_file.h"
#include "season/users.h"
#include "tests/support/season_directory.h"

namespace {

using gvn_test::Record;
using SeasonFiles = gvn_test::SeasonDirectory;

// The first game gives only week and teams, to show the defaults; the second sets some fields by
// name.
TEST_F(SeasonFiles, AGameNotGivenMoreIsANewlyEnteredGame) {
  gvn_test::AddGames({{"05", 3, 17},
                      {.week = "P2", .home = 4, .visitor = 18, .favorite = 0, .spread = "03.5", .home_score = "21",
                       .fields = {{"hqb", "05"}, {"wge", "OF"}}}});
  const std::vector<Record> games = gvn_test::ReadRecords(season::kScheduleFile);
  ASSERT_EQ(games.size(), 2u);
  Record entered;
  // Built from the season's own field list, so the whole-record comparison below also fails on a
  // missing or an extra field.
  for (const season::FieldSpec& field : season::kScheduleFields) entered[gvn_test::RecordKey(field.name)] = "00";
  entered["week"] = "05";
  entered["home"] = entered["favorite"] = "03";
  entered["visitor"] = "17";
  entered["spread"] = entered["ov_un"] = "00.0";
  EXPECT_EQ(games[0], entered);
  EXPECT_EQ(games[1].at("favorite"), "00");  // names no team
  EXPECT_EQ(games[1].at("spread"), "03.5");
  EXPECT_EQ(games[1].at("hmsc"), "21");
  EXPECT_EQ(games[1].at("hqb"), "05");
  EXPECT_EQ(games[1].at("wge"), "OF");
  // The unknown field is caught before its record is appended, and the exception reaches the
  // caller unchanged.
  EXPECT_THROW(gvn_test::AddGames({{.week = "05", .fields = {{"no_such", "1"}}}}), std::invalid_argument);
}

TEST_F(SeasonFiles, AUsersPickTableAndTheUserList) {
  const std::string table = season::PickTableName("ABCDEFGH");
  gvn_test::AddPicks(table, {{"05", 1, 16}, {.week = "05", .home = 2, .visitor = 17, .favorite = 17, .pick_ats = 2,
                                             .star_ats = "3", .pick_o_u = "UN", .star_o_u = "0"}});
  const std::vector<Record> picks = gvn_test::ReadRecords(table);
  ASSERT_EQ(picks.size(), 2u);
  // Comparing the whole record pins down the set of ten fields as well as their values.
  EXPECT_EQ(picks[0], (Record{{"week", "05"}, {"home", "01"}, {"visitor", "16"}, {"favorite", "01"},
                              {"spread", "00.0"}, {"ov_un", "00.0"}, {"pick_ats", "00"}, {"star_ats", "5"},
                              {"pick_o_u", "00"}, {"star_o_u", "5"}}));
  // Team 17 is the visitor here, so this shows that a given favorite replaces the home team's
  // "02".
  EXPECT_EQ(picks[1].at("favorite"), "17");
  EXPECT_EQ(picks[1].at("pick_ats"), "02");
  EXPECT_EQ(picks[1].at("star_ats"), "3");
  EXPECT_EQ(picks[1].at("pick_o_u"), "UN");

  gvn_test::WriteUserList({{"ABCDEFGH", "JOHN SMITH"}, {"QWERTYUI", "ANN LEE"}});
  std::vector<std::string> lines;
  ASSERT_TRUE(season::ReadTextLines(season::kUserFile, lines));
  // Nothing separates key and name, so the eight letters of the key run straight into the name.
  EXPECT_EQ(lines, (std::vector<std::string>{season::kUserFirstLine, "ABCDEFGHJOHN SMITH", "QWERTYUIANN LEE"}));
}

TEST_F(SeasonFiles, TeamNamesAndStatisticsWhereTheReadersLookForThem) {
  std::vector<std::string> teams;
  // Each name ends in its team code, so a name read from the wrong place is recognisable.
  for (int code = 1; code <= season::kTeamCount; ++code) teams.push_back("City Team" + std::to_string(code));
  gvn_test::WriteFootballDat(teams);
  // The team list is indexed by team code, so the last team is at 30; the labels count from 0, so
  // the last of 25 is at 24 and keeps its colon.
  EXPECT_EQ(season::ReadTeamList()[30], "City Team30");
  EXPECT_EQ(season::ReadStatisticLabels()[24], "df_pss_rnk:");

  // Each value encodes its place: code 2 and statistic 3 give 2 * 100 + 3 = 203.
  gvn_test::WriteTeamStat(teams, {.statistic_type = 'C', .widths = {{"pass___yds", 3}},
                                  .value = [](int code, int k) { return std::to_string(code * 100 + k); }});
  const std::vector<Record> stats = gvn_test::ReadRecords(season::kTeamStatFile);
  ASSERT_EQ(stats.size(), 30u);
  // Index 1 is record 2, hence team code 2. The name has 10 characters and the field is 21 wide,
  // so 11 blanks follow.
  EXPECT_EQ(stats[1].at("team__name"), "City Team2" + std::string(11, ' '));
  // Statistic 0 of team 2 is "200", padded with two blanks to the default width of 5.
  EXPECT_EQ(stats[1].at("game__play"), "200  ");
  // The width of 3 set for this field leaves no room for padding.
  EXPECT_EQ(stats[1].at("pass___yds"), "203");
  EXPECT_EQ(stats[1].at("stats_flag"), "F");
}

}  // namespace
