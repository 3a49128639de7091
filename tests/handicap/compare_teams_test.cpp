// The graphic comparison on the headless screen: the bars, values and colours by pixel probes,
// the title's points against the engine's adjusted prediction, the game list and its VIEW column,
// a team without a statistics record, the menu's "graphics" choice, and a real week's game
// through gvn-drive with its screenshot kept.
#include "handicap/compare_teams.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "handicap/comparison.h"
#include "handicap/predict_game.h"
#include "platform/gfx.h"
#include "platform/headless.h"
#include "screens/game_list.h"
#include "season/codes.h"
#include "season/records.h"
#include "season/tables.h"
#include "season_fixture.h"
#include "shell/main_program.h"
#include "tests/support/csv_reader.h"
#include "tests/support/files.h"
#include "tests/support/headless_script.h"
#include "tests/support/png_reader.h"
#include "tests/support/run_command.h"
#include "tests/support/screen_pixels.h"
#include "tests/support/screen_test.h"
#include "tests/support/season_directory.h"
#include "tests/support/season_files.h"
#include "ui/screen_kit.h"

namespace handicap {
namespace {

using S = season::Statistic;
using ui::kViewportTop;
// A statistic as its numeric field of 5 stores it, right-justified.
void SetStatistic(int record, S statistic, int value) {
  std::string text = std::to_string(value);
  text.insert(0, 5 - std::min<size_t>(text.size(), 5), ' ');
  hcptest::SetStatText(record, season::kStatisticFields[static_cast<size_t>(statistic)], text);
}

std::string Padded(const std::string& name) { return name + std::string(21 - name.size(), ' '); }
std::string GameLine(int record, int home, int visitor) {
  const std::string number = std::to_string(record);
  return std::string(3 - number.size(), '0') + number + Padded(hcptest::kTeams[home - 1].name) +
         Padded(hcptest::kTeams[visitor - 1].name);
}

// Pixels of one colour in a rectangle of viewport coordinates, read off the screen.
int Count(int left, int top, int right, int bottom, int colour) {
  return gvn_test::CountColour(left, top + kViewportTop, right, bottom + kViewportTop, colour, gvn_test::Origin::Screen);
}
int At(int x, int y) { return gfx::ScreenPixel(x, y + kViewportTop); }

// Week 05: Buffalo (01) at home to Dallas (20), Buffalo favoured; Cincinnati (02) at home to
// Detroit (21), Detroit favoured. The first game's teams carry the statistics of the cases. The
// pictures are the shipped ones, for the program's start-up.
class CompareTeamsScreen : public gvn_test::ScreenTest {
 protected:
  void SetUp() override {
    CopyShippedFiles();
    hcptest::CreateSeasonFiles();
    gvn_test::AddGames({{"04", 3, 22}, {"05", 1, 20, 1, "03.5", "41.0"}, {"05", 2, 21, 21, "07.0", "38.5"}});
    // Dallas: 320 passes and 280 runs, 14.2 yards a completion and 4.1 a run, 0.625
    // interceptions a game. Buffalo: 17 yards a completion and 1 a run.
    handicap::TeamStats dallas;
    dallas.games_played = 8;
    dallas.completions = 100;
    dallas.passing_yards = 1420;
    dallas.interceptions = 5;
    dallas.rush_attempts = 280;
    dallas.rushing_yards = 1148;
    dallas.points_made = 180;
    dallas.run_defence_rank = 7;
    dallas.pass_defence_rank = 8;
    hcptest::SetStats(20, dallas);
    SetStatistic(20, S::PassAttempts, 320);
    handicap::TeamStats buffalo = dallas;
    buffalo.completions = 150;
    buffalo.passing_yards = 2550;
    buffalo.rush_attempts = 300;
    buffalo.rushing_yards = 300;
    hcptest::SetStats(1, buffalo);
    SetStatistic(1, S::PassAttempts, 300);
    for (int team : {2, 21}) hcptest::SetStats(team, dallas);
  }

  // Runs the comparison of a game line up to its wait for a click.
  void Compare(const std::string& line) {
    EXPECT_TRUE(gvn_test::StillWaits([&] { CompareTeams(line, "05"); }));
  }
};

TEST_F(CompareTeamsScreen, BarsAndInjuryValuesAsTheyAreDrawn) {
  season::Game game = season::ReadWeekGames("05").at(0);
  game.visitor_injury[0] = "20";  // the visiting quarterback: stronger by 5, light blue
  game.home_injury[0] = "05";     // the home quarterback: weaker by 5, light red
  ASSERT_TRUE(season::RewriteGame(game));
  Compare(GameLine(2, 1, 20));
  machine().SaveSnapshot((dir_.parent_path() / "handicap_compare_teams.png").string());

  // Row 1, left half (Dallas): 53% on 80 pixels of dark blue from x 149 (a button's lit edge is
  // one pixel left of it), light blue from there to x 300. Probed on the bar's bottom line,
  // below the texts.
  EXPECT_EQ(Count(140, 128, 314, 128, gfx::BLUE), 80);
  EXPECT_EQ(At(228, 128), gfx::BLUE);
  EXPECT_EQ(At(229, 128), gfx::LIGHTBLUE);
  EXPECT_EQ(At(300, 128), gfx::LIGHTBLUE);
  EXPECT_EQ(At(301, 128), gfx::BLACK);
  EXPECT_GT(Count(150, 112, 228, 128, gfx::WHITE), 10);  // "53%"

  // Row 5, left: 14.20 on 95 pixels of red, 4.10 on 41 pixels of light red from x 250.
  EXPECT_EQ(At(245, 224), gfx::RED);
  EXPECT_EQ(At(246, 224), gfx::BLACK);
  EXPECT_EQ(At(249, 224), gfx::LIGHTRED);
  EXPECT_EQ(At(291, 224), gfx::LIGHTRED);
  EXPECT_EQ(At(292, 224), gfx::BLACK);
  // Row 5, right (Buffalo): 17 yards a completion reach 113 pixels, past the start of the
  // yards-per-run bar (10 pixels from x 570), and show beyond its end.
  EXPECT_EQ(At(575, 224), gfx::LIGHTRED);
  EXPECT_EQ(At(583, 224), gfx::RED);
  EXPECT_EQ(At(584, 224), gfx::BLACK);

  // Row 9, left: .62 interceptions a game on 31 pixels of yellow, written in black on it.
  EXPECT_EQ(At(181, 320), gfx::YELLOW);
  EXPECT_EQ(At(182, 320), gfx::BLACK);
  EXPECT_GT(Count(151, 305, 181, 319, gfx::BLACK), 10);

  // The quarterback values at y 72: the visitor's 20 as 05 in light blue, the home team's 05 in
  // light red, the visitor's running backs' 00 in light red.
  const struct {
    int x, colour, other;
  } values[] = {{0, gfx::LIGHTBLUE, gfx::LIGHTRED}, {416, gfx::LIGHTRED, gfx::LIGHTBLUE},
                {28, gfx::LIGHTRED, gfx::LIGHTBLUE}};
  for (const auto& value : values) {
    SCOPED_TRACE(value.x);
    EXPECT_GT(Count(value.x, 72, value.x + 20, 86, value.colour), 10);
    EXPECT_EQ(Count(value.x, 72, value.x + 20, 86, value.other), 0);
  }

  // The dotted grid between the halves, and the closing texts.
  EXPECT_EQ(At(315, 112), gfx::LIGHTGRAY);  // two pixels on, two off, from y 108
  EXPECT_EQ(At(315, 114), gfx::BLACK);
  EXPECT_GT(Count(300, 434, 639, 446, gfx::YELLOW), 50);
}

// The cyan pixels of a row label, in both halves.
std::vector<bool> LabelMask(const BarRow& row) {
  std::vector<bool> mask;
  for (int x0 : {0, 320})
    for (int y = LabelY(row) - 10; y <= LabelY(row) + 10; ++y)
      for (int x = x0; x < x0 + 145; ++x) mask.push_back(gfx::getpixel(x, y) == gfx::CYAN);
  return mask;
}

TEST_F(CompareTeamsScreen, TheDefenceRowsReadAllowedByOpponent) {
  Compare(GameLine(2, 1, 20));
  const BarRow& row = BarRows()[1];  // under the first offence row
  const std::vector<bool> shown = LabelMask(row);
  gfx::clearviewport();
  ui::SetTextStyle(ui::TextStyle::Screen);
  gfx::settextjustify(gfx::LEFT_TEXT, gfx::CENTER_TEXT);  // the labels are centred on their y
  for (int x0 : {0, 320}) ui::WriteText(gfx::CYAN, x0, LabelY(row), "Allowed by opponent");
  EXPECT_TRUE(shown == LabelMask(row));
}

TEST_F(CompareTeamsScreen, TheFavouriteIsRedAtHomeAndAway) {
  const struct {
    const char* what;
    std::string line;
    int visitor_colour, home_colour;
  } games[] = {{"Buffalo favoured at home", GameLine(2, 1, 20), gfx::LIGHTCYAN, gfx::LIGHTRED},
               {"Detroit favoured away", GameLine(3, 2, 21), gfx::LIGHTRED, gfx::LIGHTCYAN}};
  for (const auto& game : games) {
    SCOPED_TRACE(game.what);
    Compare(game.line);
    EXPECT_GT(Count(0, 0, 311, 13, game.visitor_colour), 50);
    EXPECT_EQ(Count(0, 0, 311, 13, game.home_colour), 0);
    EXPECT_GT(Count(400, 0, 639, 13, game.home_colour), 50);
    EXPECT_EQ(Count(400, 0, 639, 13, game.visitor_colour), 0);
    EXPECT_GT(Count(312, 0, 330, 13, gfx::LIGHTGRAY), 5);  // "at"
  }
}

TEST_F(CompareTeamsScreen, TheTitlesPointsAreTheEnginesAdjustedPrediction) {
  season::Game game = season::ReadWeekGames("05").at(0);
  game.home_injury[0] = "10";     // the home quarterback weaker by 10
  game.visitor_injury[4] = "25";  // the visitor's defensive line stronger by 5
  game.weather[season::kGeneralWeather] = "OF";
  ASSERT_TRUE(season::RewriteGame(game));

  const std::string adjusted = PredictGame("graph", "01", "20", "05");
  ASSERT_EQ(adjusted.size(), 4u);
  ASSERT_NE(adjusted, PredictGame("comp", "01", "20", "05"));  // the adjustments matter
  const std::optional<Comparison> comparison = ReadComparison(GameLine(2, 1, 20), "05");
  ASSERT_TRUE(comparison.has_value());
  ASSERT_GE(comparison->texts.size(), 3u);
  EXPECT_EQ(comparison->texts[0].text, Padded("Dallas Cowboys") + "-- " + adjusted.substr(2, 2));
  EXPECT_EQ(comparison->texts[2].text, Padded("Buffalo Bills") + "-- " + adjusted.substr(0, 2));
  EXPECT_TRUE(comparison->teams_without_statistics.empty());
}

TEST_F(CompareTeamsScreen, ATeamWithoutAStatisticsRecordIsNamedAndGetsNoBars) {
  hcptest::SetTeamName(20, "Dallas Cowpokes");
  Compare(GameLine(2, 1, 20));
  machine().SaveSnapshot(
      (dir_.parent_path() / "handicap_compare_teams_no_record.png").string());
  // Row 1: Dallas's half without bars, Buffalo's with them.
  EXPECT_EQ(Count(140, 112, 314, 128, gfx::BLUE) + Count(140, 112, 314, 128, gfx::LIGHTBLUE), 0);
  EXPECT_GT(Count(150, 112, 314, 128, gfx::LIGHTGRAY), 20);  // "no statistics"
  EXPECT_GT(Count(470, 112, 639, 128, gfx::BLUE), 50);
  // Row 2 shows what Buffalo allowed on the left and what Dallas allowed, nothing, on the right.
  EXPECT_EQ(Count(470, 136, 639, 152, gfx::BLUE), 0);
  EXPECT_GT(Count(0, 449, 639, 462, gfx::LIGHTRED), 50);  // the line that names Dallas

  const std::optional<Comparison> comparison = ReadComparison(GameLine(2, 1, 20), "05");
  ASSERT_TRUE(comparison.has_value());
  EXPECT_EQ(comparison->teams_without_statistics, std::vector<std::string>{"Dallas Cowboys"});
  // The engine finds record 20 by Dallas's code; the title does not show points from it.
  ASSERT_FALSE(PredictGame("graph", "01", "20", "05").empty());
  EXPECT_EQ(comparison->texts.at(0).text, Padded("Dallas Cowboys") + "-- NO STATS");
  EXPECT_EQ(comparison->texts.at(2).text, Padded("Buffalo Bills") + "-- NO STATS");

  hcptest::SetTeamName(1, "Buffalo Bulls");
  const std::vector<std::string> both{"Dallas Cowboys", "Buffalo Bills"};
  EXPECT_EQ(ReadComparison(GameLine(2, 1, 20), "05")->teams_without_statistics, both);
}

TEST_F(CompareTeamsScreen, AGameThatHasGoneFromTheScheduleIsReported) {
  machine().QueueKey(13);  // closes the message box
  CompareTeams(GameLine(9, 1, 20), "05");
  EXPECT_EQ(Count(0, 0, 639, 462, gfx::BLACK), 640 * 463);
}

TEST_F(CompareTeamsScreen, TheListIgnoresARowWithoutAGameAndLeavesOnExit) {
  machine().QueueClick(380, 111);  // row 3: the week has two games
  machine().QueueClick(300, 410);  // EXIT
  ChooseGameToView("05");          // returns: the comparison, which would wait, never opened
  const struct {
    int x, y, colour;
  } probes[] = {
      {380, screens::GameRowY(1) + 10, gfx::LIGHTGRAY}, {380, screens::GameRowY(2) + 10, gfx::LIGHTGRAY},
      {380, screens::GameRowY(3) + 10, gfx::BLACK},     {290, 420, gfx::LIGHTGRAY},
  };
  for (const auto& probe : probes) EXPECT_EQ(At(probe.x, probe.y), probe.colour) << probe.y;
  EXPECT_GT(Count(0, screens::GameRowY(1), 160, screens::GameRowY(1) + 14, gfx::YELLOW), 50);  // Buffalo Bills
  EXPECT_EQ(Count(0, screens::GameRowY(3), 160, screens::GameRowY(3) + 14, gfx::YELLOW), 0);   // not week 04's

  machine().QueueKey(13);
  ChooseGameToView("09");  // no games: the message, and back at once
}

TEST_F(CompareTeamsScreen, TheMenusGraphicComparisonOpensAGameOfTheChosenWeek) {
  machine().QueueScript(
      "move 70 5\n"       // VIEW opens
      "move 100 25\n"
      "click 100 25\n"    // GRAPHIC COMPARISON
      "move 300 170\n"
      "click 300 170\n"   // Week 5
      "click 380 91\n");  // VIEW of the second game
  EXPECT_TRUE(gvn_test::StillWaits(shell::RunMainProgram));
  // Detroit, the visitor, is favoured in the second game: its name is red on the left.
  EXPECT_GT(Count(0, 0, 311, 13, gfx::LIGHTRED), 50);
  EXPECT_GT(Count(400, 0, 639, 13, gfx::LIGHTCYAN), 50);
  EXPECT_GT(Count(150, 112, 300, 128, gfx::LIGHTBLUE), 50);  // Detroit runs, passes none
}

// ---------------------------------------------------------------------------------------------
// A real week: week 9 of 1995 from the shared data, each team's games, points made and points
// allowed totalled from its real scores of weeks 1 to 8; the other statistics made up.

constexpr const char* kScoresFile = GVN_SHARED_DATA_DIR "/spreadspoke_scores.csv";

struct Totals {
  int games = 0, made = 0, allowed = 0;
};

using CompareTeamsDrive = gvn_test::SeasonDirectory;

TEST_F(CompareTeamsDrive, ARealWeeksGameThroughGvnDrive) {
  const auto rows = gvn_test::ReadCsvFile(kScoresFile);
  if (!rows) GTEST_SKIP() << "no " << kScoresFile;
  CopyShippedFiles();
  hcptest::CreateSeasonFiles();

  std::array<Totals, 31> totals{};
  std::optional<std::pair<int, int>> first_game;  // home, visitor of week 9's first game
  std::vector<gvn_test::Game> week_nine;
  for (const auto& row : *rows) {
    if (row.at("schedule_season") != "1995" || row.at("schedule_playoff") == "TRUE") continue;
    const int week = std::atoi(row.at("schedule_week").c_str());
    const int home = hcptest::CodeOfName(row.at("team_home"));
    const int visitor = hcptest::CodeOfName(row.at("team_away"));
    ASSERT_TRUE(home != 0 && visitor != 0) << row.at("team_home") << " v " << row.at("team_away");
    if (week >= 1 && week <= 8) {
      const int home_score = std::atoi(row.at("score_home").c_str());
      const int visitor_score = std::atoi(row.at("score_away").c_str());
      totals[home] = {totals[home].games + 1, totals[home].made + home_score,
                      totals[home].allowed + visitor_score};
      totals[visitor] = {totals[visitor].games + 1, totals[visitor].made + visitor_score,
                         totals[visitor].allowed + home_score};
    } else if (week == 9) {
      const std::string favourite_id = row.at("team_favorite_id");
      const int favourite =
          favourite_id == "PICK" ? home : hcptest::CodeOfAbbreviation(favourite_id);
      const double spread = std::fabs(std::stod(row.at("spread_favorite")));
      week_nine.push_back({"09", home, visitor, favourite, season::SpreadText(spread),
                           season::SpreadText(std::stod(row.at("over_under_line")))});
      if (!first_game) first_game = {home, visitor};
    }
  }
  ASSERT_TRUE(first_game.has_value());
  gvn_test::AddGames(week_nine);
  for (int code = 1; code <= 30; ++code) {
    const Totals& t = totals[code];
    ASSERT_GT(t.games, 5) << hcptest::kTeams[code - 1].name;
    handicap::TeamStats s;
    s.games_played = static_cast<int16_t>(t.games);
    s.completions = static_cast<int16_t>(17 * t.games + code);
    s.passing_yards = static_cast<int16_t>(s.completions * (10 + code % 5));
    s.passing_tds = static_cast<int16_t>(t.games + code % 6);
    s.interceptions = static_cast<int16_t>(t.games / 2 + code % 4);
    s.rush_attempts = static_cast<int16_t>(26 * t.games + 2 * code);
    s.rushing_yards = static_cast<int16_t>(s.rush_attempts * 4 - code);
    s.rushing_tds = static_cast<int16_t>(t.games / 2 + code % 3);
    s.fumbles = static_cast<int16_t>(t.games / 3 + code % 2);
    s.field_goals = static_cast<int16_t>(t.games * 3 / 2);
    s.points_made = t.made;
    s.run_defence_rank = static_cast<int16_t>((code * 7) % 30 + 1);
    s.pass_defence_rank = static_cast<int16_t>((code * 11) % 30 + 1);
    hcptest::SetStats(code, s);
    const std::pair<S, int> more[] = {
        {S::PassAttempts, s.completions * 5 / 3},     {S::PointsAllowed, t.allowed},
        {S::OpponentPassAttempts, 30 * t.games},     {S::OpponentPassCompletions, 18 * t.games},
        {S::OpponentPassingYards, 210 * t.games},    {S::OpponentPassingTouchdowns, t.games + 2},
        {S::OpponentRushAttempts, 27 * t.games},     {S::OpponentRushingYards, 110 * t.games},
        {S::OpponentRushingTouchdowns, t.games / 2}};
    for (const auto& [statistic, value] : more) SetStatistic(code, statistic, value);
  }

  gvn_test::WriteFile(dir_ / "script",
                      "move 70 5\nmove 100 25\nclick 100 25\n"  // VIEW, GRAPHIC COMPARISON
                      "move 300 250\nclick 300 250\n"           // Week 9
                      "move 380 70\nclick 380 70\n"             // the first game's VIEW
                      "shot compare_teams\n");
  const std::string command = std::string("timeout 60 ") + GVN_BIN_DIR + "/gvn-drive --dir " + dir_.string() +
                              " --shots " + dir_.string() + " gvn_135 " + (dir_ / "script").string() + " 2>/dev/null";
  const int status = gvn_test::RunCommand(command).status;
  ASSERT_NE(status, -1);
  EXPECT_EQ(status, 3);  // the comparison still waits for its click
  const std::filesystem::path shot = dir_ / "compare_teams.png";
  std::filesystem::copy_file(shot, dir_.parent_path() / "handicap_compare_teams_drive.png",
                             std::filesystem::copy_options::overwrite_existing);
  gvn_test::RgbImage image;
  ASSERT_TRUE(gvn_test::ReadPng(shot.string(), image));
  ASSERT_EQ(image.width, 640);

  // Points per game, worked out here from the real scores: the visitor's made on the left of
  // "Points / game" (cyan), the home team's on the right; what the home team allowed on the
  // left of the row under it (light cyan), the visitor's allowance on the right. A bar of w
  // pixels covers w + 2 on its bottom line: its own w + 1 and its lit left edge.
  auto bar_pixels = [&](int left, int bottom, bool light) {
    int count = 0;
    for (int x = left - 1; x < left + 165 && x < 640; ++x) {
      const auto p = image.at(x, bottom + kViewportTop);
      count += p.r == 0 && p.g == p.b && (light ? p.g > 230 : (p.g > 150 && p.g < 200));
    }
    return count;
  };
  auto width = [](int points, int games) {
    return static_cast<int>(std::lround(150.0 * (double(points) / games / 40)));
  };
  const auto [home, visitor] = *first_game;
  SCOPED_TRACE(std::string(hcptest::kTeams[visitor - 1].name) + " at " +
               hcptest::kTeams[home - 1].name);
  EXPECT_EQ(bar_pixels(150, 392, false), width(totals[visitor].made, totals[visitor].games) + 2);
  EXPECT_EQ(bar_pixels(470, 392, false), width(totals[home].made, totals[home].games) + 2);
  EXPECT_EQ(bar_pixels(150, 416, true), width(totals[home].allowed, totals[home].games) + 2);
  EXPECT_EQ(bar_pixels(470, 416, true), width(totals[visitor].allowed, totals[visitor].games) + 2);
}

}  // namespace
}  // namespace handicap
