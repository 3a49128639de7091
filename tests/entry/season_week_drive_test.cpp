// What a pool operator does for one week, through gvn-drive: the 15 games of a real week of the
// 1996 season entered with the mouse, their favourites, spreads and totals, then the final
// scores; schedule.dbf is then compared with the data, field by field. The script is made from
// the data file when the test runs.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/season/season_script.h"
#include "tests/support/files.h"
#include "tests/support/run_command.h"
#include "tests/support/season_directory.h"

namespace {

namespace fs = std::filesystem;
using season_test::RealGame;

std::string TwoDigits(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }

using SeasonWeekDrive = gvn_test::SeasonDirectory;

TEST_F(SeasonWeekDrive, AWeekOfTheNineteenNinetySixSeasonEnteredWithTheMouse) {
  const fs::path share = GVN_SHARE_DIR;
  const fs::path data = fs::path(GVN_SHARED_DATA_DIR) / "spreadspoke_scores.csv";
  if (!fs::exists(data)) GTEST_SKIP() << "the data file " << data << " is not there";
  for (const char* shipped : {"football.dat", "teamstat.dbf", "main.001", "warning.001"})
    ASSERT_TRUE(fs::exists(share / shipped)) << "the shipped file " << shipped << " was not built";

  const fs::path& dir = dir_;
  CopyShippedFiles();

  // The 1996 regular season, and its first week with all 30 teams playing.
  const season_test::SeasonGames season =
      season_test::LoadRegularSeason(data.string(), (dir / "football.dat").string(), 1996);
  ASSERT_FALSE(season.empty()) << "the data file " << data << " or football.dat cannot be read";
  int week = 0;
  for (const auto& [number, games] : season)
    if (games.size() == 15) {
      week = number;
      break;
    }
  ASSERT_NE(week, 0) << "no week of 1996 with 15 games";
  const std::vector<RealGame>& games = season.at(week);

  season_test::OperatorScript script;
  script.Schedule(week, games, "schedule_full");
  script.Spreads(week, games, "spreads");
  script.Scores(week, games, "scores");
  script.Quit();
  gvn_test::WriteFile(dir / "week.script", script.text());

  const std::string command = std::string("'") + GVN_BIN_DIR + "/gvn-drive' --dir '" + dir.string() +
                              "' --shots '" + (dir / "shots").string() + "' gvn_135 '" +
                              (dir / "week.script").string() + "' >'" + (dir / "drive.out").string() +
                              "' 2>'" + (dir / "drive.err").string() + "'";
  ASSERT_EQ(gvn_test::RunCommand(command).status, 0) << "see " << (dir / "drive.err").string();

  // schedule.dbf, read here straight from its bytes: the header, then 15 records in entry order.
  const std::string bytes = gvn_test::ReadFile(dir / "schedule.dbf");
  ASSERT_GE(bytes.size(), 32u);
  auto u16 = [&](size_t at) { return static_cast<unsigned char>(bytes[at]) | static_cast<unsigned char>(bytes[at + 1]) << 8; };
  const int32_t count = static_cast<unsigned char>(bytes[4]) | static_cast<unsigned char>(bytes[5]) << 8;
  const size_t header = u16(8), length = u16(10);
  ASSERT_EQ(count, 15);
  ASSERT_GE(bytes.size(), header + 15 * length);
  // Field layout: WEEK HOME VISITOR FAVORITE SPREAD OV_UN, fourteen injuries, three weather
  // fields, HMSC VSSC.
  for (size_t i = 0; i < games.size(); ++i) {
    SCOPED_TRACE("game " + std::to_string(i + 1));
    const std::string record = bytes.substr(header + i * length, length);
    const RealGame& game = games[i];
    EXPECT_EQ(record[0], ' ');
    EXPECT_EQ(record.substr(1, 2), TwoDigits(week));
    EXPECT_EQ(record.substr(3, 2), TwoDigits(game.home));
    EXPECT_EQ(record.substr(5, 2), TwoDigits(game.visitor));
    EXPECT_EQ(record.substr(7, 2), TwoDigits(game.favourite));
    EXPECT_EQ(record.substr(9, 4), season_test::Stored(game.spread));
    EXPECT_EQ(record.substr(13, 4), game.total.empty() ? "00.0" : season_test::Stored(std::stod(game.total)));
    EXPECT_EQ(record.substr(17, 34), std::string(34, '0'));
    EXPECT_EQ(record.substr(51, 2), TwoDigits(game.home_score));
    EXPECT_EQ(record.substr(53, 2), TwoDigits(game.visitor_score));
  }
}

}  // namespace
