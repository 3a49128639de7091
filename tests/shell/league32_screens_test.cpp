// The screens of a 32-team season: the schedule screen's two columns of 16 with a whole week
// entered by clicks (row 16 of both columns, the y-402 rule at the foot, the delete-week box
// once all 32 teams play), the statistics chooser, and the computer's picks of a real 16-game
// week of 2024 imported with its statistics, and the season results. Each screen is kept as a
// picture in <build>/testwork/shots/league-32.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "entry/schedule_entry.h"
#include "entry/screen_common.h"
#include "entry/team_stats.h"
#include "entry/game_list.h"
#include "screens/game_list.h"
#include "handicap/compare_teams.h"
#include "handicap/computer_picks.h"
#include "screens/season_results.h"
#include "pool/make_picks.h"
#include "season/users.h"
#include "season/codes.h"
#include "season/records.h"
#include "season/tables.h"
#include "tests/season/season_script.h"
#include "tests/support/files.h"
#include "tests/support/headless_script.h"
#include "tests/support/run_command.h"
#include "tests/support/screen_pixels.h"
#include "tests/support/screen_test.h"
#include "ui/screen_kit.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kScoresFile = GVN_SHARED_DATA_DIR "/spreadspoke_scores.csv";
const entry::TeamScreen& kScreen = entry::kTeamScreenOf32;

class Screens32 : public gvn_test::ScreenTest {
 protected:
  void SetUp() override {
    CopyLeague32Files();
    ASSERT_TRUE(season::CreateSeasonTable(season::kScheduleFile, season::kScheduleFields));
    ASSERT_TRUE(season::CreateSeasonTable(season::kCompPicksFile, season::kPickFields));
  }
  void KeepShot(const std::string& name) {
    const char* work = std::getenv("GVN_TEST_WORK");
    const fs::path shots = fs::path(work ? work : ".") / ".." / "shots" / "league-32";
    fs::create_directories(shots);
    machine().SaveSnapshot((shots / (name + ".png")).string());
  }
  // A point inside team n's button, near its bottom right as an operator might click.
  static std::pair<int, int> TeamPoint(int code) {
    const entry::TeamColumn& column = entry::ColumnOfTeam(code, kScreen);
    return {column.button_x2 - 3, entry::TeamRowBottom(entry::RowOfTeam(code, kScreen)) + ui::kViewportTop - 2};
  }
  void ClickTeam(int code) {
    const auto [x, y] = TeamPoint(code);
    gvn_test::Click(machine(), x, y);
  }
  static bool Offered(int code) {
    const auto [x, y] = TeamPoint(code);
    return gfx::ScreenPixel(x, y) == gfx::LIGHTGRAY;
  }
  int Tool(const std::string& arguments) {
    return gvn_test::RunCommand(std::string(GVN_BIN_DIR) + "/gvn-import --dir . " + arguments + " >out.txt 2>err.txt").status;
  }
};

TEST(TeamScreen32, RowSixteenAndTheFootShareNoPixel) {
  // The foot's left edge of EXIT and right of RESTORE lie inside the team columns.
  struct Case {
    int x, y;
    std::optional<int> team;
    bool exit, restore;
  };
  const Case kCases[] = {
      {230, 383, 16, false, false}, {230, 401, 16, false, false}, {230, 402, std::nullopt, true, false},
      {400, 401, 32, false, false}, {400, 402, std::nullopt, false, true}, {500, 64, 17, false, false},
      {160, 479, std::nullopt, false, false},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
    const bool exit = ui::Hits(kScreen.exit, c.x, c.y), restore = ui::Hits(kScreen.restore, c.x, c.y);
    EXPECT_EQ(exit, c.exit);
    EXPECT_EQ(restore, c.restore);
    if (!exit && !restore) EXPECT_EQ(entry::TeamAt(c.x, c.y, kScreen), c.team);
  }
  // The 30-team screen as before: y 400 is EXIT there, and there is no row 16.
  EXPECT_TRUE(ui::Hits(entry::kExitFoot, 230, 400));
  EXPECT_EQ(entry::TeamAt(160, 390), std::nullopt);
  EXPECT_EQ(&entry::TeamScreenOf(season::kLeague30), &entry::kTeamScreenOf30);
}

TEST_F(Screens32, AWholeWeekOfSixteenGamesByClicksAndThenTheDeleteWeekBox) {
  EXPECT_TRUE(gvn_test::StillWaits([] { entry::EnterSchedule("07"); }));
  KeepShot("schedule-empty");
  for (int code = 1; code <= 32; ++code) EXPECT_TRUE(Offered(code)) << code;

  // Row 16 of both columns first (Titans at home to the Commanders), then the rest in pairs;
  // a click at y 401 on row 16's left column is that team, not EXIT.
  gvn_test::Click(machine(), 230, 401);
  ClickTeam(32);
  for (int code = 1; code <= 15; ++code) {
    ClickTeam(code);
    ClickTeam(code + 16);
    if (code == 8) {
      EXPECT_TRUE(gvn_test::StillWaits([] { entry::EnterSchedule("07"); }));
      KeepShot("schedule-half");
    }
  }
  EXPECT_TRUE(gvn_test::StillWaits([] { entry::EnterSchedule("07"); }));
  const std::vector<season::Game> games = season::ReadWeekGames("07");
  ASSERT_EQ(games.size(), 16u);
  EXPECT_EQ(games[0].home, "16");
  EXPECT_EQ(games[0].visitor, "32");
  EXPECT_EQ(games[15].home, "15");
  EXPECT_EQ(games[15].visitor, "31");
  const season::TeamFlags playing = entry::TeamsWithGames("07", season::kLeague32);
  EXPECT_EQ(std::count(playing.begin() + 1, playing.end(), true), 32);

  // The week is complete: the screen offers to delete it.
  EXPECT_TRUE(gvn_test::StillWaits([] { entry::EnterSchedule("07"); }));
  KeepShot("schedule-complete-week");
  EXPECT_GT(gvn_test::CountColour(200, 100, 400, 200, gfx::LIGHTGRAY), 0);

  // A click from y 402 down is EXIT: the week stays.
  gfx::clearviewport();
  EXPECT_TRUE(gvn_test::StillWaits([] { entry::EnterSchedule("08"); }));
  gvn_test::Click(machine(), 230, 402);
  entry::EnterSchedule("08");
  EXPECT_TRUE(season::ReadWeekGames("08").empty());
  EXPECT_EQ(season::ReadWeekGames("07").size(), 16u);
}

TEST_F(Screens32, TheStatisticsChooserOffersTheThirtyTwoTeamsAndRowSixteenAnswers) {
  std::string chosen;
  EXPECT_TRUE(gvn_test::StillWaits([&] { chosen = entry::ChooseTeamForStats(); }));
  KeepShot("statistics-chooser");
  for (int code = 1; code <= 32; ++code) EXPECT_TRUE(Offered(code)) << code;
  ClickTeam(32);
  EXPECT_EQ(entry::ChooseTeamForStats(), "edit32");
  gvn_test::Click(machine(), 400, 402);
  EXPECT_EQ(entry::ChooseTeamForStats(), "restore");
}

TEST_F(Screens32, TheGameListsOfSpreadsAndOfTheComparisonHoldTheSixteenthGame) {
  std::vector<season::Game> games;
  for (int g = 1; g <= 16; ++g)
    games.push_back(season::NewGame("02", season::TwoDigitCode(g), season::TwoDigitCode(g + 16)));
  ASSERT_TRUE(season::AppendGames(season::kScheduleFile, games));
  const int row16_y = screens::GameRowsOf(season::kLeague32).Top(16) + ui::kViewportTop + 10;

  // The spreads list: row 16's ENTER, the visitor as favourite, 3.5 and 44.
  gvn_test::Click(machine(), 380, row16_y);
  gvn_test::Click(machine(), 400, 180);  // the visitor's button of the favourite box
  machine().QueueText("3.5\r44\r");
  EXPECT_TRUE(gvn_test::StillWaits([] { entry::EnterSpreads("02"); }));
  KeepShot("spreads-list");
  // Codes 31 and 32 are named like any other: game 16's line and its favourite's name.
  const screens::GameLines lines =
      screens::ReadGameLines("02", screens::VariantOf(screens::GameListKind::Spreads), season::ReadTeamList());
  ASSERT_EQ(lines.size(), 16u);
  EXPECT_EQ(season::GameLineVisitor(lines[15]), "Washington Commanders");
  EXPECT_EQ(season::GameLineVisitor(lines[14]), "Tampa Bay Buccaneers ");
  const std::optional<season::Game> last = season::ReadGame(16);
  ASSERT_TRUE(last.has_value());
  EXPECT_EQ(last->favorite, "32");
  EXPECT_EQ(last->spread, "03.5");
  EXPECT_EQ(last->over_under, "44.0");

  // The comparison list answers row 16 with that game's comparison.
  gfx::clearviewport();
  gvn_test::Click(machine(), 380, row16_y);
  EXPECT_TRUE(gvn_test::StillWaits([] { handicap::ChooseGameToView("02"); }));
  KeepShot("comparison-of-game-16");
  EXPECT_EQ(screens::GameButtonAt(380, row16_y, screens::GameRowsOf(season::kLeague32)), 16);
  EXPECT_EQ(screens::GameButtonAt(380, row16_y), std::nullopt);  // no row 16 in a 30-team week
}

TEST_F(Screens32, TheComputerPicksARealSixteenGameWeekFromImportedStatistics) {
  if (!fs::exists(kScoresFile)) GTEST_SKIP() << kScoresFile << " is not there";
  for (int week = 1; week <= 3; ++week)
    ASSERT_EQ(Tool("--season 2024 --week " + std::to_string(week) + " --scores " + kScoresFile), 0) << gvn_test::ReadFile("err.txt");
  ASSERT_EQ(Tool("--season 2024 --week 4 " + std::string(kScoresFile)), 0) << gvn_test::ReadFile("err.txt");

  // Every team's statistics before week 4, as an operator keeps them, by a CSV of every team.
  const season_test::SeasonGames season =
      season_test::LoadRegularSeason(kScoresFile, "football.dat", 2024);
  const season::TeamList names = season::ReadTeamList();
  std::string csv = "team";
  for (const char* field : season::kStatisticFields) csv += std::string(",") + field;
  csv += "\n";
  for (int code = 1; code <= 32; ++code) {
    csv += names[code];
    season_test::TeamStatistics statistics = season_test::StatisticsBefore(season, 4, code);
    statistics[21] = statistics[22] = statistics[23] = statistics[24] = (code * 7) % 32 + 1;  // ranks 1-32
    for (const int value : statistics) csv += "," + std::to_string(value);
    csv += "\n";
  }
  gvn_test::WriteFile("stats.csv", csv);
  ASSERT_EQ(Tool("--stats stats.csv --season 2024"), 0) << gvn_test::ReadFile("err.txt");

  EXPECT_TRUE(gvn_test::StillWaits([] { handicap::MakeComputerPicks("04"); }));
  KeepShot("computer-picks");
  const std::vector<season::Pick> picks = season::ReadPicks(season::kCompPicksFile, "04");
  ASSERT_EQ(picks.size(), 16u);
  for (const season::Pick& pick : picks) {
    SCOPED_TRACE(pick.home + "-" + pick.visitor);
    // A side is picked only from a prediction: a game without statistics keeps "00".
    EXPECT_TRUE(pick.ats_pick == pick.home || pick.ats_pick == pick.visitor);
    EXPECT_TRUE(pick.total_pick == season::kPickOver || pick.total_pick == season::kPickUnder);
  }

  // The picks of weeks 1-3 too, then the season's results of the computer.
  for (const char* week : {"01", "02", "03"}) {
    gfx::clearviewport();
    EXPECT_TRUE(gvn_test::StillWaits([&] { handicap::MakeComputerPicks(week); }));
    EXPECT_EQ(season::ReadPicks(season::kCompPicksFile, week).size(), 16u) << week;
  }
  gfx::clearviewport();
  EXPECT_TRUE(gvn_test::StillWaits([] { screens::ShowSeasonResults("comp"); }));
  KeepShot("computer-results");

  // A member's picks of the 16 games of week 3, the 16th row by its click, then the member's
  // season results.
  constexpr const char* kKey = "ABCDEFGH";
  const std::string table = season::PickTableName(kKey);
  gvn_test::WriteFile(season::kUserFile, std::string(season::kUserFirstLine) + "\r\n" + kKey + "PAT MEMBER\r\n");
  ASSERT_TRUE(season::CreatePickTable(kKey));
  std::vector<season::Pick> copied;
  for (const season::Game& game : season::ReadWeekGames("03")) {
    season::Pick pick = season::PickOfGame(game);  // as a member's first visit copies it
    pick.ats_pick = pick.total_pick = season::kNoPick;
    pick.ats_star = pick.total_star = season::kStarUnrated;
    copied.push_back(pick);
  }
  ASSERT_EQ(copied.size(), 16u);
  season::AppendPicks(table, copied);

  const ui::Rows rows = pool::PickRowsOf(season::kLeague32);
  auto square = [&](size_t i) {
    const ui::Rect& drawn = pool::kPickSquares[i].square.drawn;
    gvn_test::Click(machine(), drawn.left + 8, drawn.top + ui::kViewportTop + 8);
  };
  for (const int row : {1, 16}) {
    gvn_test::Click(machine(), 100, rows.Top(row) + ui::kViewportTop + 8);
    square(row == 1 ? 0 : 1);  // the home team, or the visitor
    square(4);                 // 2 stars
    square(row == 1 ? 7 : 8);  // over, or under
    square(9);                 // just a pick
    gvn_test::Click(machine(), 320, 438);  // DONE
  }
  gfx::clearviewport();
  EXPECT_TRUE(gvn_test::StillWaits([&] { pool::MakePicks("03", table); }));
  KeepShot("member-picks");
  // Row 16's visiting team (code 31 or 32 in this week) has its short name drawn.
  EXPECT_GT(gvn_test::CountColour(120, rows.Top(16), 250, rows.Top(16) + 12, gfx::LIGHTBLUE) +
                gvn_test::CountColour(120, rows.Top(16), 250, rows.Top(16) + 12, gfx::LIGHTRED),
            0);
  gvn_test::Click(machine(), 320, 240, 2);  // the right button saves and leaves
  pool::MakePicks("03", table);
  const std::vector<season::Pick> picks_made = season::ReadPicks(table, "03");
  ASSERT_EQ(picks_made.size(), 16u);
  EXPECT_EQ(picks_made[0].ats_pick, picks_made[0].home);
  EXPECT_EQ(picks_made[0].total_pick, season::kPickOver);
  EXPECT_EQ(picks_made[15].ats_pick, picks_made[15].visitor);
  EXPECT_EQ(picks_made[15].ats_star, "2");
  EXPECT_EQ(picks_made[15].total_pick, season::kPickUnder);
  for (size_t i = 1; i < 15; ++i) EXPECT_EQ(picks_made[i].ats_pick, season::kNoPick) << i;

  gfx::clearviewport();
  EXPECT_TRUE(gvn_test::StillWaits([&] { screens::ShowSeasonResults(std::string(kKey) + "PAT MEMBER"); }));
  KeepShot("member-results");
}

}  // namespace
