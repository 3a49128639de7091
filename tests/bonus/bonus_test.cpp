// bonus: the rows of the result list, the team boxes and their hits, the search through
// search.dbf and its work file, the pages of a long list, and the cycle back to selection.
#include <gtest/gtest.h>

#include <filesystem>

#include "bonus/matchups.h"
#include "bonus/result_list.h"
#include "bonus/search.h"
#include "platform/run_program.h"
#include "tests/bonus/bonus_fixture.h"
#include "tests/support/files.h"

namespace {

// The text style of bonus's screens, set here by hand for the reference drawings: the small
// stroked font at 7/6 across and 5/3 up, from the top left corner.
void ReferenceFont() {
  gfx::settextstyle(gfx::SMALL_FONT, gfx::HORIZ_DIR, gfx::USER_CHAR_SIZE);
  gfx::setusercharsize(7, 6, 5, 3);
  gfx::settextjustify(gfx::LEFT_TEXT, gfx::TOP_TEXT);
}
// Draws in the font that is current, so ReferenceFont has to come first.
void ReferenceText(int colour, int x, int y, std::string_view text) {
  gfx::setcolor(colour);
  gfx::outtextxy(x, y, text);
}

namespace fs = std::filesystem;
using bonus_test::BonusScreen;
using bonus_test::GameTexts;

using gvn_test::ReadFile;

// --- Rows ------------------------------------------------------------------------------------

TEST(ResultRow, ALineShowsItsWinnerColoursSpreadTotalAndMargin) {
  // An empty spread means that the row has no spread text for that side. The colours are BGI
  // palette numbers: 12 is light red, for the side that gives points, and 1 is blue, for the other
  // side or for both when nobody is favoured.
  struct Case {
    const char* what;
    const char* line;
    bonus::Winner winner;
    int home_colour, visitor_colour;
    std::optional<std::string> home_spread, visitor_spread;
    const char* total;
    const char* margin;
  };
  // A work line has fixed places: year 4, week 2, home code 2, visitor code 2, the points of each
  // side 2 and the spread of each side 4. The first line therefore splits into 1990, 05, 02, 01,
  // 24, 17, 13.5 and 0.0; the total is 24 + 17 = 41 and the margin 24 - 17 = 7. The short line
  // ends after the home points, so the visitor counts as 0 and the home team wins 12 to 0.
  const Case kCases[] = {
      {"the home team won as favourite", "1990050201241713.5 0.0", bonus::Winner::Home, 12, 1, "13.5", std::nullopt,
       "41", "7"},
      {"home spread 0, visitor spread 3.5", "1991020201 717 0.0 3.5", bonus::Winner::Visitor, 1, 12, std::nullopt,
       " 3.5", "24", "10"},
      {"equal points: no winner, margin 0", "1992030201 7 7 0.0 0.0", bonus::Winner::None, 1, 1, std::nullopt,
       std::nullopt, "14", "0"},
      {"a line too short reads as blanks", "199203020112", bonus::Winner::Home, 1, 1, std::nullopt, std::nullopt,
       "12", "12"},
      {"points that do not read count as 0", "199203020 a b 0.0 0.0", bonus::Winner::None, 1, 1, std::nullopt,
       std::nullopt, "0", "0"},
  };
  for (const Case& c : kCases) {
    const bonus::ResultRow row = bonus::RowOfWorkLine(c.line);
    EXPECT_EQ(row.winner, c.winner) << c.what;
    EXPECT_EQ(row.home_colour, c.home_colour) << c.what;
    EXPECT_EQ(row.visitor_colour, c.visitor_colour) << c.what;
    EXPECT_EQ(row.home_spread, c.home_spread) << c.what;
    EXPECT_EQ(row.visitor_spread, c.visitor_spread) << c.what;
    EXPECT_EQ(row.total, c.total) << c.what;
    EXPECT_EQ(row.margin, c.margin) << c.what;
  }
  // The points keep their padding from the line, so a single 7 appears with one blank more than 17
  // does. A code without a team, 31 here, is shown as the code itself.
  const bonus::ResultRow row = bonus::RowOfWorkLine("1991020201 717 0.0 3.5");
  EXPECT_EQ(row.year, "1991");
  EXPECT_EQ(row.week, "02");
  EXPECT_EQ(row.home_entry, "Bills -  7");
  EXPECT_EQ(row.visitor_entry, "Ravens - 17");
  EXPECT_EQ(bonus::RowOfWorkLine("199102314517 7 0.0 0.0").home_entry, "31 - 17");  // no such team
}

// A page holds 32 rows, so the count goes up at 33 and again at 65. An empty list still makes one
// page, not none.
TEST(ResultRow, CodeTextsAndPages) {
  EXPECT_EQ(bonus::TeamCodeText(1), "01");
  EXPECT_EQ(bonus::TeamCodeText(30), "30");
  EXPECT_EQ(bonus::PageCount(0), 1);
  EXPECT_EQ(bonus::PageCount(32), 1);
  EXPECT_EQ(bonus::PageCount(33), 2);
  EXPECT_EQ(bonus::PageCount(64), 2);
  EXPECT_EQ(bonus::PageCount(65), 3);
  EXPECT_EQ(bonus::PageLabel(2, 3), "page 2 of 3");
}

// --- Team selection ----------------------------------------------------------------------------

TEST(TeamHit, ClicksPickTheBoxUnderThemOrNothing) {
  struct Hit {
    int x, y;
    std::optional<int> code;
    const char* what;
  };
  // The boxes are 20 points high and follow each other without a gap: row 1 takes y 64 to 83, row
  // 2 starts at 84 and row 15 ends at 363. Across, the left column takes x 77 to 243; the edges at
  // 76 and 244 belong to no team. Several points lie just inside or just outside these limits.
  const Hit kHits[] = {
      {160, 74, 1, "Ravens"},
      {77, 64, 1, "top left corner inside"},
      {243, 83, 1, "last point of row 1"},
      {160, 84, 2, "first point of row 2"},
      {160, 363, 15, "bottom of the left column"},
      {397, 64, 16, "Cardinals"},
      {563, 363, 30, "Redskins"},
      {76, 200, std::nullopt, "on the left edge"},
      {244, 200, std::nullopt, "on the right edge"},
      {320, 200, std::nullopt, "between the columns"},
      {600, 200, std::nullopt, "right of the columns"},
      {30, 200, std::nullopt, "left of the columns"},
      {160, 63, std::nullopt, "above the boxes"},
      {480, 364, std::nullopt, "below the boxes"},
      {100, 10, std::nullopt, "the title"},
  };
  for (const Hit& hit : kHits) {
    EXPECT_EQ(bonus::TeamAt(hit.x, hit.y), hit.code) << hit.what << " at " << hit.x << "," << hit.y;
  }
}

// Ties the drawing to the hit test: where a box is painted, a click must answer with that box's
// code, so moving one without the other shows up here.
TEST_F(BonusScreen, EveryDrawnBoxAnswersWithItsTeam) {
  bonus::DrawTeamSelection();
  for (int code = 1; code <= 30; ++code) {
    const bonus_test::Point centre = bonus_test::TeamBoxCentre(code);
    EXPECT_EQ(gfx::getpixel(centre.x - 50, centre.y), gfx::LIGHTGRAY) << code;
    EXPECT_EQ(bonus::TeamAt(centre.x, centre.y), code);
    // The team's name is written in white inside its own box.
    const bonus::TeamColumn& column = bonus::kTeamColumns[code <= 15 ? 0 : 1];
    // Rows count from 1 in each column: code 17 is in the column that starts at 16, so its row is
    // 17 - 16 + 1 = 2.
    const int row = code - column.first_code + 1;
    EXPECT_GT(CountColour(column.name_x, bonus::BoxTop(row) + 1, column.right - 1, bonus::BoxBottom(row) - 1,
                          gfx::WHITE),
              0)
        << code;
  }
}

// The white pixels of a team's name inside its box.
std::vector<bool> NameMask(int code) {
  // The points go into the list row by row from the top, edges left out. Two masks of the same
  // team have the same length, so comparing the lists compares the names point for point. The
  // background plays no part, which is why a reference may be drawn on bare black.
  const bonus::TeamColumn& column = bonus::kTeamColumns[code <= 15 ? 0 : 1];
  const int row = code - column.first_code + 1;
  std::vector<bool> mask;
  for (int y = bonus::BoxTop(row) + 1; y < bonus::BoxBottom(row); ++y)
    for (int x = column.left + 1; x < column.right; ++x) mask.push_back(gfx::getpixel(x, y) == gfx::WHITE);
  return mask;
}

// The names are spelt right on the screen, and the longest still ends before the next column of
// the result list.
TEST_F(BonusScreen, TeamNamesAreSpeltRight) {
  const struct {
    int code;
    const char* name;
  } kNames[] = {{8, "Chiefs"}, {28, "49ers"}, {29, "Buccaneers"}};
  for (const auto& team : kNames) {
    SCOPED_TRACE(team.name);
    bonus::DrawTeamSelection();
    const std::vector<bool> shown = NameMask(team.code);
    // The program's own drawing has to go first; if it stayed, its name would be part of the
    // second mask as well and hide strokes missing from the reference.
    gfx::cleardevice();
    ReferenceFont();
    const bonus::TeamColumn& column = bonus::kTeamColumns[team.code <= 15 ? 0 : 1];
    ReferenceText(gfx::WHITE, column.name_x, bonus::NameY(team.code - column.first_code + 1), team.name);
    EXPECT_TRUE(shown == NameMask(team.code));
    // textwidth measures in the current font, so this relies on ReferenceFont above. Points of two
    // digits are the longest that a work line has room for.
    EXPECT_LT(bonus::kListColumns[bonus::kHomeColumn].x + gfx::textwidth(std::string(team.name) + " - 99"),
              bonus::kListColumns[bonus::kVisitorColumn].x);
  }
}

TEST_F(BonusScreen, RightButtonCancelsClicksOnNothingAreIgnoredAndThePickIsBlackedOut) {
  bonus_test::WriteSearchTable({});
  // Three clicks beside the boxes come first: between the columns, above them and below them. They
  // must have no effect, so the click on the Bills is still the first pick and the right button at
  // the end still finds the program choosing.
  machine().QueueClick(320, 200);
  machine().QueueClick(160, 40);
  machine().QueueClick(480, 380);
  ClickTeam(2, 3);  // both buttons: a pick like any other
  // Button 2 is the right button. The place lies between the columns, so the button and not a hit
  // ends the program, with status 1.
  machine().QueueClick(320, 200, 2);
  EXPECT_EQ(RunBonus().status, 1);
  const bonus_test::Point bills = bonus_test::TeamBoxCentre(2);
  EXPECT_EQ(CountNotBlack(76, bonus::BoxTop(2), 244, bonus::BoxBottom(2) - 1), 0);
  EXPECT_EQ(gfx::getpixel(bills.x - 50, bills.y + 20), gfx::LIGHTGRAY);  // the Bengals' box stays
  EXPECT_GT(CountColour(226, 0, 240, 14, gfx::LIGHTCYAN), 0);  // "VISITING" reaches past "HOME"
}

TEST(BonusProgram, WithoutAMouseItEndsAtOnceWithStatusZero) {
  // The machine is made here and not by a fixture because the mouse is taken away through the
  // options it is built with. Status 0 sets this end apart from the cancelling right button, which
  // gives 1.
  platform::HeadlessMachine::Options options;
  options.mouse_present = false;
  platform::HeadlessMachine machine(options);
  EXPECT_EQ(platform::RunProgram(machine, bonus::RunBonusProgram), 0);
}

// --- Searches ----------------------------------------------------------------------------------

// Bills (02) at home against the Ravens (01) twice, the other way round once, and other games.
const std::vector<GameTexts> kMeetings = {
    {"1994", "03", "02", "01", "24", "17", "3.5", "0"},
    {"1994", "09", "01", "02", "10", "13", "0", "0"},
    {"1995", "04", "02", "09", "21", "20", "0", "1"},
    {"1995", "11", "02", "01", "7", "7", "0", "3.5"},
};

TEST_F(BonusScreen, TheSearchTakesExactlyTheHomeAndVisitorCodes) {
  bonus_test::WriteSearchTable(kMeetings);
  struct Case {
    const char* home;
    const char* visitor;
    std::vector<std::string> lines;
  };
  // The codes are compared as texts: 02 at home against 01 finds games 1 and 4 of the table, the
  // swapped order finds game 2, and 2 against 1 finds nothing because the leading zero is missing.
  // Game 3 has the right home team but another visitor. In the lines found, points are padded to
  // two places and spreads to four.
  const Case kCases[] = {
      {"02", "01", {"19940302012417 3.5 0.0", "1995110201 7 7 0.0 3.5"}},
      {"01", "02", {"19940901021013 0.0 0.0"}},
      {"02", "02", {}},
      {"2", "1", {}},
  };
  for (const Case& c : kCases) {
    bonus::WorkFile work;
    bonus::FindMeetings(c.home, c.visitor, work);
    EXPECT_EQ(work.ReadLines(), c.lines) << c.home << " - " << c.visitor;
    work.Erase();
  }
  EXPECT_FALSE(fs::exists(bonus::kWorkFile));
}

TEST_F(BonusScreen, TheYearBeingReadStandsAtTheTop) {
  bonus_test::WriteSearchTable(kMeetings);
  {
    bonus::WorkFile work;
    // These two teams have no game in the table, but the search still goes on to the last year, so
    // 1995 is left on the screen and not 1994.
    bonus::FindMeetings("30", "29", work);
    work.Erase();
  }
  const std::vector<int> shown = Screen();
  gfx::cleardevice();
  ReferenceFont();
  ReferenceText(gfx::YELLOW, 0, 0, "Processing year #: 1995");
  EXPECT_EQ(shown, Screen());
}

TEST_F(BonusScreen, RavensAsVisitorsAtTheBillsFindTheirGamesAndAClickReturnsToSelection) {
  bonus_test::WriteSearchTable(kMeetings);
  const std::string table = ReadFile(bonus::kSearchTable);
  ClickTeam(2);
  ClickTeam(1);
  EXPECT_TRUE(RunBonus().waiting);
  const std::vector<int> shown = Screen();

  // What the list must look like: the headings and the two games of 02 against 01.
  gfx::cleardevice();
  // The rows are drawn with the program's own DrawMeetingRow, so this comparison proves which
  // games are listed, in which order and where, 14 points apart. What a row looks like is checked
  // separately by the colour counts below.
  ReferenceFont();
  for (const bonus::ListColumn& column : bonus::kListColumns) ReferenceText(gfx::LIGHTCYAN, column.x, 0, column.heading);
  bonus::DrawMeetingRow("19940302012417 3.5 0.0", 20);
  bonus::DrawMeetingRow("1995110201 7 7 0.0 3.5", 34);
  EXPECT_EQ(shown, Screen());
  EXPECT_FALSE(fs::exists(bonus::kWorkFile));

  // Row 1: the home team won as favourite; row 2: a draw, the visitor favoured by 3.5.
  EXPECT_GT(CountColour(100, 21, 195, 34, gfx::LIGHTGRAY), 90 * 10);  // the home winner's bar
  EXPECT_GT(CountColour(100, 35, 195, 48, gfx::BLUE), 0);
  EXPECT_EQ(CountColour(100, 35, 195, 48, gfx::LIGHTRED), 0);
  EXPECT_GT(CountColour(200, 35, 295, 48, gfx::LIGHTRED), 0);
  EXPECT_EQ(CountColour(100, 35, 295, 48, gfx::LIGHTGRAY), 0);  // no winner bar
  EXPECT_GT(CountColour(350, 34, 400, 47, gfx::LIGHTGRAY), 0);   // 3.5 under SPREAD

  // A new run starts the program from the beginning, so the picks have to be queued again; the
  // extra click then leaves the list.
  NewRun();
  ClickTeam(2);
  ClickTeam(1);
  ClickAnywhere();
  EXPECT_TRUE(RunBonus().waiting);
  EXPECT_TRUE(ShowsFullSelection());
  EXPECT_FALSE(fs::exists(bonus::kWorkFile));
  EXPECT_EQ(ReadFile(bonus::kSearchTable), table);
}

TEST_F(BonusScreen, TheSameTeamTwiceFindsNothingAndSaysSo) {
  bonus_test::WriteSearchTable(kMeetings);
  ClickTeam(2);
  ClickTeam(2);  // its blacked-out box still counts
  EXPECT_TRUE(RunBonus().waiting);
  EXPECT_GT(CountColour(10, 220, 630, 236, gfx::YELLOW), 0);
  EXPECT_EQ(CountNotBlack(0, 0, 639, 219) + CountNotBlack(0, 237, 639, 479), 0);

  NewRun();
  ClickTeam(2);
  ClickTeam(2);
  ClickAnywhere();
  EXPECT_TRUE(RunBonus().waiting);
  EXPECT_TRUE(ShowsFullSelection());
  EXPECT_FALSE(fs::exists(bonus::kWorkFile));
}

// --- Pages -------------------------------------------------------------------------------------

// A number right-aligned in two places, as the table keeps points.
std::string TwoWide(int n) { return (n < 10 ? " " : "") + std::to_string(n); }

// WriteMeetings stores the games and keeps in lines_ the work lines they should give; ExpectedPage
// draws from those lines. WriteMeetings therefore comes first, and once per test, since it adds to
// lines_.
class BonusPages : public BonusScreen {
 protected:
  // `count` games of the Bills at home against the Dolphins, each of its own year, week and score,
  // between two games of other teams.
  void WriteMeetings(int count) {
    // The games before and after have the same two teams with home and visitor exchanged, so a
    // search that ignored the order would list them.
    std::vector<GameTexts> games{{"1966", "01", "09", "02", "10", "3", "0", "0"}};
    for (int i = 0; i < count; ++i) {
      const std::string year = std::to_string(1966 + i % 30);
      const std::string week = bonus::TeamCodeText(1 + i / 30);
      games.push_back({year, week, "02", "09", std::to_string(i), std::to_string(i % 7 * 5), i % 3 ? "0" : "2.5", "0"});
      lines_.push_back(year + week + "0209" + TwoWide(i) + TwoWide(i % 7 * 5) + (i % 3 ? " 0.0" : " 2.5") + " 0.0");
    }
    games.push_back({"1995", "05", "09", "02", "1", "2", "0", "0"});
    bonus_test::WriteSearchTable(games);
  }

  // The page as it must look: headings, the rows of lines_ from `first`, and the page label.
  std::vector<int> ExpectedPage(std::size_t first, std::size_t count, const std::string& label) {
    gfx::cleardevice();
    ReferenceFont();
    for (const bonus::ListColumn& column : bonus::kListColumns) ReferenceText(gfx::LIGHTCYAN, column.x, 0, column.heading);
    // Row 32 stands at 20 + 14 * 31 = 454, which leaves a strip at the bottom free for the page
    // label.
    for (std::size_t i = 0; i < count; ++i) bonus::DrawMeetingRow(lines_[first + i], 20 + 14 * static_cast<int>(i));
    if (!label.empty()) ReferenceText(gfx::LIGHTCYAN, 639 - gfx::textwidth(label), 479 - gfx::textheight(label), label);
    return Screen();
  }

  void PickBillsAndDolphins() {
    ClickTeam(2);
    ClickTeam(9);
  }

  std::vector<std::string> lines_;
};

TEST_F(BonusPages, FortyMeetingsShowThirtyTwoThenEightThenTheSelection) {
  WriteMeetings(40);
  {
    bonus::WorkFile work;
    bonus::FindMeetings("02", "09", work);
    ASSERT_EQ(work.ReadLines(), lines_);  // the fixture's own lines are what the search finds
    work.Erase();
  }
  const std::string table = ReadFile(bonus::kSearchTable);

  PickBillsAndDolphins();
  EXPECT_TRUE(RunBonus().waiting);
  const std::vector<int> first_page = Screen();
  EXPECT_EQ(first_page, ExpectedPage(0, 32, "page 1 of 2"));

  NewRun();
  PickBillsAndDolphins();
  ClickAnywhere();
  EXPECT_TRUE(RunBonus().waiting);
  const std::vector<int> second_page = Screen();
  EXPECT_EQ(second_page, ExpectedPage(32, 8, "page 2 of 2"));

  NewRun();
  PickBillsAndDolphins();
  ClickAnywhere();
  ClickAnywhere();
  EXPECT_TRUE(RunBonus().waiting);
  EXPECT_TRUE(ShowsFullSelection());
  EXPECT_FALSE(fs::exists(bonus::kWorkFile));
  EXPECT_EQ(ReadFile(bonus::kSearchTable), table);
}

TEST_F(BonusPages, AListThatFitsIsOneScreenWithoutAPageNumber) {
  WriteMeetings(32);
  PickBillsAndDolphins();
  EXPECT_TRUE(RunBonus().waiting);
  EXPECT_EQ(Screen(), ExpectedPage(0, 32, ""));
  EXPECT_EQ(CountNotBlack(560, 468, 639, 479), 0);

  NewRun();
  PickBillsAndDolphins();
  ClickAnywhere();
  EXPECT_TRUE(RunBonus().waiting);
  EXPECT_TRUE(ShowsFullSelection());
  EXPECT_FALSE(fs::exists(bonus::kWorkFile));
}

// --- Failures ----------------------------------------------------------------------------------

TEST_F(BonusScreen, AMissingTableEndsTheProgramThroughOpenAndLeavesNoWorkFile) {
  ClickTeam(2);
  ClickTeam(1);
  testing::internal::CaptureStdout();
  const bonus_test::RunEnd run = RunBonus();
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "3\n");
  EXPECT_EQ(run.status, 0);
  EXPECT_FALSE(fs::exists(bonus::kWorkFile));
}

TEST_F(BonusScreen, ATableWithoutASearchFieldEndsTheProgramNamingIt) {
  storage::CreateTableFile(bonus::kSearchTable);
  {
    storage::DbfTable table = storage::Open(bonus::kSearchTable);
    // The new table comes with a field NewField, which is turned into year; home is added and the
    // other fields are missing. Of those, WEEK comes first in the order of the search fields, and
    // it is the one reported.
    table.RedefineFieldByName("NewField", "year", 'C', 4, 0);
    table.AddField("home", 'C', 2, 0);
    table.Close();
  }
  ClickTeam(2);
  ClickTeam(1);
  testing::internal::CaptureStderr();
  const bonus_test::RunEnd run = RunBonus();
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "bonus: search.dbf has no field WEEK\n");
  EXPECT_EQ(run.status, 0);
  EXPECT_FALSE(fs::exists(bonus::kWorkFile));
}

TEST_F(BonusScreen, ATableCutShortEndsTheProgramInsteadOfListingPartOfTheGames) {
  bonus_test::WriteSearchTable(kMeetings);
  fs::resize_file(bonus::kSearchTable, fs::file_size(bonus::kSearchTable) - 10);  // into the last game
  ClickTeam(2);
  ClickTeam(1);
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  // The first game of the table is a meeting of these two teams and can still be read in full. It
  // must not be listed on its own, and no work file may stay behind.
  const bonus_test::RunEnd run = RunBonus();
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "bonus: search.dbf cannot be read from record 4 on\n");
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "2\n");
  EXPECT_EQ(run.status, 0);
  EXPECT_FALSE(fs::exists(bonus::kWorkFile));
}

TEST_F(BonusScreen, AWorkFileThatCannotBeMadeEndsTheProgramWithAnInputOutputReport) {
  bonus_test::WriteSearchTable(kMeetings);
  fs::create_directory(bonus::kWorkFile);  // a folder in the way
  ClickTeam(2);
  ClickTeam(1);
  testing::internal::CaptureStderr();
  const bonus_test::RunEnd run = RunBonus();
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "bonus: cannot create search.tmp: Is a directory\n");
  // Here the status does carry the failure, unlike the table errors above, which end with 0.
  EXPECT_EQ(run.status, bonus::kWorkFileFailedStatus);
  EXPECT_TRUE(fs::is_directory(bonus::kWorkFile));  // not ours to remove
}

// A link planted as the work file is not written through: the search is refused with a line
// naming it, and the link and its target stay as they were.
TEST_F(BonusScreen, AWorkFileThatIsALinkIsRefusedAndLeftAlone) {
  bonus_test::WriteSearchTable(kMeetings);
  gvn_test::WriteFile("victim", "someone else's file");
  fs::create_symlink("victim", bonus::kWorkFile);
  ClickTeam(2);
  ClickTeam(1);
  testing::internal::CaptureStderr();
  const bonus_test::RunEnd run = RunBonus();
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "bonus: search.tmp is a link; it is left alone and no search is made\n");
  EXPECT_EQ(run.status, bonus::kWorkFileFailedStatus);
  // Had the link been followed, the text in victim would have been replaced by the search's work.
  EXPECT_EQ(gvn_test::ReadFile("victim"), "someone else's file");
  EXPECT_TRUE(fs::is_symlink(bonus::kWorkFile));
}

}  // namespace
