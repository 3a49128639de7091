// The pick screen: the list of a week's games with the picks so far, the pick box, and what is
// saved.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/gfx.h"
#include "pool/make_picks.h"
#include "storage/file_layer.h"
#include "tests/pool/pool_test_support.h"
#include "tests/support/screen_pixels.h"

namespace {

using gvn_test::ReadRecords;
using gvn_test::StillWaits;
using gvn_test::Record;

constexpr const char* kKey = "QWERTYUI";
const std::string kTable = std::string(kKey) + ".dbf";

// A pick table's record of a game with the spread and total of every game here, and its picks.
gvn_test::Pick PickRecord(const std::string& week, int home, int visitor, int favourite, int ats = 0,
                          const std::string& ats_star = "5", const std::string& total = "00",
                          const std::string& total_star = "5") {
  return {week, home, visitor, favourite, "03.5", "41.0", ats, ats_star, total, total_star};
}

using gvn_test::CountColour;
// The band of list row k, between two x: 15 lines, leaving out its top line, where the bars of the
// row above end (a bar is 17 lines high, from y to y + 16).
int RowColour(int row, int x1, int x2, int colour) {
  return CountColour(x1, pool::kPickRows.Top(row) + 1, x2, pool::kPickRows.Top(row) + 15, colour);
}

// Screen points: the middle of list row k, and of the pick box's squares (as the table has them).
int RowClickY(int row) { return pool::kPickRows.Top(row) + ui::kViewportTop + 8; }
int SquareX(size_t square) { return pool::kPickSquares[square].square.drawn.left + 8; }
int SquareY(size_t square) { return pool::kPickSquares[square].square.drawn.top + ui::kViewportTop + 8; }
// Squares by their place in the table.
constexpr size_t kHome = 0, kVisitor = 1, kAtsStar0 = 2, kTotalOver = 7, kTotalUnder = 8,
                 kTotalStar0 = 9;

// A pick table with three games in week 5 (records 2, 4 and 5) among games of other weeks:
// the first with the visitor favoured, the second with the home team, the third already picked.
class MakePicksTest : public pool_test::PoolScreenTest {
 protected:
  void SetUp() override {
    PoolScreenTest::SetUp();
    ASSERT_TRUE(season::CreatePickTable(kKey));
    gvn_test::AddPicks(kTable, {
                                   PickRecord("04", 6, 21, 6, 6, "1", "OV", "2"),
                                   PickRecord("05", 1, 16, 16),
                                   PickRecord("06", 7, 22, 22),
                                   PickRecord("05", 2, 17, 2),
                                   PickRecord("05", 3, 18, 3, 3, "2", "OV", "4"),
                               });
    before_ = ReadRecords(kTable);
    names_ = season::ReadTeamList();
  }
  // The pick screen of week 05 on the queued script; true when it still waits as the script ends.
  static bool Waits() {
    return StillWaits([] { pool::MakePicks("05", kTable); });
  }
  void ClickSquare(size_t square) { Click(SquareX(square), SquareY(square)); }
  void ClickDone() { Click(320, 438); }
  // The records as they were, with the given record's pick fields replaced.
  std::vector<Record> BeforeWith(int record, const std::string& ats, const std::string& ats_star,
                                 const std::string& total, const std::string& total_star) {
    std::vector<Record> records = before_;
    Record& changed = records[static_cast<size_t>(record - 1)];
    changed["pick_ats"] = ats;
    changed["star_ats"] = ats_star;
    changed["pick_o_u"] = total;
    changed["star_o_u"] = total_star;
    return records;
  }

  std::vector<Record> before_;
  season::TeamList names_;
};

TEST_F(MakePicksTest, TheListShowsTheWeeksGamesInTheirRowsAndNothingBelow) {
  EXPECT_TRUE(Waits());
  for (int row = 1; row <= 3; ++row) EXPECT_GT(RowColour(row, 256, 350, gfx::LIGHTCYAN), 0) << row;
  for (int row = 4; row <= pool::kPickRows.count; ++row)
    EXPECT_EQ(RowColour(row, 0, 639, gfx::BLACK), 640 * 15) << row;

  // The favourite in light red, the other team in light blue: the visitor in row 1, the home
  // team in row 2.
  EXPECT_GT(RowColour(1, 0, 119, gfx::LIGHTBLUE), 0);
  EXPECT_EQ(RowColour(1, 0, 119, gfx::LIGHTRED), 0);
  EXPECT_GT(RowColour(1, 120, 250, gfx::LIGHTRED), 0);
  EXPECT_EQ(RowColour(1, 120, 250, gfx::LIGHTBLUE), 0);
  EXPECT_GT(RowColour(2, 0, 119, gfx::LIGHTRED), 0);
  EXPECT_GT(RowColour(2, 120, 250, gfx::LIGHTBLUE), 0);

  // Row 3's picks so far: two stars (light green) against the spread, four (light red) on the
  // total, each bar with its text in black; rows without picks have no bars.
  EXPECT_GT(RowColour(3, 384, 480, gfx::LIGHTGREEN), 50 * 15);
  EXPECT_GT(RowColour(3, 385, 479, gfx::BLACK), 0);
  EXPECT_GT(RowColour(3, 504, 600, gfx::LIGHTRED), 50 * 15);
  EXPECT_GT(RowColour(3, 505, 599, gfx::BLACK), 0);
  EXPECT_EQ(RowColour(1, 380, 639, gfx::BLACK), 260 * 15);

  // The legend: each rating's colour under its label.
  const std::pair<int, int> legend[] = {{20, 9}, {140, 13}, {270, 10}, {400, 14}, {530, 12}};
  for (const auto& [x, colour] : legend) EXPECT_EQ(gfx::getpixel(x, 398), colour) << x;
}

TEST_F(MakePicksTest, TheVisitorWithThreeStarsAndUndersWithJustAPick) {
  Click(100, RowClickY(1));
  EXPECT_TRUE(Waits());
  // The pick box, without a mark yet: the squares are plain grey.
  EXPECT_EQ(gfx::ScreenPixel(500, 115 + 17), gfx::BLUE);
  for (const pool::PickSquare& square : pool::kPickSquares) {
    const ui::Rect& drawn = square.square.drawn;
    EXPECT_EQ(CountColour(drawn.left, drawn.top + 1, drawn.right, drawn.bottom, gfx::BLACK), 0);
  }

  Click(100, RowClickY(1));
  ClickSquare(kVisitor);
  ClickSquare(kAtsStar0 + 3);
  ClickSquare(kTotalUnder);
  ClickSquare(kTotalStar0);
  EXPECT_TRUE(Waits());
  // The marks: an X in black in the four chosen squares only.
  for (size_t i = 0; i < pool::kPickSquares.size(); ++i) {
    const ui::Rect& drawn = pool::kPickSquares[i].square.drawn;
    const bool chosen = i == kVisitor || i == kAtsStar0 + 3 || i == kTotalUnder || i == kTotalStar0;
    EXPECT_EQ(CountColour(drawn.left, drawn.top + 1, drawn.right, drawn.bottom, gfx::BLACK) > 0, chosen) << i;
  }

  Click(100, RowClickY(1));
  ClickSquare(kVisitor);
  ClickSquare(kAtsStar0 + 3);
  ClickSquare(kTotalUnder);
  ClickSquare(kTotalStar0);
  ClickDone();
  EXPECT_TRUE(Waits());
  // Saved at DONE, four fields of one record: every other field and record as it was.
  EXPECT_EQ(ReadRecords(kTable), BeforeWith(2, "16", "3", "UN", "0"));
  // Back on the list: a yellow bar with the visitor's name, a light blue one with "UNDER".
  EXPECT_GT(RowColour(1, 384, 480, gfx::YELLOW), 50 * 15);
  EXPECT_GT(RowColour(1, 385, 479, gfx::BLACK), 0);
  EXPECT_GT(RowColour(1, 504, 600, gfx::LIGHTBLUE), 50 * 15);
  EXPECT_GT(RowColour(1, 536, 599, gfx::BLACK), 0);
  EXPECT_EQ(RowColour(2, 380, 639, gfx::BLACK), 260 * 15);
}

TEST_F(MakePicksTest, ARatingBeforeATeamIsStoredWithNoTeamAndShowsNoBar) {
  Click(100, RowClickY(2));
  ClickSquare(kAtsStar0 + 2);
  ClickDone();
  Click(100, RowClickY(3));
  ClickSquare(kHome);  // a team changes, its rating is kept
  ClickSquare(kTotalStar0 + 1);
  ClickSquare(kTotalOver);
  ClickDone();
  EXPECT_TRUE(Waits());
  std::vector<Record> expected = BeforeWith(4, "00", "2", "00", "5");
  expected[4] = BeforeWith(5, "03", "2", "OV", "1")[4];
  EXPECT_EQ(ReadRecords(kTable), expected);
  EXPECT_EQ(RowColour(2, 380, 639, gfx::BLACK), 260 * 15);
  EXPECT_GT(RowColour(3, 504, 600, gfx::LIGHTMAGENTA), 50 * 15);
}

TEST_F(MakePicksTest, ClicksOffTheGamesDoNothingAndRightClickingAtOnceKeepsThePicks) {
  const std::string bytes = gvn_test::ReadFile(kTable);
  Click(100, 20);              // the headings
  Click(100, 40);              // above row 1
  Click(100, RowClickY(4));    // a row without a game
  Click(100, 16 * 16 + 48 + 5);  // below row 15
  Click(100, RowClickY(1), 3);  // both buttons on a game
  EXPECT_TRUE(Waits());
  EXPECT_NE(gfx::ScreenPixel(500, 115 + 17), gfx::BLUE);  // no pick box
  EXPECT_GT(RowColour(1, 256, 350, gfx::LIGHTCYAN), 0);   // the list

  Click(100, RowClickY(1), 2);
  EXPECT_FALSE(Waits());
  EXPECT_EQ(ReadRecords(kTable), before_);
  EXPECT_EQ(CountColour(0, 0, 639, 462, gfx::BLACK), 640 * 463);  // left with the screen cleared
}

TEST_F(MakePicksTest, InThePickBoxOnlyTheSquaresAndDoneAnswer) {
  Click(100, RowClickY(1));
  Click(116, SquareY(kHome) - 12);  // just above the home square's click area
  Click(200, SquareY(kHome));       // beside it
  Click(SquareX(kVisitor), SquareY(kVisitor), 3);  // both buttons
  Click(320, 400);                  // above DONE
  ClickDone();
  Click(100, RowClickY(1), 2);
  EXPECT_FALSE(Waits());
  EXPECT_EQ(ReadRecords(kTable), before_);
}

TEST_F(MakePicksTest, AWeekOfMoreThanFifteenRecordsShowsAndSavesItsFirstFifteen) {
  std::vector<gvn_test::Pick> extra;
  for (int i = 0; i < 14; ++i) extra.push_back(PickRecord("05", 4 + i % 11, 19 + i % 11, 4 + i % 11));
  gvn_test::AddPicks(kTable, extra);  // 17 records of week 5: records 2, 4, 5 and 6 to 19
  before_ = ReadRecords(kTable);
  EXPECT_TRUE(Waits());
  EXPECT_GT(RowColour(15, 256, 350, gfx::LIGHTCYAN), 0);
  // Nothing between row 15 and the line "Favorites are in red." at y 352.
  EXPECT_EQ(CountColour(0, pool::kPickRows.Top(16) + 1, 639, 351, gfx::BLACK), 640 * (351 - pool::kPickRows.Top(16)));

  Click(100, RowClickY(15));
  ClickSquare(kTotalOver);
  ClickDone();
  Click(100, RowClickY(15), 2);
  EXPECT_FALSE(Waits());
  // Row 15 is the 15th record of the week, record 17; records 18 and 19 are not listed.
  EXPECT_EQ(ReadRecords(kTable), BeforeWith(17, "00", "5", "OV", "5"));
}

// A pick that cannot be saved (the disk full, say) shows the error box; after Enter the list is
// back with the row as the table still holds it, and the table is as it was.
TEST_F(MakePicksTest, APickThatCannotBeSavedIsSaidAndTheRowStaysAsTheTableHoldsIt) {
  storage::FaultyFileLayer full_disk(storage::SystemFiles());
  full_disk.FailAt(storage::FaultyFileLayer::Op::Write, 1, true);
  storage::SetFileLayer(&full_disk);
  Click(100, RowClickY(1));
  ClickSquare(kVisitor);
  ClickSquare(kAtsStar0 + 3);
  ClickDone();
  EXPECT_TRUE(Waits());
  EXPECT_EQ(machine().Transcript().back(), "script ran out: the program waits for a key");
  EXPECT_GT(full_disk.fired(storage::FaultyFileLayer::Op::Write), 0);

  Click(100, RowClickY(1));
  ClickSquare(kVisitor);
  ClickSquare(kAtsStar0 + 3);
  ClickDone();
  machine().QueueKey(13);
  EXPECT_TRUE(Waits());
  storage::SetFileLayer(nullptr);
  EXPECT_EQ(machine().Transcript().back(), "script ran out: the program waits for the mouse");
  EXPECT_EQ(ReadRecords(kTable), before_);
  EXPECT_EQ(RowColour(1, 380, 639, gfx::BLACK), 260 * 15);  // no bar: no pick shown as made
  EXPECT_GT(RowColour(3, 384, 480, gfx::LIGHTGREEN), 50 * 15);
}

}  // namespace
