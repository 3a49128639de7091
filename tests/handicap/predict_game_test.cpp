// The prediction engine: the arithmetic step by step, the adjusted mode, rounding, the limits of
// the stored data, and PredictGame on real season files.
#include "handicap/predict_game.h"

#include <gtest/gtest.h>

#include <cmath>

#include "season/codes.h"
#include "season/tables.h"
#include "season_fixture.h"
#include "tests/support/season_directory.h"
#include "tests/support/season_files.h"

namespace handicap {
namespace {

TeamStats WorkedHome() {
  TeamStats s;
  s.games_played = 8;
  s.completions = 160;
  s.passing_yards = 1900;
  s.interceptions = 8;
  s.passing_tds = 12;
  s.rush_attempts = 240;
  s.rushing_yards = 1000;
  s.rushing_tds = 8;
  s.fumbles = 10;
  s.field_goals = 14;
  s.points_made = 190;
  s.run_defence_rank = 7;
  s.pass_defence_rank = 12;
  return s;
}

TeamStats WorkedVisitor() {
  TeamStats s;
  s.games_played = 8;
  s.completions = 150;
  s.passing_yards = 1650;
  s.interceptions = 12;
  s.passing_tds = 9;
  s.rush_attempts = 220;
  s.rushing_yards = 880;
  s.rushing_tds = 6;
  s.fumbles = 12;
  s.field_goals = 12;
  s.points_made = 150;
  s.run_defence_rank = 3;
  s.pass_defence_rank = 8;
  return s;
}

TEST(ComputePrediction, WorkedExampleStepByStep) {
  const auto f = ComputePrediction(WorkedHome(), WorkedVisitor(), nullptr);
  ASSERT_TRUE(f);
  EXPECT_DOUBLE_EQ(f->home.passing_rate, 225.625);
  EXPECT_DOUBLE_EQ(f->visitor.passing_rate, 189.75);
  EXPECT_NEAR(f->home.passing_points, 9.975, 1e-9);
  EXPECT_NEAR(f->visitor.passing_points, 7.245, 1e-9);
  EXPECT_NEAR(f->home.rushing_points, 6.708333, 1e-6);
  EXPECT_NEAR(f->visitor.rushing_points, 4.963636, 1e-6);
  // The visitor's run defence rank 3 takes 18 percent off; the home pass rank 12 adds 18.
  EXPECT_NEAR(f->home.defended_rushing_points, 5.500833, 1e-6);
  EXPECT_NEAR(f->home.defended_passing_points, 9.975, 1e-9);
  EXPECT_NEAR(f->visitor.defended_passing_points, 8.5491, 1e-9);
  EXPECT_NEAR(f->visitor.defended_rushing_points, 4.963636, 1e-6);
  EXPECT_DOUBLE_EQ(f->home.field_goal_points, 5.25);
  EXPECT_DOUBLE_EQ(f->visitor.field_goal_points, 4.5);
  EXPECT_DOUBLE_EQ(f->home.other_points, 1.0);
  EXPECT_DOUBLE_EQ(f->visitor.other_points, 1.125);
  EXPECT_NEAR(f->home.total, 21.725833, 1e-6);
  EXPECT_NEAR(f->visitor.total, 19.137736, 1e-6);
  EXPECT_EQ(f->home.points, 22);
  EXPECT_EQ(f->visitor.points, 19);
  EXPECT_EQ(f->home_points, 22);
  EXPECT_EQ(f->visitor_points, 17);  // 19 * 9 / 10 = 17.1
  EXPECT_EQ(PredictionText(f->home_points, f->visitor_points), "2217");
}

TEST(ComputePrediction, DefenceRanksScaleByFixedSteps) {
  // Rank 1 takes 30 percent off, 5 takes 6 off, 6-9 nothing, 10 adds 6, 30 adds 126.
  const struct { int16_t rank; double factor; } cases[] = {
      {1, 0.70}, {5, 0.94}, {6, 1.0}, {9, 1.0}, {10, 1.06}, {30, 2.26}};
  for (const auto& c : cases) {
    TeamStats visitor = WorkedVisitor();
    visitor.run_defence_rank = c.rank;
    visitor.pass_defence_rank = c.rank;
    const auto f = ComputePrediction(WorkedHome(), visitor, nullptr);
    ASSERT_TRUE(f);
    EXPECT_NEAR(f->home.defended_rushing_points, f->home.rushing_points * c.factor, 1e-9) << c.rank;
    EXPECT_NEAR(f->home.defended_passing_points, f->home.passing_points * c.factor, 1e-9) << c.rank;
  }
}

// The last ranks of a 32-team league: 31 adds 132 percent and 32 adds 138. Each side is scaled by
// the other side's ranks, the rushing points by the run rank and the passing points by the pass
// rank.
TEST(ComputePrediction, DefenceRanksThirtyOneAndThirtyTwoOfA32TeamLeague) {
  const struct {
    int16_t run_rank, pass_rank;
    double run_factor, pass_factor;
  } cases[] = {{31, 31, 2.32, 2.32}, {32, 32, 2.38, 2.38}, {31, 32, 2.32, 2.38},
               {32, 31, 2.38, 2.32}, {32, 1, 2.38, 0.70}, {7, 31, 1.0, 2.32}};
  for (const auto& c : cases) {
    SCOPED_TRACE("run rank " + std::to_string(c.run_rank) + ", pass rank " + std::to_string(c.pass_rank));
    TeamStats home = WorkedHome(), visitor = WorkedVisitor();
    visitor.run_defence_rank = c.run_rank;
    visitor.pass_defence_rank = c.pass_rank;
    home.run_defence_rank = c.pass_rank;  // the other way round for the visitor's points
    home.pass_defence_rank = c.run_rank;
    const auto f = ComputePrediction(home, visitor, nullptr);
    ASSERT_TRUE(f);
    EXPECT_NEAR(f->home.defended_rushing_points, f->home.rushing_points * c.run_factor, 1e-9);
    EXPECT_NEAR(f->home.defended_passing_points, f->home.passing_points * c.pass_factor, 1e-9);
    EXPECT_NEAR(f->visitor.defended_rushing_points, f->visitor.rushing_points * c.pass_factor, 1e-9);
    EXPECT_NEAR(f->visitor.defended_passing_points, f->visitor.passing_points * c.run_factor, 1e-9);
  }
}

TEST(ComputePrediction, InjuryAdjustmentsMoveThePercentages) {
  GameAdjustments quarterback_and_line;
  quarterback_and_line.home[static_cast<int>(Group::Quarterback)] = 5;       // weaker by 5
  quarterback_and_line.visitor[static_cast<int>(Group::DefensiveLine)] = 25;  // stronger by 5
  auto f = ComputePrediction(WorkedHome(), WorkedVisitor(), &quarterback_and_line);
  ASSERT_TRUE(f);
  EXPECT_DOUBLE_EQ(f->home.passing_percent, 90);
  EXPECT_DOUBLE_EQ(f->home.rushing_percent, 95);
  EXPECT_DOUBLE_EQ(f->visitor.passing_percent, 100);
  EXPECT_DOUBLE_EQ(f->home.passing_rate, 225.625 * 90 / 100);

  GameAdjustments weak_home_line;
  weak_home_line.home[static_cast<int>(Group::DefensiveLine)] = 5;
  f = ComputePrediction(WorkedHome(), WorkedVisitor(), &weak_home_line);
  ASSERT_TRUE(f);
  EXPECT_DOUBLE_EQ(f->visitor.passing_percent, 105);
  EXPECT_DOUBLE_EQ(f->visitor.rushing_percent, 105);
  EXPECT_DOUBLE_EQ(f->home.passing_percent, 100);

  // Each group moves only what it is for: running backs rushing, receivers and secondary passing.
  GameAdjustments groups;
  groups.home[static_cast<int>(Group::RunningBacks)] = 12;  // M 10: stronger by 2
  groups.home[static_cast<int>(Group::Receivers)] = 3;
  groups.visitor[static_cast<int>(Group::Secondary)] = 4;   // weaker secondary helps home passing
  groups.visitor[static_cast<int>(Group::LineBackers)] = 18;  // stronger by 3
  f = ComputePrediction(WorkedHome(), WorkedVisitor(), &groups);
  ASSERT_TRUE(f);
  EXPECT_DOUBLE_EQ(f->home.passing_percent, 100 - 3 + 4 - 3);
  EXPECT_DOUBLE_EQ(f->home.rushing_percent, 100 + 2 - 3);
  EXPECT_DOUBLE_EQ(f->visitor.passing_percent, 100);
}

TEST(ComputePrediction, WeatherChangesBothSidesBeforeTheVisitorsTenth) {
  GameAdjustments weather;
  weather.general = "OF";
  weather.special_teams = "KO";
  weather.field_goals = "DE";
  const auto f = ComputePrediction(WorkedHome(), WorkedVisitor(), &weather);
  ASSERT_TRUE(f);
  EXPECT_EQ(f->home.points, 20);
  EXPECT_EQ(f->visitor.points, 17);
  EXPECT_EQ(f->home_points, 20);
  EXPECT_EQ(f->visitor_points, 15);  // 17 * 9 / 10 = 15.3

  GameAdjustments other_side;
  other_side.general = "DF";
  other_side.special_teams = "RE";
  other_side.field_goals = "IN";
  const auto g = ComputePrediction(WorkedHome(), WorkedVisitor(), &other_side);
  ASSERT_TRUE(g);
  EXPECT_EQ(g->home.points, 22 - 3 + 2 + 3);
}

TEST(ComputePrediction, HalvesRoundAwayFromZero) {
  using hcptest::PointsOnlyStats;
  const struct { int visitor_total; int16_t expected; } cases[] = {{15, 14}, {5, 5}, {25, 23}};
  for (const auto& c : cases) {
    const auto f = ComputePrediction(PointsOnlyStats(10), PointsOnlyStats(c.visitor_total), nullptr);
    ASSERT_TRUE(f);
    EXPECT_EQ(f->visitor.points, c.visitor_total);
    EXPECT_EQ(f->visitor_points, c.expected) << c.visitor_total;
  }
}

TEST(ComputePrediction, NoTouchdownsCountAsOneAndNoYardsGiveNoPoints) {
  TeamStats home = WorkedHome();
  home.passing_tds = 0;
  home.passing_yards = 900;
  auto f = ComputePrediction(home, WorkedVisitor(), nullptr);
  ASSERT_TRUE(f);
  // yards per touchdown pass 900
  EXPECT_DOUBLE_EQ(f->home.passing_points, f->home.passing_rate / 900 * 7);

  home.passing_yards = 0;
  home.rushing_yards = 0;
  f = ComputePrediction(home, WorkedVisitor(), nullptr);
  ASSERT_TRUE(f);
  EXPECT_EQ(f->home.passing_points, 0);
  EXPECT_EQ(f->home.rushing_points, 0);
  EXPECT_TRUE(std::isfinite(f->home.total));
}

TEST(ComputePrediction, OtherPointsAreNeverNegative) {
  TeamStats home = WorkedHome();
  home.points_made = 100;  // below 7 * (12 + 8) + 3 * 14 = 182
  const auto f = ComputePrediction(home, WorkedVisitor(), nullptr);
  ASSERT_TRUE(f);
  EXPECT_EQ(f->home.other_points, 0);
}

TEST(ComputePrediction, ADivisorOfZeroGivesNoPrediction) {
  for (int which = 0; which < 3; ++which) {
    for (bool on_visitor : {false, true}) {
      TeamStats home = WorkedHome(), visitor = WorkedVisitor();
      TeamStats& team = on_visitor ? visitor : home;
      if (which == 0) team.games_played = 0;
      if (which == 1) team.completions = 0;
      if (which == 2) team.rush_attempts = 0;
      EXPECT_FALSE(ComputePrediction(home, visitor, nullptr)) << which << on_visitor;
    }
  }
}

TEST(ComputePrediction, ImpossibleTotalsSaturateInsteadOfWrapping) {
  TeamStats huge = WorkedHome();
  huge.games_played = 1;
  huge.completions = 1;
  huge.passing_tds = 32000;
  huge.passing_yards = 32000;
  huge.points_made = 1e9;
  const auto f = ComputePrediction(huge, huge, nullptr);
  ASSERT_TRUE(f);
  EXPECT_EQ(f->home_points, 32767);
  EXPECT_GT(f->visitor_points, 0);
  EXPECT_EQ(PredictionText(f->home_points, f->visitor_points), "9999");
}

TEST(PredictionText, TwoCharactersPerSideClampedToWhatFits) {
  const struct { int home, visitor; const char* text; int read_home, read_visitor; } cases[] = {
      {22, 17, "2217", 22, 17}, {24, 7, "2407", 24, 7}, {7, 24, "0724", 7, 24},
      {0, 0, "0000", 0, 0},     {-2, 5, "-205", -2, 5}, {120, -15, "99-9", 99, -9},
  };
  for (const auto& c : cases) {
    const std::string text = PredictionText(c.home, c.visitor);
    EXPECT_EQ(text, c.text);
    EXPECT_EQ(PredictedHomePoints(text), c.read_home) << text;
    EXPECT_EQ(PredictedVisitorPoints(text), c.read_visitor) << text;
  }
}

// PredictGame on season files.
class PredictGameFiles : public gvn_test::SeasonDirectory {
 protected:
  void SetUp() override {
    hcptest::CreateSeasonFiles();
    hcptest::SetStats(4, WorkedHome());
    hcptest::SetStats(20, WorkedVisitor());
  }
};

using gvn_test::AddGames;

TEST_F(PredictGameFiles, PlainModeIgnoresEveryAdjustment) {
  AddGames({{.week = "05", .home = 4, .visitor = 20,
             .fields = {{"hqb", "05"}, {"vdl", "25"}, {"hol", "30"}, {"wge", "OF"}, {"wsp", "KO"}, {"wfg", "DE"}}}});
  EXPECT_EQ(PredictGame("comp", "04", "20", "05"), "2217");
  EXPECT_NE(PredictGame("graph", "04", "20", "05"), "2217");
}

TEST_F(PredictGameFiles, AdjustedModeReadsTheGamesRecord) {
  // Another game with adjustments first: only the record of the week, home and visitor counts.
  AddGames({{.week = "04", .home = 4, .visitor = 20, .fields = {{"wge", "DF"}}},
            {.week = "05", .home = 4, .visitor = 20, .fields = {{"wge", "OF"}, {"wsp", "KO"}, {"wfg", "DE"}}}});
  EXPECT_EQ(PredictGame("graph", "04", "20", "05"), "2015");

  AddGames({{.week = "06", .home = 4, .visitor = 20, .fields = {{"hqb", "05"}, {"vdl", "25"}}}});
  const auto figures = ComputePrediction(WorkedHome(), WorkedVisitor(), [] {
    static GameAdjustments a;
    a.home[static_cast<int>(Group::Quarterback)] = 5;
    a.visitor[static_cast<int>(Group::DefensiveLine)] = 25;
    return &a;
  }());
  ASSERT_TRUE(figures);
  EXPECT_EQ(PredictGame("graph", "04", "20", "06"),
            PredictionText(figures->home_points, figures->visitor_points));
}

TEST_F(PredictGameFiles, AdjustedModeWithoutAGameRecordAdjustsNothing) {
  AddGames({{.week = "05", .home = 4, .visitor = 20, .fields = {{"wge", "DF"}, {"hqb", "10"}}}});
  EXPECT_EQ(PredictGame("graph", "20", "04", "05"), PredictGame("comp", "20", "04", "05"));
  EXPECT_EQ(PredictGame("graph", "04", "20", "07"), "2217");
}

TEST_F(PredictGameFiles, TeamCodesOutsideTheLeagueGiveNoPrediction) {
  for (const char* code : {"00", "31", "ab", "  ", "4.5", "-4"}) {
    EXPECT_EQ(PredictGame("comp", code, "20", "05"), "") << code;
    EXPECT_EQ(PredictGame("comp", "04", code, "05"), "") << code;
  }
  EXPECT_EQ(PredictGame("comp", " 4", "20", "05"), "2217");  // leading blanks are skipped
}

TEST_F(PredictGameFiles, ATeamWithoutGamesPlayedGetsNoPrediction) {
  EXPECT_EQ(PredictGame("comp", "04", "21", "05"), "");
  EXPECT_EQ(PredictGame("comp", "21", "20", "05"), "");
}

TEST_F(PredictGameFiles, StatisticsRecordFoundByExactNameElseByCode) {
  // A name field exactly as wide as a name: that name matches with nothing padded, so team 1's
  // statistics come from the last record carrying its name, wherever it is.
  std::filesystem::remove(season::kTeamStatFile);
  hcptest::CreateTeamStat(13);  // "Buffalo Bills" is 13 characters
  hcptest::SetStats(1, hcptest::PointsOnlyStats(3));
  hcptest::SetStats(9, WorkedHome());
  hcptest::SetTeamName(9, "Buffalo Bills");
  hcptest::SetStats(20, WorkedVisitor());
  EXPECT_EQ(PredictGame("comp", "01", "20", "05"), "2217");
  // Team 2 keeps its own record: a truncated "Cincinnati Be" never equals its full name.
  hcptest::SetStats(2, WorkedHome());
  EXPECT_EQ(PredictGame("comp", "02", "20", "05"), "2217");
}

TEST_F(PredictGameFiles, CountsAreReadAsWholeNumbersOnly) {
  // Character fields, so that the statistics can hold any text a damaged or hand-made table may.
  // Games played is a divisor: when its text counts as 0 there is no prediction.
  std::filesystem::remove(season::kTeamStatFile);
  hcptest::CreateTeamStat(21, 'C', 14);
  hcptest::SetStats(20, WorkedVisitor());
  const struct { const char* text; bool counts; } cases[] = {
      {"             8", true},  {"            +8", true},  {"         32767", true},
      {"           8.0", false}, {"            8.", false}, {"            8 ", false},
      {"           1e1", false}, {"         32768", false}, {"        -40000", false},
      {"99999999999999", false}, {"              ", false},
  };
  for (const auto& c : cases) {
    hcptest::SetStats(4, WorkedHome());
    hcptest::SetStatText(4, "game__play", c.text);
    const std::string prediction = PredictGame("comp", "04", "20", "05");
    EXPECT_EQ(!prediction.empty(), c.counts) << "'" << c.text << "' gives '" << prediction << "'";
  }
}

TEST_F(PredictGameFiles, AStatisticsTableWithoutTheTeamsRecordGivesNoPrediction) {
  std::filesystem::remove(season::kTeamStatFile);
  season::CreateSeasonTable(season::kTeamStatFile,
                            std::vector<season::FieldSpec>{{season::kTeamNameField, 'C', 21, 0}});
  EXPECT_EQ(PredictGame("comp", "04", "20", "05"), "");
}

// The week's predictions read at once are the ones read game by game: a team in two games, a
// team without games played, a code outside the league, a statistics record found by its name
// elsewhere than at its code.
TEST_F(PredictGameFiles, PredictionsOfAWeekAtOnceAreThoseOfEachGame) {
  std::filesystem::remove(season::kTeamStatFile);
  hcptest::CreateTeamStat(13);  // "Buffalo Bills" fills the name field: found by its name
  hcptest::SetStats(4, WorkedHome());
  hcptest::SetStats(20, WorkedVisitor());
  hcptest::SetStats(9, WorkedVisitor());
  hcptest::SetTeamName(9, "Buffalo Bills");
  hcptest::SetStats(7, hcptest::PointsOnlyStats(3));
  const std::vector<GameTeams> games = {
      {"04", "20"}, {"20", "04"}, {"01", "04"}, {"07", "20"}, {"04", "21"},
      {"31", "20"}, {"ab", "04"}, {" 7", "01"}, {"20", "07"},
  };
  const std::vector<std::string> predictions = PredictGames(season::ReadTeamList(), games);
  ASSERT_EQ(predictions.size(), games.size());
  for (size_t g = 0; g < games.size(); ++g) {
    EXPECT_EQ(predictions[g], PredictGame("comp", games[g].home, games[g].visitor, "05"))
        << games[g].home << " v " << games[g].visitor;
  }
  EXPECT_EQ(predictions[0], "2217");
  EXPECT_EQ(predictions[4], "");  // team 21 has played no game
  EXPECT_EQ(predictions[5], "");
  EXPECT_NE(predictions[2], "");  // team 1's statistics come from record 9, its name's
}

}  // namespace
}  // namespace handicap
