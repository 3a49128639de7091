// The pool's rules apart from any screen: the user number, the stored name, the file key, the
// list rows and the pick box's squares.
#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "pool/make_picks.h"
#include "pool/roster.h"
#include "season/codes.h"

namespace {

TEST(UserNumberTest, ExactlyZeroCancelsAndOnlyAUserOfTheListIsTaken) {
  struct Case {
    const char* typed;
    std::optional<int> answer;
  };
  const Case cases[] = {
      {"0", 0},       {"1", 1},        {"3", 3},        {"02", 2},     {" 2", 2},
      {"4", {}},      {"", {}},        {"-1", {}},      {"x", {}},     {"00", {}},
      {"0.0", {}},    {"2.5", {}},     {"2 ", {}},      {"1x", {}},    {"99999999999", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(pool::UserNumberOf(c.typed, 3), c.answer) << '"' << c.typed << '"';
  EXPECT_EQ(pool::UserNumberOf("1", 0), std::nullopt);
}

TEST(StoredUserNameTest, CapitalsWithoutLineBreaksAndShortEnoughToReadBack) {
  EXPECT_EQ(pool::StoredUserName("john smith"), "JOHN SMITH");
  EXPECT_EQ(pool::StoredUserName("Mary-Ann O'Neil 3rd"), "MARY-ANN O'NEIL 3RD");
  EXPECT_EQ(pool::StoredUserName(""), "");
  // A line end typed into the name would start a line of its own, read as another user.
  EXPECT_EQ(pool::StoredUserName("joe\r\nABCDEFGHX\tY"), "JOEABCDEFGHXY");
  const std::string name = pool::StoredUserName(std::string(300, 'a'));
  EXPECT_EQ(name, std::string(255 - 8, 'A'));
}

// Random numbers from a list, in turn.
struct Numbers {
  std::vector<int> values;
  size_t next = 0;
  int operator()() { return values[next++ % values.size()]; }
};

TEST(FileKeyTest, NumbersAbove64AreTheLettersAToY) {
  Numbers numbers{{0, 64, 65, 89, 30, 66, 67, 68, 69, 70, 71}};
  const std::string key = pool::DrawFileKey(std::ref(numbers), [](const std::string&) { return false; });
  EXPECT_EQ(key, "AYBCDEFG");
  EXPECT_TRUE(season::IsFileKey(key));
  EXPECT_EQ(numbers.next, 11u);
}

TEST(FileKeyTest, AKeyThatIsTakenIsDrawnAgain) {
  Numbers numbers{{65, 65, 65, 65, 65, 65, 65, 65, 66, 66, 66, 66, 66, 66, 66, 66}};
  std::vector<std::string> asked;
  const std::string key = pool::DrawFileKey(std::ref(numbers), [&](const std::string& candidate) {
    asked.push_back(candidate);
    return candidate == "AAAAAAAA";
  });
  EXPECT_EQ(key, "BBBBBBBB");
  EXPECT_EQ(asked, (std::vector<std::string>{"AAAAAAAA", "BBBBBBBB"}));
}

TEST(SameNamedUserTest, TheNameAfterTheKeyIsComparedWhole) {
  const std::vector<season::User> users{{"ABCDEFGH", "JOHN SMITH"}, {"../../ev", "il"}, {"IJKLMNOP", ""}};
  EXPECT_EQ(pool::SameNamedUser(users, "JOHN SMITH"), 0u);
  EXPECT_EQ(pool::SameNamedUser(users, "il"), 1u);
  EXPECT_EQ(pool::SameNamedUser(users, ""), 2u);
  EXPECT_EQ(pool::SameNamedUser(users, "JOHN"), std::nullopt);
}

TEST(PickListTest, RowsAnswerTheirBandsAndNothingAboveOrBelow) {
  struct Case {
    int y, row;
  };
  // Row 1 reaches up to y 49; every later row r covers 16r + 48 to 16r + 63.
  const Case cases[] = {{17, -1}, {32, -1}, {48, 0}, {49, 1}, {79, 1}, {80, 2}, {95, 2},
                        {96, 3}, {288, 15}, {303, 15}, {304, 16}, {440, 24}};
  for (const Case& c : cases) EXPECT_EQ(pool::kPickRows.NumberAt(c.y), c.row) << c.y;
  EXPECT_EQ(pool::kPickRows.At(304), std::nullopt);
  EXPECT_EQ(pool::kPickRows.At(48), std::nullopt);
  EXPECT_EQ(pool::kPickRows.Top(1), 48);
  EXPECT_EQ(pool::kPickRows.Top(15), 272);
}

TEST(PickBoxTest, EverySquareAnswersAtItsDrawnCentreAndNoSquareOverlapsAnother) {
  for (const pool::PickSquare& square : pool::kPickSquares) {
    const ui::Rect& drawn = square.square.drawn;
    const int x = drawn.left + 8, y = drawn.top + 8 + ui::kViewportTop;
    EXPECT_EQ(pool::SquareAt(x, y), &square) << drawn.left << "," << drawn.top;
    EXPECT_FALSE(ui::Hits(pool::kDoneButton, x, y));
  }
  // The DONE button, drawn from (280, 410) to (360, 430), answers at its centre.
  EXPECT_TRUE(ui::Hits(pool::kDoneButton, 320, 420 + ui::kViewportTop));
}

TEST(PickBoxTest, TheClickAreasOfTheHomeSquareAndOfDone) {
  struct Case {
    int x, y;
    bool home, done;
  };
  const Case cases[] = {{109, 191, true, false},  {123, 205, true, false}, {108, 195, false, false},
                        {124, 195, false, false}, {116, 190, false, false}, {116, 206, false, false},
                        {301, 431, false, true},  {339, 445, false, true},  {300, 440, false, false},
                        {320, 446, false, false}};
  for (const Case& c : cases) {
    EXPECT_EQ(pool::SquareAt(c.x, c.y) == &pool::kPickSquares[0], c.home) << c.x << "," << c.y;
    EXPECT_EQ(ui::Hits(pool::kDoneButton, c.x, c.y), c.done) << c.x << "," << c.y;
  }
}

TEST(PickBoxTest, ASquareSetsItsOwnFieldAndKeepsTheOthers) {
  season::Pick pick;
  pick.home = "05";
  pick.visitor = "21";
  pick.ats_pick = season::kNoPick;
  pick.ats_star = season::kStarUnrated;
  pick.total_pick = season::kNoPick;
  pick.total_star = season::kStarUnrated;
  auto marked = [&] {
    std::set<size_t> on;
    for (size_t i = 0; i < pool::kPickSquares.size(); ++i)
      if (pool::IsMarked(pool::kPickSquares[i], pick)) on.insert(i);
    return on;
  };
  EXPECT_TRUE(marked().empty());  // no pick and rating "5" show no mark

  // A rating first, then the visitor, then a side of the total and its rating.
  pool::Choose(pool::kPickSquares[5], pick);  // 3 stars against the spread
  EXPECT_EQ(pick.ats_pick, "00");
  EXPECT_EQ(pick.ats_star, "3");
  pool::Choose(pool::kPickSquares[1], pick);  // the visitor
  pool::Choose(pool::kPickSquares[8], pick);  // UNDERS
  pool::Choose(pool::kPickSquares[9], pick);  // just a pick on the total
  EXPECT_EQ(pick.ats_pick, "21");
  EXPECT_EQ(pick.ats_star, "3");
  EXPECT_EQ(pick.total_pick, "UN");
  EXPECT_EQ(pick.total_star, "0");
  EXPECT_EQ(marked(), (std::set<size_t>{1, 5, 8, 9}));

  pool::Choose(pool::kPickSquares[0], pick);  // the home team after all
  pool::Choose(pool::kPickSquares[7], pick);  // OVERS
  EXPECT_EQ(pick.ats_pick, "05");
  EXPECT_EQ(pick.total_pick, "OV");
  EXPECT_EQ(marked(), (std::set<size_t>{0, 5, 7, 9}));
}

}  // namespace
