// The week's game list that the spreads, scores, adjustments and comparison screens share: its
// rows and buttons, its lines, its EXIT, an empty week, and the colours of star ratings.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "screens/game_list.h"
#include "screens/rating_colour.h"
#include "tests/entry/entry_test_support.h"
#include "tests/support/screen_pixels.h"
#include "tests/ui/button_probes.h"

namespace {

using gvn_test::AddGames;
using gvn_test::ReadFile;
using gvn_test::StillWaits;
using screens::GameListKind;

using GameListTest = entry_test::EntryScreenTest;

// The loops over this array run the same checks on each of the four lists, so a kind left out here
// would go untested by them.
constexpr GameListKind kKinds[] = {GameListKind::Spreads, GameListKind::Scores, GameListKind::Adjustments,
                                   GameListKind::View};

// A screen point on row i's button.
void ClickRow(platform::HeadlessMachine& machine, int row) {
  // GameRowY counts from the top of the viewport while clicks are in screen coordinates, hence the
  // added kViewportTop; the further 10 moves the point down into the row's button.
  gvn_test::Click(machine, 380, screens::GameRowY(row) + ui::kViewportTop + 10);
}

// The rows chosen in the week's list of that kind until EXIT.
std::vector<int> ChosenRows(GameListKind kind) {
  std::vector<int> rows;
  // The week is fixed, so a test has to add games for week 05 and queue its clicks before calling.
  // A list that does not open and an EXIT without a choice both give an empty result.
  const std::optional<screens::GameList> list = screens::OpenGameList("05", kind);
  if (!list) return rows;
  while (const std::optional<int> row = screens::ChooseGame(*list)) rows.push_back(*row);
  return rows;
}

TEST(GameRowsTest, ButtonHitTestAtTheBoundaries) {
  struct Case {
    int x, y;
    std::optional<int> row;
  };
  // From row 2 on, the cases fit 20 lines per row, 20r + 42 to 20r + 61: row 2 starts at 82 and
  // row 15 covers 342 to 361. Row 1 ends at 81 by the same rule but answers from 43 already.
  // Across, 350 and 410 are both still inside.
  const Case cases[] = {{380, 42, {}},  {380, 43, 1},   {380, 81, 1},  {380, 82, 2},   {380, 342, 15},
                        {380, 361, 15}, {380, 362, {}}, {380, 399, {}}, {349, 90, {}}, {350, 90, 2},
                        {410, 90, 2},   {411, 90, {}},  {355, 400, {}}};
  for (const Case& c : cases) EXPECT_EQ(screens::GameButtonAt(c.x, c.y), c.row) << c.x << "," << c.y;
}

TEST_F(GameListTest, EachListsExitAnswersAtItsCentreButNotJustOutsideItsArea) {
  AddGames({{"05", 1, 16}});
  for (const GameListKind kind : kKinds) {
    const ui::Button& exit = screens::VariantOf(kind).exit;
    SCOPED_TRACE(exit.label.x);
    for (const ui_test::ScreenPoint& p : ui_test::JustOutside(exit.hit)) gvn_test::Click(machine(), p.x, p.y);
    EXPECT_TRUE(StillWaits([&] { ChosenRows(kind); }));
    // This looks at the screen left by the list that was still waiting, so it has to follow that
    // run.
    ui_test::ExpectDrawn(exit);
    const ui_test::ScreenPoint centre = ui_test::DrawnCentre(exit);
    gvn_test::Click(machine(), centre.x, centre.y);
    EXPECT_FALSE(StillWaits([&] { EXPECT_TRUE(ChosenRows(kind).empty()); }));
  }
}

TEST_F(GameListTest, GameLinesCarryRecordNamesAndTheVariantsFields) {
  // The week 06 game sits between the two of week 05, so the second line listed carries record
  // number 003, not its row number 2.
  AddGames({{"05", 1, 16}, {"06", 2, 3}, {"05", 30, 15, 15, "03.5", "41.0", "21", "07"}});
  const season::TeamList names = season::ReadTeamList();
  const screens::GameLines spreads = screens::ReadGameLines("05", screens::VariantOf(GameListKind::Spreads), names);
  ASSERT_EQ(spreads.size(), 2u);
  EXPECT_EQ(spreads[0], "001Buffalo Bills        Arizona Cardinals    0100.000.0");
  EXPECT_EQ(spreads[1], "003San Francisco 49ers  Seattle Seahawks     1503.541.0");
  const screens::GameLines scores = screens::ReadGameLines("05", screens::VariantOf(GameListKind::Scores), names);
  // The number takes 3 characters and each name 21, so a variant's own fields start at 3 + 21 + 21
  // = 45; here they are the scores 21 and 07.
  EXPECT_EQ(scores[1].substr(45), "2107");
  for (const GameListKind kind : {GameListKind::Adjustments, GameListKind::View}) {
    const screens::GameLines lines = screens::ReadGameLines("05", screens::VariantOf(kind), names);
    // These two variants add no fields, so the line ends after the names.
    EXPECT_EQ(lines[1].size(), 45u);
    EXPECT_EQ(season::GameLineRecord(lines[1]), 3);
  }
}

TEST_F(GameListTest, AWeekWithoutGamesShowsTheMessageAndReturns) {
  AddGames({{"06", 1, 16}});
  const std::string before = ReadFile(season::kScheduleFile);
  for (const GameListKind kind : kKinds) {
    // This key answers the message; the check below for no pending events shows that it was used
    // up.
    machine().QueueKey(13);
    EXPECT_FALSE(StillWaits([&] { EXPECT_FALSE(screens::OpenGameList("05", kind)); }));
    EXPECT_EQ(gfx::getpixel(300, 250), gfx::BLACK);  // the box is cleared away
    EXPECT_EQ(machine().PendingEvents(), 0u);
  }
  EXPECT_EQ(ReadFile(season::kScheduleFile), before);
}

TEST_F(GameListTest, TheListAnswersTheRowsOfGamesAndIgnoresTheOthers) {
  AddGames({{"05", 1, 16}, {"05", 2, 17}});
  for (const GameListKind kind : kKinds) {
    ClickRow(machine(), 2);
    ClickRow(machine(), 3);  // no game in row 3
    gvn_test::Click(machine(), 200, 100);  // beside the buttons
    ClickRow(machine(), 1);
    // One point serves all four kinds, so it must lie inside the EXIT of each. The rows come back
    // in click order, 2 before 1.
    gvn_test::Click(machine(), 320, 420);  // EXIT
    std::vector<int> rows;
    EXPECT_FALSE(StillWaits([&] { rows = ChosenRows(kind); }));
    EXPECT_EQ(rows, (std::vector<int>{2, 1}));
  }
}

TEST(RatingColourTest, EachRatingHasItsColourAndAnythingElseIsBlack) {
  // "44" and the empty string check that only a single character counts, and "/" is the character
  // just before "0", the lower edge of the range.
  const std::pair<const char*, int> cases[] = {{"0", gfx::LIGHTBLUE}, {"1", gfx::LIGHTMAGENTA}, {"2", gfx::LIGHTGREEN},
                                               {"3", gfx::YELLOW},    {"4", gfx::LIGHTRED},     {"5", gfx::BLACK},
                                               {" ", gfx::BLACK},     {"7", gfx::BLACK},        {"", gfx::BLACK},
                                               {"44", gfx::BLACK},    {"/", gfx::BLACK}};
  for (const auto& [star, colour] : cases) EXPECT_EQ(screens::RatingColour(star), colour) << star;
}

}  // namespace
