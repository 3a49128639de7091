// A real week: the first week of the 1995 season (15 games, all 30 teams) from the shared data
// file goes into schedule.dbf with its favourites, spreads and totals; the teams get plausible
// statistics; the computer's picks in comp_pks.dbf are checked against a computation done here
// from the formulas, independently of the engine.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

#include "handicap/computer_picks.h"
#include "season/codes.h"
#include "season_fixture.h"
#include "tests/support/csv_reader.h"
#include "tests/support/headless_script.h"
#include "tests/support/screen_test.h"
#include "tests/support/season_files.h"

namespace {

constexpr const char* kScoresFile = GVN_SHARED_DATA_DIR "/spreadspoke_scores.csv";

using hcptest::CodeOfAbbreviation;
using hcptest::CodeOfName;

// Season-to-date totals after eight games that vary from team to team within normal ranges.
handicap::TeamStats PlausibleStats(int code) {
  handicap::TeamStats s;
  s.games_played = 8;
  s.completions = static_cast<int16_t>(130 + 3 * code);
  s.passing_yards = static_cast<int16_t>(1450 + 37 * code);
  s.interceptions = static_cast<int16_t>(4 + code % 7);
  s.passing_tds = static_cast<int16_t>(6 + code % 9);
  s.rush_attempts = static_cast<int16_t>(190 + (code * 13) % 70);
  s.rushing_yards = static_cast<int16_t>(760 + (code * 41) % 400);
  s.rushing_tds = static_cast<int16_t>(3 + code % 6);
  s.fumbles = static_cast<int16_t>(5 + code % 5);
  s.field_goals = static_cast<int16_t>(9 + code % 7);
  s.points_made = 7.0 * (s.passing_tds + s.rushing_tds) + 3.0 * s.field_goals + (code * 5) % 17;
  s.run_defence_rank = static_cast<int16_t>((code * 7) % 30 + 1);
  s.pass_defence_rank = static_cast<int16_t>((code * 11) % 30 + 1);
  return s;
}

// The formulas, written out once more: four kinds of points per game, the opponent's ranks, the
// visitor's tenth.
double RawPoints(const handicap::TeamStats& t, const handicap::TeamStats& opponent) {
  const double g = t.games_played;
  const double pass_rate = (t.completions / g - t.interceptions / g) * (double(t.passing_yards) / t.completions);
  double pass = pass_rate / (double(t.passing_yards) / std::max<int>(t.passing_tds, 1)) * 7;
  const double run_rate = (t.rush_attempts / g - t.fumbles / g) * (double(t.rushing_yards) / t.rush_attempts);
  double run = run_rate / (double(t.rushing_yards) / std::max<int>(t.rushing_tds, 1)) * 7;
  auto percent = [](int rank) { return rank < 6 ? -(6 - rank) * 6 : rank > 9 ? (rank - 9) * 6 : 0; };
  run += run * (percent(opponent.run_defence_rank) / 100.0);
  pass += pass * (percent(opponent.pass_defence_rank) / 100.0);
  const double field_goals = t.field_goals / g * 3;
  const double other =
      std::max(0.0, t.points_made - 7 * t.passing_tds - 7 * t.rushing_tds - 3 * t.field_goals) / g;
  return other + pass + run + field_goals;
}

char Stars(double edge, double one_star) {
  if (edge > 15) return '4';
  if (edge > 12) return '3';
  if (edge > 9) return '2';
  if (edge > one_star) return '1';
  if (edge > 4) return '0';
  return '5';
}

struct Game {
  int home, visitor, favourite;
  double spread, total;
};

using RealWeekPicks = gvn_test::ScreenTest;

TEST_F(RealWeekPicks, PicksForTheFirstWeekOf1995MatchAnIndependentComputation) {
  const auto rows = gvn_test::ReadCsvFile(kScoresFile);
  if (!rows) GTEST_SKIP() << "no " << kScoresFile;
  std::vector<Game> games;
  for (const auto& row : *rows) {
    if (row.at("schedule_season") != "1995" || row.at("schedule_week") != "1") continue;
    Game g{CodeOfName(row.at("team_home")), CodeOfName(row.at("team_away")), 0,
           std::fabs(std::stod(row.at("spread_favorite"))), std::stod(row.at("over_under_line"))};
    ASSERT_NE(g.home, 0) << row.at("team_home");
    ASSERT_NE(g.visitor, 0) << row.at("team_away");
    // A pick'em game has no favourite: entered as a new game is, home favoured by 0.
    g.favourite = row.at("team_favorite_id") == "PICK" ? g.home : CodeOfAbbreviation(row.at("team_favorite_id"));
    ASSERT_TRUE(g.favourite == g.home || g.favourite == g.visitor) << row.at("team_favorite_id");
    games.push_back(g);
  }
  ASSERT_EQ(games.size(), 15u);

  hcptest::CreateSeasonFiles();
  for (int code = 1; code <= 30; ++code) hcptest::SetStats(code, PlausibleStats(code));
  std::vector<gvn_test::Game> entered;
  for (const Game& g : games) {
    entered.push_back({"01", g.home, g.visitor, g.favourite, season::SpreadText(g.spread), season::SpreadText(g.total)});
  }
  gvn_test::AddGames(entered);
  gvn_test::Click(machine(), 1, 100);
  handicap::MakeComputerPicks("01");

  const auto records = gvn_test::ReadRecords(season::kCompPicksFile);
  ASSERT_EQ(records.size(), games.size());
  int favourites = 0, overs = 0, rated = 0;
  for (size_t i = 0; i < games.size(); ++i) {
    const Game& g = games[i];
    const auto& r = records[i];
    SCOPED_TRACE(std::string(hcptest::kTeams[g.home - 1].name) + " v " + hcptest::kTeams[g.visitor - 1].name);
    const handicap::TeamStats home = PlausibleStats(g.home), visitor = PlausibleStats(g.visitor);
    const long home_points = std::lround(RawPoints(home, visitor));
    const long visitor_raw = std::lround(RawPoints(visitor, home));
    ASSERT_GE(visitor_raw, 0);
    const long visitor_points = (visitor_raw * 9 + 5) / 10;  // nine tenths, halves up
    ASSERT_GE(home_points, 0);
    ASSERT_LE(home_points, 99);

    const bool home_favoured = g.favourite == g.home;
    const long margin = home_favoured ? home_points - visitor_points : visitor_points - home_points;
    const double d = double(margin) - g.spread;  // how far the favourite beats the spread
    const int underdog = home_favoured ? g.visitor : g.home;
    EXPECT_EQ(r.at("pick_ats"), season::TwoDigitCode(d < 0 ? underdog : g.favourite));
    EXPECT_EQ(r.at("star_ats"), std::string(1, Stars(std::fabs(d), 6)));
    favourites += d >= 0;
    rated += Stars(std::fabs(d), 6) != '5';

    const double total = double(home_points + visitor_points) * 1.1;
    EXPECT_EQ(r.at("pick_o_u"), total > g.total ? "OV" : "UN");
    EXPECT_EQ(r.at("star_o_u"), std::string(1, Stars(std::fabs(total - g.total), 7)));
    overs += total > g.total;

    EXPECT_EQ(r.at("week"), "01");
    EXPECT_EQ(r.at("favorite"), season::TwoDigitCode(g.favourite));
    EXPECT_EQ(season::DecimalValue(r.at("spread")), g.spread);
    EXPECT_EQ(season::DecimalValue(r.at("ov_un")), g.total);
  }
  // Not a degenerate week: both sides of both questions occur.
  EXPECT_GT(favourites, 0);
  EXPECT_LT(favourites, 15);
  EXPECT_GT(overs, 0);
  EXPECT_LT(overs, 15);
  EXPECT_GT(rated, 0);
}

}  // namespace
