// bonus over a 32-team history: the 1966-2024 table of the 32 franchises that gvn-history makes,
// the Browns' home games against the Steelers checked against an independent count of the CSV,
// and the selection and list screens of the 32 nicknames (screenshots kept in
// <build>/testwork/shots/league-32).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "bonus/bonus_program.h"
#include "bonus/matchups.h"
#include "bonus/result_list.h"
#include "bonus/search.h"
#include "bonus/search_table.h"
#include "bonus/team_selection.h"
#include "tests/bonus/bonus_fixture.h"
#include "tests/support/csv_reader.h"
#include "tests/support/run_command.h"
#include "tests/support/season_files.h"
#include "ui/screen_kit.h"

namespace {

namespace fs = std::filesystem;

// The string literals are joined at compile time. Both tests that read this CSV check that it
// exists and skip themselves if it does not.
constexpr const char* kScoresFile = GVN_SHARED_DATA_DIR "/spreadspoke_scores.csv";
// Codes count from 1 in the order of kTeamNames32, so a name is looked up at code - 1.
constexpr int kBrowns = 4, kSteelers = 15, kTitans = 16, kCommanders = 32;

// Turns a code into a column and a row counted from 1, then takes the middle of that box in whole
// pixels. With sixteen rows, code 16 is the last row on the left and code 32 the last on the
// right. The code is not checked, so callers must pass 1 to 32.
bonus_test::Point BoxCentre32(int code) {
  const bonus::TeamLayout& layout = bonus::kLayout32;
  const bonus::TeamColumn& column = layout.columns[code <= layout.rows ? 0 : 1];
  const int row = code - column.first_code + 1;
  return {(column.left + column.right) / 2, (bonus::BoxTop(row) + bonus::BoxBottom(row)) / 2};
}

class Bonus32 : public bonus_test::BonusScreen {
 protected:
  // Saves the screen as it stands at the call, so it has to come after the drawing or the run it
  // is meant to show. The path steps up from the work directory, or from the current one when
  // GVN_TEST_WORK is not set, so the shots land beside it.
  void KeepShot(const std::string& name) {
    const fs::path shots = fs::path(std::getenv("GVN_TEST_WORK") ? std::getenv("GVN_TEST_WORK") : ".") /
                           ".." / "shots" / "league-32";
    fs::create_directories(shots);
    machine().SaveSnapshot((shots / (name + ".png")).string());
  }
  // Only queues the click. It takes effect when the program runs, so the clicks must be queued
  // before RunBonus and in the order the screens ask for them.
  void Click32(int code) {
    const bonus_test::Point p = BoxCentre32(code);
    machine().QueueClick(p.x, p.y);
  }
};

// The oracle's own rule for a team of the 32-team list: its nickname, the last word of the name
// ("Team" for the Washington Football Team), of the franchise it is today.
int CodeByNickname32(const std::string& name) {
  // Only changed nicknames need an entry: "Houston Oilers" gives "Oilers", then "Titans", then
  // code 16. A franchise that moved but kept its nickname is found without one.
  static const std::map<std::string, std::string> kToday = {
      {"Oilers", "Titans"}, {"Redskins", "Commanders"}, {"Team", "Commanders"}};
  // For a name without a space rfind gives npos, and adding 1 wraps to 0, so the whole name is
  // taken.
  std::string nickname = name.substr(name.rfind(' ') + 1);
  if (const auto today = kToday.find(nickname); today != kToday.end()) nickname = today->second;
  for (int code = 1; code <= season::kMaxTeamCount; ++code)
    if (nickname == bonus::kTeamNames32[static_cast<size_t>(code - 1)]) return code;
  // No team has code 0, so an unknown name shows up as a mismatch with the stored code.
  return 0;
}

TEST(History32, EveryGameOf1966To2024IsStoredByItsFranchisesCodeInFileOrder) {
  if (!fs::exists(kScoresFile)) GTEST_SKIP() << kScoresFile << " is not there";
  const std::optional<std::vector<gvn_test::CsvRecord>> rows = gvn_test::ReadCsvFile(kScoresFile);
  ASSERT_TRUE(rows.has_value());
  // These point into rows, which must stay alive and unchanged until the comparison is done.
  std::vector<const gvn_test::CsvRecord*> expected;
  for (const gvn_test::CsvRecord& row : *rows) {
    const int year = std::stoi(row.at("schedule_season"));
    if (year >= 1966 && year <= 2024) expected.push_back(&row);
  }
  const std::vector<gvn_test::Record> stored =
      gvn_test::ReadRecords((fs::path(GVN_SHARE_DIR) / "league-32" / bonus::kSearchTable).string());
  // This has to stop the test, because the loop below indexes expected by positions of stored.
  ASSERT_EQ(stored.size(), expected.size());
  // Two empty lists would also be equal in size, so a lower bound is needed as well.
  EXPECT_GT(stored.size(), 14000u);
  for (size_t i = 0; i < stored.size(); ++i) {
    const gvn_test::CsvRecord& row = *expected[i];
    SCOPED_TRACE(row.at("schedule_date") + " " + row.at("team_home") + " - " + row.at("team_away"));
    EXPECT_EQ(stored[i].at("year"), row.at("schedule_season"));
    // Codes and scores are compared as numbers, so padding in the table's text makes no
    // difference.
    EXPECT_EQ(season::WholeValue(stored[i].at("home")), CodeByNickname32(row.at("team_home")));
    EXPECT_EQ(season::WholeValue(stored[i].at("visitor")), CodeByNickname32(row.at("team_away")));
    EXPECT_EQ(season::WholeValue(stored[i].at("home_sc")), std::stoi(row.at("score_home")));
    // Games are matched by position, so one missing or extra game would make nearly every later
    // one fail too. The first failure, named by the trace, is enough.
    if (::testing::Test::HasFailure()) break;
  }
}

TEST(History32, TheLeagueAndItsSeasonsOnTheCommandLine) {
  const std::string tool = std::string(GVN_BIN_DIR) + "/gvn-history ";
  struct Case {
    const char* arguments;
    int status;
    const char* err;
  };
  // Status 2 stands for a bad option and 1 for an input file that cannot be read. The last season
  // allowed depends on the league: 1996 when none is given, 2025 for 32 teams. Both spellings,
  // with a blank and with an equals sign, are tried.
  const Case kCases[] = {
      {"--league 31 in.csv out.dbf", 2, "gvn-history: the league has 30 or 32 teams"},
      {"--season 2024 in.csv out.dbf", 2, "gvn-history: --season wants a whole number from 1966 to 1996"},
      {"--league=32 --season 2026 in.csv out.dbf", 2, "gvn-history: --season wants a whole number from 1966 to 2025"},
      {"--league 32 --season 2024 missing.csv out.dbf", 1, "gvn-history: cannot read missing.csv"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.arguments);
    // The error stream is merged into the output, since the messages are looked for in run.out.
    const gvn_test::CommandResult run = gvn_test::RunCommand(tool + c.arguments + " 2>&1");
    EXPECT_EQ(run.status, c.status);
    // Only the start of the output is compared, so the tool may print more after the message.
    // Shorter output is simply unequal.
    EXPECT_EQ(run.out.substr(0, std::string(c.err).size()), c.err) << run.out;
  }
}

TEST(Bonus32Rules, TheThirtyTwoNicknamesAndTheirBoxes) {
  EXPECT_STREQ(bonus::TeamNames(season::kLeague32)[kBrowns - 1], "Browns");
  EXPECT_STREQ(bonus::TeamNames(season::kLeague32)[kCommanders - 1], "Commanders");
  EXPECT_STREQ(bonus::TeamNames(season::kLeague30)[29], "Redskins");
  // In this line the visitor's code 32 stands at offset 8 and its points, " 7", at offset 12. The
  // points keep their width of two, hence the two blanks after the dash.
  EXPECT_EQ(bonus::RowOfWorkLine("199102043217 7 0.0 3.5", season::kLeague32).visitor_entry, "Commanders -  7");
  // A code past the end of the list is shown as its number instead of being looked up among the
  // names.
  EXPECT_EQ(bonus::RowOfWorkLine("199102043317 7 0.0 3.5", season::kLeague32).visitor_entry, "33 -  7");

  struct Hit {
    int x, y;
    std::optional<int> code;
  };
  // The points at y 383 lie on the last pixel line of row 16, and y 384 is one line too low.
  const Hit kHits[] = {
      {160, 64, 1},  {160, 383, 16},  {480, 383, 32}, {480, 64, 17},
      {160, 384, std::nullopt},  // below row 16
      {76, 200, std::nullopt},   // on the left edge, which counts for neither
  };
  for (const Hit& hit : kHits) EXPECT_EQ(bonus::TeamAt(hit.x, hit.y, season::kLeague32), hit.code) << hit.x << "," << hit.y;
  // The 30-team boxes stay where they were: row 16 is nothing there.
  EXPECT_EQ(bonus::TeamAt(160, 383), std::nullopt);
}

TEST_F(Bonus32, AHistoryWithTeamsPastThirtyIsAThirtyTwoTeamOne) {
  EXPECT_EQ(bonus::HistoryLeague(), season::kLeague30);  // no table
  // Code 30 belongs to both leagues, so it must not be enough to switch. The next table adds a
  // single game with code 31, which is.
  bonus_test::WriteSearchTable({{"1990", "05", "02", "30", "24", "17", "3.5", "0"}});
  EXPECT_EQ(bonus::HistoryLeague(), season::kLeague30);
  bonus_test::WriteSearchTable({{"1990", "05", "02", "30", "24", "17", "3.5", "0"},
                                {"1990", "06", "31", "02", "24", "17", "3.5", "0"}});
  EXPECT_EQ(bonus::HistoryLeague(), season::kLeague32);
}

TEST_F(Bonus32, BrownsAtHomeToTheSteelersAreEveryMeetingOfTheDataAndListedOverTwoPages) {
  if (!fs::exists(kScoresFile)) GTEST_SKIP() << kScoresFile << " is not there";
  fs::copy_file(fs::path(GVN_SHARE_DIR) / "league-32" / bonus::kSearchTable, bonus::kSearchTable);

  // The oracle: every game of 1966-2024 with the Cleveland Browns at home to the Pittsburgh
  // Steelers, by the names the data gives them, as year and both scores.
  std::vector<std::string> expected;
  const std::optional<std::vector<gvn_test::CsvRecord>> rows = gvn_test::ReadCsvFile(kScoresFile);
  ASSERT_TRUE(rows.has_value());
  for (const gvn_test::CsvRecord& row : *rows) {
    const int year = std::stoi(row.at("schedule_season"));
    if (year < 1966 || year > 2024) continue;
    if (row.at("team_home") != "Cleveland Browns" || row.at("team_away") != "Pittsburgh Steelers") continue;
    // Pads a score to two places as the work file does: 1991 with 17 and 7 becomes "199117 7".
    auto points = [](const std::string& s) { return (s.size() < 2 ? " " : "") + s; };
    expected.push_back(row.at("schedule_season") + points(row.at("score_home")) + points(row.at("score_away")));
  }
  ASSERT_GT(expected.size(), 32u);  // more than a screen

  std::vector<std::string> found;
  std::vector<std::string> lines;
  {
    bonus::WorkFile work;
    bonus::FindMeetings(bonus::TeamCodeText(kBrowns), bonus::TeamCodeText(kSteelers), work);
    // The lines are read before the file is erased, because the second page is drawn from them
    // again further down.
    lines = work.ReadLines();
    work.Erase();
  }
  // Takes the year and the two scores, at offset 10, out of a work line: "199102043217 7 0.0 3.5"
  // gives "199117 7".
  for (const std::string& line : lines) found.push_back(line.substr(0, 4) + line.substr(10, 4));
  // Comparing whole vectors checks the number of games and their order as well as the scores.
  EXPECT_EQ(found, expected);
  // Both sides of the Browns' move: Cleveland's games before 1996 and after 1998.
  EXPECT_TRUE(std::any_of(found.begin(), found.end(), [](const std::string& f) { return f < "1996"; }));
  // These are text comparisons. An entry of 1999 itself, such as "199917 7", is longer than "1999"
  // and so counts as greater.
  EXPECT_TRUE(std::any_of(found.begin(), found.end(), [](const std::string& f) { return f > "1999"; }));

  // The program: the 32 boxes, the Browns and then the Steelers, the list's two pages.
  NewRun();
  ui::StartGraphics();
  ui::MouseReset();
  Click32(kBrowns);
  machine().QueueClick(10, 470);  // off every box: ignored
  // No click is left for the second team, so the run stops while waiting and its screen can be
  // examined.
  EXPECT_TRUE(RunBonus().waiting);
  KeepShot("bonus-select-visitor");
  // Fifty pixels left of the centre is inside the box but clear of the nickname, so the probe
  // reads the background: black for the chosen team, grey for those still on offer.
  EXPECT_EQ(gfx::getpixel(BoxCentre32(kBrowns).x - 50, BoxCentre32(kBrowns).y), gfx::BLACK);
  // The first and last boxes of both columns.
  for (const int code : {1, kTitans, 17, kCommanders})
    EXPECT_EQ(gfx::getpixel(BoxCentre32(code).x - 50, BoxCentre32(code).y), gfx::LIGHTGRAY) << code;

  NewRun();
  Click32(kBrowns);
  Click32(kSteelers);
  EXPECT_TRUE(RunBonus().waiting);
  KeepShot("bonus-list-page-1");
  EXPECT_GT(CountColour(560, 460, 639, 479, gfx::LIGHTCYAN), 0);  // "page 1 of 2"

  NewRun();
  Click32(kBrowns);
  Click32(kSteelers);
  ClickAnywhere();
  EXPECT_TRUE(RunBonus().waiting);
  KeepShot("bonus-list-page-2");
  // The program's page must be captured first, because the expected page is drawn over it on the
  // same screen.
  const std::vector<int> shown = Screen();
  gfx::cleardevice();
  ui::SetTextStyle(ui::TextStyle::Screen);
  for (const bonus::ListColumn& column : bonus::kListLayout32.columns) ui::WriteText(gfx::LIGHTCYAN, column.x, 0, column.heading);
  for (size_t i = 32; i < lines.size(); ++i)
    bonus::DrawMeetingRow(lines[i], bonus::kFirstRowY + bonus::kRowStep * static_cast<int>(i - 32), season::kLeague32);
  const std::string label = bonus::PageLabel(2, bonus::PageCount(static_cast<int>(lines.size())));
  ui::WriteText(gfx::LIGHTCYAN, gfx::getmaxx() - gfx::textwidth(label), gfx::getmaxy() - gfx::textheight(label), label);
  // Compares the two pages pixel by pixel, headings and page label included.
  EXPECT_EQ(shown, Screen());

  NewRun();
  machine().QueueClick(320, 240, 2);  // the right button ends the program
  EXPECT_EQ(RunBonus().status, 1);
  EXPECT_FALSE(fs::exists(bonus::kWorkFile));
}

TEST_F(Bonus32, EveryNicknameWithItsPointsFitsItsColumnOfTheList) {
  // Widths are measured in the current text style, so the list's style has to be set before
  // textwidth is called.
  ui::SetTextStyle(ui::TextStyle::Screen);
  const bonus::ListLayout& layout = bonus::kListLayout32;
  for (const char* name : bonus::kTeamNames32) {
    SCOPED_TRACE(name);
    // Points take two places in the list, so 99 stands for the longest entry a name can have.
    const int width = gfx::textwidth(std::string(name) + " - 99");
    EXPECT_LT(layout.columns[bonus::kHomeColumn].x + width, layout.columns[bonus::kVisitorColumn].x);
    EXPECT_LT(layout.columns[bonus::kVisitorColumn].x + width, layout.columns[bonus::kSpreadColumn].x);
    // The bar behind a winner has to be at least as wide as the longest entry.
    EXPECT_LE(width, layout.winner_bar_width);
  }
}

TEST_F(Bonus32, TheSelectionScreenShowsTheThirtyTwoNicknamesInTwoColumnsOfSixteen) {
  bonus::DrawTeamSelection(season::kLeague32);
  KeepShot("bonus-select-home");
  for (int code = 1; code <= season::kMaxTeamCount; ++code) {
    const bonus_test::Point centre = BoxCentre32(code);
    // Going from code to centre and back to code shows that the test's geometry and the program's
    // hit test agree.
    EXPECT_EQ(bonus::TeamAt(centre.x, centre.y, season::kLeague32), code);
    EXPECT_EQ(gfx::getpixel(centre.x - 50, centre.y), gfx::LIGHTGRAY) << code;
    EXPECT_GT(CountColour(centre.x - 40, centre.y - 9, centre.x + 80, centre.y + 9, gfx::WHITE), 0) << code;
  }
  // Nothing drawn below row 16.
  EXPECT_EQ(CountNotBlack(0, bonus::BoxBottom(16) + 1, 639, 479), 0);
}

}  // namespace
