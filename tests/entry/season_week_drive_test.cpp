// What a pool operator does for one week, through gvn-drive: the 15 games of a real week of the
// 1996 season entered with the mouse, their favourites, spreads and totals, then the final
// scores; schedule.dbf is then compared with the data, field by field. The script is made from
// the data file when the test runs.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/csv_reader.h"
#include "tests/support/files.h"
#include "tests/support/run_command.h"
#include "tests/support/season_directory.h"

namespace {

namespace fs = std::filesystem;
using CsvRow = gvn_test::CsvRecord;

struct DataGame {
  int home, visitor;  // team codes: the line of the name in football.dat, less 26
  int favourite;      // a team code; the home team for a game without a favourite
  double spread;      // points, without the sign
  std::string total;  // as in the data; empty when it has none
  int home_score, visitor_score;
};

std::vector<std::string> FootballTeams(const fs::path& football) {
  std::istringstream in(gvn_test::ReadFile(football));
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  if (lines.size() < 56) return {};
  return std::vector<std::string>(lines.begin() + 26, lines.begin() + 56);
}

// Each team's abbreviation in the favourite column: the one that turns up in most of its games.
std::map<std::string, std::string> TeamIds(const std::vector<CsvRow>& season) {
  std::map<std::string, std::map<std::string, int>> counts;
  for (const CsvRow& game : season) {
    const std::string id = game.at("team_favorite_id");
    if (id.empty() || id == "PICK") continue;
    ++counts[game.at("team_home")][id];
    ++counts[game.at("team_away")][id];
  }
  std::map<std::string, std::string> ids;
  for (const auto& [team, seen] : counts) {
    int best = 0;
    for (const auto& [id, n] : seen)
      if (n > best) best = n, ids[team] = id;
  }
  return ids;
}

std::string TwoDigits(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }
std::string StoredForm(double value) {
  char text[16];
  std::snprintf(text, sizeof text, "%04.1f", value);
  return text;
}

// The script, screen point by screen point; every click comes after a move to its point.
class Script {
 public:
  void Click(int x, int y) { text_ << "move " << x << " " << y << "\nclick " << x << " " << y << "\n"; }
  void Move(int x, int y) { text_ << "move " << x << " " << y << "\n"; }
  void Answer(const std::string& typed) {
    if (!typed.empty()) text_ << "type " << typed << "\n";
    text_ << "key enter\n";
  }
  void Comment(const std::string& text) { text_ << "# " << text << "\n"; }
  void Shot(const std::string& name) { text_ << "shot " << name << "\n"; }
  std::string str() const { return text_.str(); }

  // The ENTER menu and its item in row `row` (1 statistics, 2 schedule, 3 spreads, 4 scores).
  void EnterMenu(int row) {
    Move(20, 5);
    Click(30, 16 * row + 8 + 17 - 16);
  }
  void Week(int week) { Click(week <= 15 ? 300 : 500, 20 * (week <= 15 ? week : week - 15) + 71); }
  void WeekSelectorExit() { Click(120, 380); }
  void Team(int code) {
    const bool afc = code <= 15;
    const int row = afc ? code : code - 15;
    Click(afc ? 200 : 520, 20 * row + 44 + 17 + 12);
  }
  void GameRow(int row) { Click(380, 20 * row + 24 + 17 + 10); }

 private:
  std::ostringstream text_;
};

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
  const std::optional<std::vector<CsvRow>> all = gvn_test::ReadCsvFile(data.string());
  ASSERT_TRUE(all.has_value()) << "the data file " << data << " cannot be read";
  std::vector<CsvRow> season;
  for (const CsvRow& game : *all)
    if (game.at("schedule_season") == "1996" && game.at("schedule_playoff") == "FALSE") season.push_back(game);
  ASSERT_FALSE(season.empty());
  std::map<int, std::vector<CsvRow>> weeks;
  for (const CsvRow& game : season) weeks[std::stoi(game.at("schedule_week"))].push_back(game);
  int week = 0;
  for (const auto& [number, games] : weeks)
    if (games.size() == 15) {
      week = number;
      break;
    }
  ASSERT_NE(week, 0) << "no week of 1996 with 15 games";

  const std::vector<std::string> teams = FootballTeams(dir / "football.dat");
  ASSERT_EQ(teams.size(), 30u);
  auto code_of = [&](const std::string& name) {
    for (size_t i = 0; i < teams.size(); ++i)
      if (teams[i] == name) return static_cast<int>(i) + 1;
    ADD_FAILURE() << name << " is not a team of football.dat";
    return 1;
  };
  const std::map<std::string, std::string> ids = TeamIds(season);
  std::vector<DataGame> games;
  for (const CsvRow& row : weeks[week]) {
    DataGame game{code_of(row.at("team_home")), code_of(row.at("team_away")), 0, 0.0,
                  row.at("over_under_line"), std::stoi(row.at("score_home")),
                  std::stoi(row.at("score_away"))};
    const std::string favourite = row.at("team_favorite_id");
    game.favourite = ids.count(row.at("team_away")) && ids.at(row.at("team_away")) == favourite
                         ? game.visitor
                         : game.home;
    if (!row.at("spread_favorite").empty()) game.spread = std::fabs(std::stod(row.at("spread_favorite")));
    games.push_back(game);
  }

  Script script;
  script.Comment("the schedule of week " + std::to_string(week));
  script.EnterMenu(2);
  script.Week(week);
  for (const DataGame& game : games) {
    script.Team(game.home);
    script.Team(game.visitor);
  }
  script.Shot("schedule_full");
  script.Click(260, 410);  // EXIT
  script.WeekSelectorExit();

  script.Comment("favourites, spreads and totals");
  script.EnterMenu(3);
  script.Week(week);
  for (size_t i = 0; i < games.size(); ++i) {
    script.GameRow(static_cast<int>(i) + 1);
    script.Click(games[i].favourite == games[i].home ? 200 : 400, 187);
    std::ostringstream spread;
    spread << games[i].spread;
    script.Answer(spread.str());
    script.Answer(games[i].total);
  }
  script.Shot("spreads");
  script.Click(320, 420);  // EXIT
  script.WeekSelectorExit();

  script.Comment("final scores");
  script.EnterMenu(4);
  script.Week(week);
  for (size_t i = 0; i < games.size(); ++i) {
    script.GameRow(static_cast<int>(i) + 1);
    script.Answer(std::to_string(games[i].home_score));
    script.Answer(std::to_string(games[i].visitor_score));
  }
  script.Shot("scores");
  script.Click(320, 420);
  script.WeekSelectorExit();

  script.Comment("quit");
  script.Move(600, 5);
  script.Click(570, 25);
  gvn_test::WriteFile(dir / "week.script", script.str());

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
    const DataGame& game = games[i];
    EXPECT_EQ(record[0], ' ');
    EXPECT_EQ(record.substr(1, 2), TwoDigits(week));
    EXPECT_EQ(record.substr(3, 2), TwoDigits(game.home));
    EXPECT_EQ(record.substr(5, 2), TwoDigits(game.visitor));
    EXPECT_EQ(record.substr(7, 2), TwoDigits(game.favourite));
    EXPECT_EQ(record.substr(9, 4), StoredForm(game.spread));
    EXPECT_EQ(record.substr(13, 4), game.total.empty() ? "00.0" : StoredForm(std::stod(game.total)));
    EXPECT_EQ(record.substr(17, 34), std::string(34, '0'));
    EXPECT_EQ(record.substr(51, 2), TwoDigits(game.home_score));
    EXPECT_EQ(record.substr(53, 2), TwoDigits(game.visitor_score));
  }
}

}  // namespace
