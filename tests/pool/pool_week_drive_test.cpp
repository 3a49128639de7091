// A pool week from end to end through gvn-drive: the 15 games of a real week of the 1996 season
// are entered with their lines, three members are added from the POOL menu, two of them make
// their picks for the week, the final scores are entered, and the members' results are looked at
// before and after the scores. The tallies are computed here from the data file and read back
// from gvn-drive's screenshots by pixel probes: each expected text is drawn alone on a headless
// screen and its pixels compared with the screenshot's pixels of the same colour in its place.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/gfx.h"
#include "platform/headless.h"
#include "screens/results_grid.h"
#include "season/codes.h"
#include "tests/season/results_reading.h"
#include "tests/season/season_script.h"
#include "tests/support/files.h"
#include "tests/support/png_reader.h"
#include "tests/support/run_command.h"
#include "tests/support/season_directory.h"
#include "ui/screen_kit.h"

namespace {

namespace fs = std::filesystem;
using season_test::Counts;
using season_test::RealGame;
using season_test::RowText;
using season_test::TotalText;

using GamePick = season_test::OperatorScript::GamePick;
constexpr const char* kStars[] = {"0", "1", "2", "3", "4"};

// The two members' picks of the week's 15 games, in patterns that reach every category; the
// second member leaves the last game unpicked.
std::vector<GamePick> FirstMembersPicks() {
  std::vector<GamePick> picks;
  for (int i = 0; i < 15; ++i) picks.push_back({i + 1, i % 2 == 0, kStars[i % 5], i % 3 != 0, kStars[(i + 2) % 5]});
  return picks;
}
std::vector<GamePick> SecondMembersPicks(const std::vector<RealGame>& games) {
  std::vector<GamePick> picks;
  for (int i = 0; i < 14; ++i) {
    const bool favourite = i % 3 != 2;
    const bool home_favoured = games[static_cast<size_t>(i)].favourite == games[static_cast<size_t>(i)].home;
    picks.push_back({i + 1, favourite == home_favoured, kStars[(i * 3) % 5], i % 2 == 1, kStars[4 - i % 5]});
  }
  return picks;
}

// The picks with their games, for the test's own count.
std::vector<season_test::ScoredPick> Scored(const std::vector<RealGame>& games, const std::vector<GamePick>& picks) {
  std::vector<season_test::ScoredPick> scored;
  for (const GamePick& p : picks) {
    const RealGame& g = games[static_cast<size_t>(p.row - 1)];
    scored.push_back({g.home, g.visitor, g.favourite, g.spread, season::DecimalValue(g.total), g.home_score,
                      g.visitor_score, p.home ? g.home : g.visitor, p.star[0] - '0', p.over ? 1 : 0,
                      p.total_star[0] - '0'});
  }
  return scored;
}

constexpr int kTallyColour = gfx::CYAN, kUnplayedColour = gfx::LIGHTRED;

using PoolWeekDrive = gvn_test::SeasonDirectory;

TEST_F(PoolWeekDrive, ThreeMembersTwoPickAndTheResultsMatchTheData) {
  const fs::path data = fs::path(GVN_SHARED_DATA_DIR) / "spreadspoke_scores.csv";
  if (!fs::exists(data)) GTEST_SKIP() << "the data file " << data << " is not there";
  const fs::path& dir = dir_;
  CopyShippedFiles();

  // The first week of the 1996 regular season with all 30 teams playing.
  const season_test::SeasonGames season =
      season_test::LoadRegularSeason(data.string(), (dir / "football.dat").string(), 1996);
  int week = 0;
  for (const auto& [number, of_week] : season)
    if (of_week.size() == 15 && week == 0) week = number;
  ASSERT_NE(week, 0);
  const std::vector<RealGame>& games = season.at(week);
  const std::string week_code = season::SeasonWeekCode(week);

  const std::vector<GamePick> first = FirstMembersPicks(), second = SecondMembersPicks(games);

  season_test::OperatorScript entry;
  entry.Schedule(week, games);
  entry.Spreads(week, games);
  for (const char* name : {"John Smith", "mary jones", "Cher"}) entry.AddUser(name);
  entry.MakePicks(1, week, first);
  entry.MakePicks(2, week, second);

  season_test::OperatorScript unscored;
  unscored.Comment("the week before its scores");
  unscored.UserResultsOfWeek(week, "unscored");

  season_test::OperatorScript scores;
  scores.Scores(week, games);

  season_test::OperatorScript results;
  results.Comment("the week's table and the second member's season");
  results.UserResultsOfWeek(week, "week_table");
  results.UserResultsOfMember(2, "member_season");

  season_test::OperatorScript quit;
  quit.Quit();
  gvn_test::WriteFile(dir / "pool.script", entry.text() + unscored.text() + scores.text() + results.text() + quit.text());
  const std::string command = std::string("'") + GVN_BIN_DIR + "/gvn-drive' --dir '" + dir.string() +
                              "' --shots '" + (dir / "shots").string() + "' gvn_135 '" +
                              (dir / "pool.script").string() + "' >'" + (dir / "drive.out").string() +
                              "' 2>'" + (dir / "drive.err").string() + "'";
  ASSERT_EQ(gvn_test::RunCommand(command).status, 0) << "see " << (dir / "drive.err").string();

  const Counts first_counts = season_test::CountResults(Scored(games, first));
  const Counts second_counts = season_test::CountResults(Scored(games, second));
  season_test::ShotReader reader(dir);
  auto read_shot = [&](const char* name) {
    gvn_test::RgbImage shot;
    EXPECT_TRUE(gvn_test::ReadPng((dir / "shots" / (std::string(name) + ".png")).string(), shot)) << name;
    return shot;
  };
  auto row_y = [](int row) { return screens::kResultsRows.Top(row); };
  auto expect_row = [&](const gvn_test::RgbImage& shot, int row, const Counts* counts, int colour) {
    for (size_t c = 0; c < screens::kResultsColumns.size(); ++c) {
      const std::string text = counts ? RowText(*counts, c) : "00 00 00";
      EXPECT_TRUE(reader.Shows(shot, screens::kResultsColumns[c].x, row_y(row), text, colour))
          << "row " << row << " column " << c << ": " << text;
    }
  };

  {
    SCOPED_TRACE("before the scores: the picks count nowhere and the rows are red");
    const gvn_test::RgbImage shot = read_shot("unscored");
    expect_row(shot, 1, nullptr, kUnplayedColour);
    expect_row(shot, 2, nullptr, kUnplayedColour);
    EXPECT_TRUE(reader.Shows(shot, 2, row_y(3), "CHER", gfx::YELLOW));
    for (const screens::ResultsColumn& column : screens::kResultsColumns)
      EXPECT_FALSE(reader.Shows(shot, column.x, row_y(3), "00 00 00", gfx::CYAN));
  }
  {
    SCOPED_TRACE("the week's table");
    const gvn_test::RgbImage shot = read_shot("week_table");
    EXPECT_TRUE(reader.Shows(shot, 0, 0, "Results for WEEK #: " + week_code +
                                              "-- Click either mouse button when done !", gfx::LIGHTCYAN));
    const char* names[] = {"J  SMITH", "M  JONES", "CHER"};
    for (int row = 1; row <= 3; ++row)
      EXPECT_TRUE(reader.Shows(shot, 2, row_y(row), names[row - 1], gfx::YELLOW)) << names[row - 1];
    expect_row(shot, 1, &first_counts, kTallyColour);
    expect_row(shot, 2, &second_counts, kTallyColour);
  }
  {
    SCOPED_TRACE("the second member's season");
    const gvn_test::RgbImage shot = read_shot("member_season");
    EXPECT_TRUE(reader.Shows(shot, 0, 0, "Results of MARY JONES-- Click either mouse button when done !",
                             gfx::LIGHTCYAN));
    expect_row(shot, week, &second_counts, kTallyColour);
    for (size_t c = 0; c < screens::kResultsColumns.size(); ++c)
      EXPECT_TRUE(reader.Shows(shot, screens::kResultsColumns[c].x, screens::kResultsFootY, TotalText(second_counts, c),
                               gfx::LIGHTCYAN))
          << TotalText(second_counts, c);
  }
  // Not a degenerate week: both members won and lost something.
  int wins = 0, losses = 0;
  for (const Counts* counts : {&first_counts, &second_counts})
    for (const auto& category : *counts) wins += category[0], losses += category[1];
  EXPECT_GT(wins, 0);
  EXPECT_GT(losses, 0);
}

}  // namespace
