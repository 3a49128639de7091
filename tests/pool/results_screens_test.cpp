// The results screens on a headless screen: the computer's season, one member's season reached
// through the members' results, and the all-members table of one week. What a row shows is read
// back from the screen by comparing the pixels of its colour at the row's place with the expected
// text drawn alone (TextShown).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "platform/gfx.h"
#include "platform/headless.h"
#include "pool/user_results.h"
#include "screens/results_grid.h"
#include "screens/season_results.h"
#include "season/codes.h"
#include "season/records.h"
#include "season/scoring.h"
#include "season/tables.h"
#include "season/users.h"
#include "tests/support/files.h"
#include "tests/support/headless_script.h"
#include "tests/support/screen_pixels.h"
#include "tests/support/screen_test.h"
#include "ui/screen_kit.h"

namespace {

namespace fs = std::filesystem;
using season::Game;
using season::Pick;

constexpr int kRowColour = gfx::CYAN, kUnplayedColour = gfx::LIGHTRED;

// The pixels of one colour in a box of the viewport, row by row.
std::vector<bool> ColourMask(int left, int top, int right, int bottom, int colour) {
  std::vector<bool> mask;
  for (int y = top; y <= bottom; ++y)
    for (int x = left; x <= right; ++x) mask.push_back(gfx::getpixel(x, y) == colour);
  return mask;
}

// True when the pixels of `colour` around viewport point (x, y) are exactly those that the text
// alone draws there in the results grid's font. The box is put back as it was.
bool TextShown(int x, int y, const std::string& text, int colour) {
  ui::SetTextStyle(ui::TextStyle::Menu);
  const int right = x + gfx::textwidth(text) + 1, bottom = y + gfx::textheight(text);
  const int left = x - 1, top = y - 1;
  std::vector<int> saved;
  for (int py = top; py <= bottom; ++py)
    for (int px = left; px <= right; ++px) saved.push_back(gfx::getpixel(px, py));
  const std::vector<bool> shown = ColourMask(left, top, right, bottom, colour);

  gfx::setfillstyle(gfx::SOLID_FILL, gfx::BLACK);
  gfx::bar(left, top, right, bottom);
  ui::WriteText(colour, x, y, text);
  const std::vector<bool> expected = ColourMask(left, top, right, bottom, colour);

  size_t i = 0;
  for (int py = top; py <= bottom; ++py)
    for (int px = left; px <= right; ++px) gfx::putpixel(px, py, saved[i++]);
  return shown == expected;
}

int RowY(int row) { return screens::kResultsRows.Top(row); }

// A row's ten tallies, in its colour.
void ExpectRow(int row, const std::vector<std::string>& tallies, int colour) {
  for (size_t c = 0; c < tallies.size(); ++c)
    EXPECT_TRUE(TextShown(screens::kResultsColumns[c].x, RowY(row), tallies[c], colour))
        << "row " << row << ", column " << c << ": " << tallies[c];
}
// No tally in either colour anywhere right of the label column.
void ExpectNoTallies(int row) {
  const int top = RowY(row), bottom = top + 9;
  for (int colour : {kRowColour, kUnplayedColour}) {
    const std::vector<bool> mask = ColourMask(101, top, 629, bottom, colour);
    EXPECT_EQ(std::count(mask.begin(), mask.end(), true), 0) << "row " << row;
  }
}

std::vector<std::string> Tallies(std::map<int, std::string> set) {
  std::vector<std::string> tallies(season::kCategoryCount, "00 00 00");
  for (const auto& [category, text] : set) tallies[static_cast<size_t>(category)] = text;
  return tallies;
}

Game ScheduleGame(const char* week, const char* home, const char* visitor, const char* favorite,
                  const char* spread, const char* over_under, const char* home_score,
                  const char* visitor_score) {
  Game game = season::NewGame(week, home, visitor);
  game.favorite = favorite;
  game.spread = spread;
  game.over_under = over_under;
  game.home_score = home_score;
  game.visitor_score = visitor_score;
  return game;
}

Pick PickOn(const Game& game, const char* ats_pick, const char* ats_star, const char* total_pick,
            const char* total_star) {
  return {game.week, game.home, game.visitor, game.favorite, game.spread, game.over_under,
          ats_pick, ats_star, total_pick, total_star};
}

// A pick table holding these picks in this order.
void WritePickTable(const std::string& file_name, const std::vector<Pick>& picks) {
  season::CreateSeasonTable(file_name, season::kPickFields);
  std::vector<std::string> weeks;
  for (const Pick& pick : picks)
    if (std::find(weeks.begin(), weeks.end(), pick.week) == weeks.end()) weeks.push_back(pick.week);
  for (const std::string& week : weeks) {
    std::vector<Pick> of_week;
    std::copy_if(picks.begin(), picks.end(), std::back_inserter(of_week),
                 [&](const Pick& p) { return p.week == week; });
    season::ReplaceWeekPicks(file_name, week, of_week);
  }
}

// Every file under a folder with its bytes.
std::map<std::string, std::string> FolderContents(const fs::path& folder) {
  std::map<std::string, std::string> contents;
  for (const auto& entry : fs::recursive_directory_iterator(folder))
    if (entry.is_regular_file()) contents[entry.path().string()] = gvn_test::ReadFile(entry.path());
  return contents;
}

// The week's games of these tests: home favoured by 3.5 and winning 24-17 (total 41); the visitor
// favoured by 7 and winning 30-20; a game not yet played.
const Game kHomeWins = ScheduleGame("05", "01", "17", "01", "03.5", "41.0", "24", "17");
const Game kVisitorWins = ScheduleGame("05", "02", "18", "18", "07.0", "40.0", "20", "30");
const Game kUnplayed = ScheduleGame("05", "03", "19", "03", "03.0", "44.0", "00", "00");
const Game kPreseason = ScheduleGame("P3", "01", "17", "01", "03.5", "41.0", "24", "17");
const Game kUnplayedWeek6 = ScheduleGame("06", "04", "20", "04", "03.0", "44.0", "00", "00");

class ResultsScreens : public gvn_test::ScreenTest {
 protected:
  // The season is a folder of the test's own folder, so that a test can see that nothing beside
  // the season is touched.
  void SetUp() override {
    fs::create_directory(dir_ / "season");
    fs::current_path(dir_ / "season");
    gvn_test::CopyShippedFiles(fs::current_path());
    season::CreateSeasonTable(season::kScheduleFile, season::kScheduleFields);
    for (const Game& game : {kHomeWins, kVisitorWins, kUnplayed, kPreseason, kUnplayedWeek6})
      season::AppendGame(game);
    season::CreateSeasonTable(season::kCompPicksFile, season::kPickFields);
    season::CreateUserList();
  }
  void Click(int x, int y) { gvn_test::Click(machine(), x, y); }
};

TEST_F(ResultsScreens, TheComputersSeasonShowsEachWeeksTalliesAndTheTotals) {
  WritePickTable(season::kCompPicksFile,
                 {
                     PickOn(kHomeWins, "01", "1", "UN", "5"),      // one-star win; under not rated
                     PickOn(kVisitorWins, "02", "3", "OV", "0"),   // three-star loss; over wins
                     PickOn(kPreseason, "01", "4", "OV", "4"),     // pre-season: never counted
                     PickOn(kUnplayedWeek6, "04", "2", "UN", "0"),  // no score yet: nothing, red
                 });
  const std::string schedule = gvn_test::ReadFile(season::kScheduleFile), picks = gvn_test::ReadFile(season::kCompPicksFile);

  EXPECT_TRUE(gvn_test::StillWaits([&] { screens::ShowSeasonResults("comp"); }));  // waits for a click

  EXPECT_TRUE(TextShown(0, 0, "Results of COMPUTER PICKS-- Click either mouse button when done !",
                        gfx::LIGHTCYAN));
  EXPECT_TRUE(TextShown(70, RowY(5), "05", gfx::LIGHTGRAY));
  ExpectRow(5, Tallies({{1, "01 00 00"}, {3, "00 01 00"}, {5, "01 00 00"}}), kRowColour);
  ExpectRow(6, Tallies({}), kUnplayedColour);
  for (int week : {1, 4, 7, 30}) ExpectNoTallies(week);

  const char* totals[] = {"0-0-0", "1-0-0", "0-0-0", "0-1-0", "0-0-0",
                          "1-0-0", "0-0-0", "0-0-0", "0-0-0", "0-0-0"};
  EXPECT_TRUE(TextShown(0, screens::kResultsFootY, "Totals:", gfx::LIGHTCYAN));
  for (size_t c = 0; c < std::size(totals); ++c)
    EXPECT_TRUE(TextShown(screens::kResultsColumns[c].x, screens::kResultsFootY, totals[c], gfx::LIGHTCYAN)) << c;
  EXPECT_TRUE(TextShown(100, 422, "Click either MOUSE button when done", gfx::YELLOW));

  // A click ends it with the viewport cleared; nothing was written.
  Click(300, 300);
  screens::ShowSeasonResults("comp");
  EXPECT_EQ(gfx::getpixel(0, 100), gfx::BLACK);
  EXPECT_EQ(gvn_test::ReadFile(season::kScheduleFile), schedule);
  EXPECT_EQ(gvn_test::ReadFile(season::kCompPicksFile), picks);
}

TEST_F(ResultsScreens, AnEmptyPickTableLeavesEveryRowEmptyAndTheTotalsAtNought) {
  EXPECT_TRUE(gvn_test::StillWaits([&] { screens::ShowSeasonResults("comp"); }));
  for (int week = 1; week <= season::kSeasonWeeks; ++week) ExpectNoTallies(week);
  for (const screens::ResultsColumn& column : screens::kResultsColumns)
    EXPECT_TRUE(TextShown(column.x, screens::kResultsFootY, "0-0-0", gfx::LIGHTCYAN)) << column.x;
}

// The one-member view opens the season results screen of the chosen member, titled with the
// member's name, and of no-one else.
const std::vector<season::User> kThreeMembers{
    {"AAAAAAAA", "JOHN SMITH"}, {"BBBBBBBB", "MARY JONES"}, {"CCCCCCCC", "MADONNA"}};

TEST_F(ResultsScreens, TheOneMemberViewTakesANumberFromTheListOrEndsQuietly) {
  ASSERT_TRUE(season::WriteUsers(kThreeMembers));
  for (const season::User& user : kThreeMembers) WritePickTable(user.file_key + ".dbf", {});
  const std::pair<const char*, const char*> cases[] = {
      {"2", "MARY JONES"}, {"3", "MADONNA"}, {"0", nullptr}, {"4", nullptr},
      {"", nullptr},       {"x", nullptr},   {"-1", nullptr}, {"2.5", nullptr},
  };
  for (const auto& [typed, name] : cases) {
    SCOPED_TRACE(std::string("typed \"") + typed + "\"");
    Click(300, 200);  // View ONE user
    machine().QueueText(typed);
    machine().QueueKey('\r');
    // The season screen waits for its click; without a member the view ends by itself.
    EXPECT_EQ(gvn_test::StillWaits([&] { pool::ShowUserResults(); }), name != nullptr);
    EXPECT_EQ(machine().PendingEvents(), 0u);
    if (name) {
      EXPECT_TRUE(TextShown(0, 0, "Results of " + std::string(name) + "-- Click either mouse button when done !",
                            gfx::LIGHTCYAN));
    } else {
      EXPECT_EQ(gvn_test::CountColour(0, 0, 639, 462, gfx::BLACK), 640 * 463);
    }
  }
}

TEST_F(ResultsScreens, OneMembersSeasonIsTheSeasonScreenOnTheirPickTable) {
  ASSERT_TRUE(season::WriteUsers(kThreeMembers));
  for (const season::User& user : kThreeMembers) WritePickTable(user.file_key + ".dbf", {});
  WritePickTable("BBBBBBBB.dbf", {PickOn(kHomeWins, "17", "2", "OV", "0")});

  Click(300, 200);
  machine().QueueText("2\r");
  EXPECT_TRUE(gvn_test::StillWaits([&] { pool::ShowUserResults(); }));
  EXPECT_TRUE(TextShown(0, 0, "Results of MARY JONES-- Click either mouse button when done !",
                        gfx::LIGHTCYAN));
  // The visitor did not cover (24-17 against 3.5); 41 against 41.0 is a push.
  ExpectRow(5, Tallies({{2, "00 01 00"}, {5, "00 00 01"}}), kRowColour);
  EXPECT_TRUE(TextShown(screens::kResultsColumns[2].x, screens::kResultsFootY, "0-1-0", gfx::LIGHTCYAN));
}

TEST_F(ResultsScreens, ALineThatNamesNoPickTableGetsTheErrorBoxAndNothingIsOpened) {
  // A table beside the season that a damaged line would name, and one with a small-letter name.
  WritePickTable("abcdefgh.dbf", {PickOn(kHomeWins, "01", "0", "OV", "0")});
  const auto before = FolderContents(dir_);
  for (const char* line : {"../../evilBOB JONES", "abcdefghBOB JONES", "ABCDEFGZBOB JONES",
                           "DDDDDDDDGONE TABLE", "", "comp "}) {
    SCOPED_TRACE(line);
    machine().QueueKey('\r');
    screens::ShowSeasonResults(line);  // the error box waits for a key, then it ends
    EXPECT_EQ(machine().PendingEvents(), 0u);
    EXPECT_EQ(gfx::getpixel(0, 0), gfx::BLACK);  // no title: the grid was never drawn
  }
  EXPECT_EQ(FolderContents(dir_), before);
}

TEST_F(ResultsScreens, TheAllMembersTableShowsEachMembersWeekUnderTheirShortName) {
  ASSERT_TRUE(season::WriteUsers(std::vector<season::User>{
      {"AAAAAAAA", "JOHN SMITH"}, {"BBBBBBBB", "MARY JONES"}, {"CCCCCCCC", "MADONNA"},
      {"abcdefgh", "BOB JONES"}, {"DDDDDDDD", "GONE TABLE"}}));
  WritePickTable("AAAAAAAA.dbf", {PickOn(kHomeWins, "01", "2", "OV", "0"),        // win, push
                                  PickOn(kVisitorWins, "18", "2", "UN", "5")});  // win
  WritePickTable("BBBBBBBB.dbf", {PickOn(ScheduleGame("04", "01", "17", "01", "03.5", "41.0", "24", "17"),
                                         "01", "0", "OV", "0")});  // no game in week 5
  WritePickTable("CCCCCCCC.dbf", {PickOn(kHomeWins, "17", "4", "UN", "0"),   // loss, push
                                  PickOn(kUnplayed, "03", "4", "UN", "0")});  // last: unplayed
  // A small-letter key is shown but never names a table, even one that is there.
  WritePickTable("abcdefgh.dbf", {PickOn(kHomeWins, "01", "0", "OV", "0")});
  const std::string schedule = gvn_test::ReadFile(season::kScheduleFile);

  Click(300, 240);  // View ALL users
  Click(300, 170);  // Week 5
  EXPECT_TRUE(gvn_test::StillWaits([&] { pool::ShowUserResults(); }));

  EXPECT_TRUE(TextShown(0, 0, "Results for WEEK #: 05-- Click either mouse button when done !",
                        gfx::LIGHTCYAN));
  const char* names[] = {"J  SMITH", "M  JONES", "MADONNA", "B  JONES", "G  TABLE"};
  for (size_t i = 0; i < std::size(names); ++i)
    EXPECT_TRUE(TextShown(2, RowY(static_cast<int>(i + 1)), names[i], gfx::YELLOW)) << names[i];
  ExpectRow(1, Tallies({{2, "02 00 00"}, {5, "00 00 01"}}), kRowColour);
  ExpectNoTallies(2);
  ExpectRow(3, Tallies({{4, "00 01 00"}, {5, "00 00 01"}}), kUnplayedColour);
  ExpectNoTallies(4);
  ExpectNoTallies(5);
  ExpectNoTallies(6);
  EXPECT_TRUE(TextShown(2, 420, "********** DONE **********", gfx::WHITE));

  Click(300, 240);
  Click(300, 170);
  Click(300, 300);
  pool::ShowUserResults();  // the same again, ended by a click
  EXPECT_EQ(gfx::getpixel(2, 420), gfx::BLACK);
  EXPECT_EQ(gvn_test::ReadFile(season::kScheduleFile), schedule);
}

// A 16-game week of a 32-team league, every game played, each member picking all 16 with stars
// of every rating: each member's row holds the tallies counted here from the games' outcomes as
// the test writes them down, not from the scoring code.
TEST_F(ResultsScreens, TheAllMembersWeekOfAThirtyTwoTeamLeagueCountsAllSixteenGames) {
  gvn_test::CopyLeague32Files(fs::current_path());
  ASSERT_TRUE(season::CreateSeasonTable(season::kScheduleFile, season::kScheduleFields));
  // Three kinds of game by turns: the favoured home team wins by 7 and the total of 47 is over
  // 44; the favoured home team wins by 3, a push against the spread and on the total of 43; the
  // favoured visitor wins by 10 and the total of 38 is under 41.
  struct Outcome {
    const char *favourite_side, *spread, *over_under, *home_score, *visitor_score;
    int winner;                // 1 home, 2 visitor, 0 a push against the spread
    const char* total_winner;  // "OV", "UN" or "" for a push
  };
  const Outcome kOutcomes[] = {{"home", "03.0", "44.0", "27", "20", 1, "OV"},
                               {"home", "03.0", "43.0", "23", "20", 0, ""},
                               {"visitor", "06.0", "41.0", "14", "24", 2, "UN"}};
  std::vector<Game> games;
  for (int g = 1; g <= 16; ++g) {
    const Outcome& o = kOutcomes[g % 3];
    const std::string home = season::TwoDigitCode(g), visitor = season::TwoDigitCode(g + 16);
    const std::string favourite = std::string(o.favourite_side) == "home" ? home : visitor;
    games.push_back(ScheduleGame("05", home.c_str(), visitor.c_str(), favourite.c_str(), o.spread,
                                 o.over_under, o.home_score, o.visitor_score));
  }
  ASSERT_TRUE(season::AppendGames(season::kScheduleFile, games));
  ASSERT_EQ(games.back().visitor, "32");

  ASSERT_TRUE(season::WriteUsers(kThreeMembers));
  std::vector<std::vector<std::string>> expected;  // each member's ten row texts
  for (int m = 1; m <= 3; ++m) {
    int counts[season::kCategoryCount][3] = {};  // wins, losses, pushes
    std::vector<Pick> picks;
    for (int g = 1; g <= 16; ++g) {
      const Game& game = games[static_cast<size_t>(g - 1)];
      const Outcome& o = kOutcomes[g % 3];
      const bool picks_home = (g + m) % 2 == 0;
      const int ats_star = (g + m) % 5, total_star = (g + 2 * m) % 5;
      const std::string total = (g * m) % 3 == 0 ? "UN" : "OV";
      const std::string ats_text = std::to_string(ats_star), total_text = std::to_string(total_star);
      picks.push_back(PickOn(game, picks_home ? game.home.c_str() : game.visitor.c_str(), ats_text.c_str(),
                             total.c_str(), total_text.c_str()));
      ++counts[ats_star][o.winner == 0 ? 2 : (o.winner == 1) == picks_home ? 0 : 1];
      ++counts[season::kFirstOverUnderCategory + total_star]
              [std::string(o.total_winner).empty() ? 2 : o.total_winner == total ? 0 : 1];
    }
    WritePickTable(kThreeMembers[static_cast<size_t>(m - 1)].file_key + ".dbf", picks);
    std::vector<std::string> row;
    int counted = 0;
    for (const auto& category : counts) {
      char text[16];
      std::snprintf(text, sizeof text, "%02d %02d %02d", category[0], category[1], category[2]);
      row.push_back(text);
      counted += category[0] + category[1] + category[2];
    }
    EXPECT_EQ(counted, 32);  // both picks of every game
    expected.push_back(row);
  }

  Click(300, 240);  // View ALL users
  Click(300, 170);  // Week 5
  EXPECT_TRUE(gvn_test::StillWaits([&] { pool::ShowUserResults(); }));
  for (int m = 1; m <= 3; ++m) ExpectRow(m, expected[static_cast<size_t>(m - 1)], kRowColour);
  ExpectNoTallies(4);
}

TEST_F(ResultsScreens, AMemberWhosePickTableCannotBeReadGetsARowSayingSoAndTheOthersAreShown) {
  ASSERT_TRUE(season::WriteUsers(kThreeMembers));
  WritePickTable("AAAAAAAA.dbf", {PickOn(kHomeWins, "01", "2", "OV", "0")});
  gvn_test::WriteFile("bbbbbbbb.dbf", "damaged");
  WritePickTable("CCCCCCCC.dbf", {PickOn(kHomeWins, "17", "4", "UN", "0")});
  const auto before = FolderContents(dir_);

  Click(300, 240);  // View ALL users
  Click(300, 170);  // Week 5
  EXPECT_TRUE(gvn_test::StillWaits([&] { pool::ShowUserResults(); }));
  ExpectRow(1, Tallies({{2, "01 00 00"}, {5, "00 00 01"}}), kRowColour);
  EXPECT_TRUE(TextShown(screens::kResultsColumns[0].x, RowY(2), "Pick table does not open: error code 1", gfx::LIGHTRED));
  ExpectRow(3, Tallies({{4, "00 01 00"}, {5, "00 00 01"}}), kRowColour);

  // The member's own season is refused with the error box; nothing ends, nothing is written.
  Click(300, 200);  // View ONE user
  machine().QueueText("2\r");
  machine().QueueKey('\r');  // the error box
  pool::ShowUserResults();
  EXPECT_EQ(machine().PendingEvents(), 0u);
  EXPECT_EQ(FolderContents(dir_), before);
}

TEST_F(ResultsScreens, APreseasonWeekHasItsRowsInTheAllMembersTable) {
  ASSERT_TRUE(season::WriteUsers(kThreeMembers));
  WritePickTable("AAAAAAAA.dbf", {PickOn(kPreseason, "01", "1", "UN", "3")});
  Click(300, 240);
  Click(100, 130);  // PreSeason 3
  EXPECT_TRUE(gvn_test::StillWaits([&] { pool::ShowUserResults(); }));
  ExpectRow(1, Tallies({{1, "01 00 00"}, {8, "00 00 01"}}), kRowColour);
}

TEST_F(ResultsScreens, ForgettingTheWholeThingOrExitingTheWeekSelectorReturnsAtOnce) {
  ASSERT_TRUE(season::WriteUsers(kThreeMembers));
  Click(300, 280);  // Lets just forget the whole thing
  pool::ShowUserResults();
  EXPECT_EQ(gfx::getpixel(200, 200), gfx::BLACK);

  Click(300, 240);
  Click(100, 380);  // EXIT
  pool::ShowUserResults();
  EXPECT_EQ(gfx::getpixel(300, 170), gfx::BLACK);  // the selector is gone
}

}  // namespace
