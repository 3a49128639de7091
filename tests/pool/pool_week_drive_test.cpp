// A pool week from end to end through gvn-drive: the 15 games of a real week of the 1996 season
// are entered with their lines, three members are added from the POOL menu, two of them make
// their picks for the week, the final scores are entered, and the members' results are looked at
// before and after the scores. The tallies are computed here from the data file and read back
// from gvn-drive's screenshots by pixel probes: each expected text is drawn alone on a headless
// screen and its pixels compared with the screenshot's pixels of the same colour in its place.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/gfx.h"
#include "platform/headless.h"
#include "season/codes.h"
#include "tests/support/png_reader.h"
#include "tests/support/program_screen.h"
#include "tests/support/season_files.h"
#include "tests/season/season_script.h"
#include "ui/results_grid.h"
#include "ui/screen_kit.h"

namespace {

namespace fs = std::filesystem;
using season_test::RealGame;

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

// The independent tally: category 0-4 against the spread by rating, 5-9 on the total; wins,
// losses and pushes.
using Counts = std::array<std::array<int, 3>, 10>;
Counts Tally(const std::vector<RealGame>& games, const std::vector<GamePick>& picks) {
  Counts counts{};
  auto add = [&](int category, double margin) { ++counts[category][margin > 0 ? 0 : margin < 0 ? 1 : 2]; };
  for (const GamePick& p : picks) {
    const RealGame& g = games[static_cast<size_t>(p.row - 1)];
    const int picked = p.home ? g.home : g.visitor;
    const double home_margin = g.home_score - g.visitor_score;
    const double favourite_margin = (g.favourite == g.home ? home_margin : -home_margin) - g.spread;
    add(p.star[0] - '0', picked == g.favourite ? favourite_margin : -favourite_margin);
    const double over_margin = g.home_score + g.visitor_score - season::DecimalValue(g.total);
    add(5 + p.total_star[0] - '0', p.over ? over_margin : -over_margin);
  }
  return counts;
}

std::string TwoDigits(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }
std::string RowText(const Counts& c, size_t category) {
  return TwoDigits(c[category][0]) + " " + TwoDigits(c[category][1]) + " " + TwoDigits(c[category][2]);
}
std::string TotalText(const Counts& c, size_t category) {
  return std::to_string(c[category][0]) + "-" + std::to_string(c[category][1]) + "-" +
         std::to_string(c[category][2]);
}

// VIEW > USER RESULTS and the clicks after it, in gvn-drive's format like the operator's script;
// every click comes after a move to its point.
class ResultsScript {
 public:
  void Click(int x, int y) { text_ << "move " << x << " " << y << "\nclick " << x << " " << y << "\n"; }
  void Comment(const std::string& text) { text_ << "# " << text << "\n"; }
  void Shot(const std::string& name) { text_ << "shot " << name << "\n"; }
  std::string str() const { return text_.str(); }

  // The all-members table of a week, shot, then a click to leave it.
  void WeekTable(int week, const std::string& shot) {
    UserResults();
    Click(300, 240);
    Click(week <= 15 ? 300 : 500, 20 * (week <= 15 ? week : week - 15) + 71);
    Shot(shot);
    Click(300, 300);
  }
  // One member's season by number, shot, then a click to leave it.
  void MemberSeason(int member, const std::string& shot) {
    UserResults();
    Click(300, 200);
    text_ << "type " << member << "\nkey enter\n";
    Shot(shot);
    Click(300, 300);
  }

 private:
  void UserResults() {
    text_ << "move 70 5\n";
    Click(70, 73);
  }
  std::ostringstream text_;
};

int RunCommand(const std::string& command) {
  const int status = std::system(command.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Texts looked for on a screenshot, drawn alone in the results grid's font on a headless screen.
class ShotReader {
 public:
  // The palette's snapshot goes into `dir`.
  explicit ShotReader(const fs::path& dir) {
    gvn_test::SetUpProgramScreen();
    // The presented colour of each palette entry, from a snapshot of a bar of each.
    for (int colour = 0; colour < 16; ++colour) {
      gfx::setfillstyle(gfx::SOLID_FILL, colour);
      gfx::bar(10 * colour, 0, 10 * colour + 9, 9);
    }
    const fs::path palette = dir / "palette.png";
    scope_.machine().SaveSnapshot(palette.string());
    gvn_test::RgbImage image;
    EXPECT_TRUE(gvn_test::ReadPng(palette.string(), image));
    for (int colour = 0; colour < 16; ++colour) rgb_[colour] = image.at(10 * colour + 5, 17 + 5);
  }

  // True when the screenshot's pixels of `colour` in the text's box, at viewport (x, y), are
  // exactly those the text draws.
  bool Shows(const gvn_test::RgbImage& shot, int x, int y, const std::string& text, int colour) {
    gfx::clearviewport();
    ui::SetTextStyle(ui::TextStyle::kMenu);
    ui::WriteText(colour, x, y, text);
    const int right = x + gfx::textwidth(text) + 1, bottom = y + gfx::textheight(text);
    const auto want = rgb_[colour];
    for (int py = y - 1; py <= bottom; ++py) {
      for (int px = x - 1; px <= right; ++px) {
        const auto got = shot.at(px, py + ui::kViewportTop);
        const bool shot_has = got.r == want.r && got.g == want.g && got.b == want.b;
        if (shot_has != (gfx::getpixel(px, py) == colour)) return false;
      }
    }
    return true;
  }

 private:
  platform::HeadlessScope scope_;
  std::array<gvn_test::RgbImage::Pixel, 16> rgb_{};
};

constexpr int kTallyColour = gfx::CYAN, kUnplayedColour = gfx::LIGHTRED;

TEST(PoolWeekDrive, ThreeMembersTwoPickAndTheResultsMatchTheData) {
  const fs::path data = fs::path(GVN_SHARED_DATA_DIR) / "spreadspoke_scores.csv";
  if (!fs::exists(data)) GTEST_SKIP() << "the data file " << data << " is not there";
  const fs::path dir = fs::path(std::getenv("GVN_TEST_WORK") ? std::getenv("GVN_TEST_WORK") : ".") / "pool_week";
  fs::remove_all(dir);
  fs::create_directories(dir);
  gvn_test::CopyShippedFiles(dir);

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

  ResultsScript unscored;
  unscored.Comment("the week before its scores");
  unscored.WeekTable(week, "unscored");

  season_test::OperatorScript scores;
  scores.Scores(week, games);

  ResultsScript results;
  results.Comment("the week's table and the second member's season");
  results.WeekTable(week, "week_table");
  results.MemberSeason(2, "member_season");

  season_test::OperatorScript quit;
  quit.Quit();
  {
    std::ofstream out(dir / "pool.script");
    out << entry.text() << unscored.str() << scores.text() << results.str() << quit.text();
  }
  const std::string command = std::string("'") + GVN_BIN_DIR + "/gvn-drive' --dir '" + dir.string() +
                              "' --shots '" + (dir / "shots").string() + "' gvn_135 '" +
                              (dir / "pool.script").string() + "' >'" + (dir / "drive.out").string() +
                              "' 2>'" + (dir / "drive.err").string() + "'";
  ASSERT_EQ(RunCommand(command), 0) << "see " << (dir / "drive.err").string();

  const Counts first_counts = Tally(games, first), second_counts = Tally(games, second);
  ShotReader reader(dir);
  auto read_shot = [&](const char* name) {
    gvn_test::RgbImage shot;
    EXPECT_TRUE(gvn_test::ReadPng((dir / "shots" / (std::string(name) + ".png")).string(), shot)) << name;
    return shot;
  };
  auto row_y = [](int row) { return ui::kResultsRows.Top(row); };
  auto expect_row = [&](const gvn_test::RgbImage& shot, int row, const Counts* counts, int colour) {
    for (size_t c = 0; c < ui::kResultsColumns.size(); ++c) {
      const std::string text = counts ? RowText(*counts, c) : "00 00 00";
      EXPECT_TRUE(reader.Shows(shot, ui::kResultsColumns[c].x, row_y(row), text, colour))
          << "row " << row << " column " << c << ": " << text;
    }
  };

  {
    SCOPED_TRACE("before the scores: the picks count nowhere and the rows are red");
    const gvn_test::RgbImage shot = read_shot("unscored");
    expect_row(shot, 1, nullptr, kUnplayedColour);
    expect_row(shot, 2, nullptr, kUnplayedColour);
    EXPECT_TRUE(reader.Shows(shot, 2, row_y(3), "CHER", gfx::YELLOW));
    for (const ui::ResultsColumn& column : ui::kResultsColumns)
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
    for (size_t c = 0; c < ui::kResultsColumns.size(); ++c)
      EXPECT_TRUE(reader.Shows(shot, ui::kResultsColumns[c].x, ui::kResultsFootY, TotalText(second_counts, c),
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
