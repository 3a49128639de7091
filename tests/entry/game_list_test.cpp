// The game list and its spreads and scores editors.
#include <gtest/gtest.h>

#include <functional>

#include "entry/game_list.h"
#include "entry/screen_common.h"
#include "tests/entry/entry_test_support.h"
#include "tests/support/screen_pixels.h"
#include "tests/ui/button_probes.h"

namespace {

using entry_test::EntryScreenTest;
using gvn_test::AddGames;
using gvn_test::ReadFile;
using gvn_test::ReadRecords;
using gvn_test::StillWaits;

using GameListTest = EntryScreenTest;

// A screen point on row i's ENTER button, and on the list's EXIT button.
void ClickRow(platform::HeadlessMachine& machine, int row) {
  gvn_test::Click(machine, 380, entry::GameRowY(row) + ui::kViewportTop + 10);
}
void ClickListExit(platform::HeadlessMachine& machine) { gvn_test::Click(machine, 320, 420); }
// The favourite box: home button, visitor button.
void ClickFavourite(platform::HeadlessMachine& machine, bool home) {
  gvn_test::Click(machine, home ? 200 : 400, 185);
}
void Answer(platform::HeadlessMachine& machine, const std::string& typed) {
  machine.QueueText(typed);
  machine.QueueKey(13);
}

TEST(GameRowsTest, ButtonHitTestAtTheBoundaries) {
  struct Case {
    int x, y;
    std::optional<int> row;
  };
  const Case cases[] = {{380, 42, {}},  {380, 43, 1},   {380, 81, 1},  {380, 82, 2},
                        {380, 361, 15}, {380, 362, {}}, {349, 90, {}}, {350, 90, 2},
                        {410, 90, 2},   {411, 90, {}}};
  for (const Case& c : cases) EXPECT_EQ(entry::GameButtonAt(c.x, c.y), c.row) << c.x << "," << c.y;
}

TEST_F(GameListTest, TheListsExitAnswersAtItsCentreButNotJustOutsideItsArea) {
  AddGames({{"05", 1, 16}});
  for (const ui_test::ScreenPoint& p : ui_test::JustOutside(entry::kListExit.hit))
    gvn_test::Click(machine(), p.x, p.y);
  EXPECT_TRUE(StillWaits([] { entry::EnterScores("05"); }));
  ui_test::ExpectDrawn(entry::kListExit);
  const ui_test::ScreenPoint centre = ui_test::DrawnCentre(entry::kListExit);
  gvn_test::Click(machine(), centre.x, centre.y);
  EXPECT_FALSE(StillWaits([] { entry::EnterScores("05"); }));
}

TEST_F(GameListTest, TheFavouriteAnswersAreDrawnAndAnswerAtTheirCentresButNotJustOutside) {
  AddGames({{"05", 1, 16}});
  entry::GameLines lines = entry::ReadGameLines(
      "05", entry::VariantOf(entry::GameListKind::kSpreads), season::ReadTeamList());
  EXPECT_TRUE(StillWaits([&] { entry::EditSpread(lines, 1); }));
  const ui::Choice answers[] = {ui::Choice::kFirst, ui::Choice::kSecond};  // home, visitor
  for (int i = 0; i < 2; ++i) {
    const ui::Button& button = entry::kFavouriteBox.answers[i];
    SCOPED_TRACE(i);
    ui_test::ExpectDrawn(button);
    const ui_test::ScreenPoint centre = ui_test::DrawnCentre(button);
    EXPECT_EQ(ui::ChoiceAt(entry::kFavouriteBox, centre.x, centre.y), answers[i]);
    for (const ui_test::ScreenPoint& p : ui_test::JustOutside(button.hit))
      EXPECT_EQ(ui::ChoiceAt(entry::kFavouriteBox, p.x, p.y), std::nullopt) << p.x << "," << p.y;
  }
}

TEST_F(GameListTest, GameLinesCarryRecordNamesAndTheVariantsFields) {
  AddGames({{"05", 1, 16}, {"06", 2, 3}, {"05", 30, 15, 15, "03.5", "41.0", "21", "07"}});
  const season::TeamList names = season::ReadTeamList();
  const entry::GameLines spreads =
      entry::ReadGameLines("05", entry::VariantOf(entry::GameListKind::kSpreads), names);
  ASSERT_EQ(spreads.size(), 2u);
  EXPECT_EQ(spreads[0], "001Buffalo Bills        Arizona Cardinals    0100.000.0");
  EXPECT_EQ(spreads[1], "003San Francisco 49ers  Seattle Seahawks     1503.541.0");
  const entry::GameLines scores =
      entry::ReadGameLines("05", entry::VariantOf(entry::GameListKind::kScores), names);
  EXPECT_EQ(scores[1].substr(45), "2107");
  const entry::GameLines adjust =
      entry::ReadGameLines("05", entry::VariantOf(entry::GameListKind::kAdjustments), names);
  EXPECT_EQ(adjust[1].size(), 45u);
  EXPECT_EQ(season::GameLineRecord(adjust[1]), 3);
}

TEST_F(GameListTest, ChoosingTheVisitorAndTypingStoresThemAndTheListKeepsTheLine) {
  AddGames({{"05", 1, 16}, {"05", 2, 17}, {"05", 3, 18}, {"05", 4, 19}, {"04", 5, 20}});
  // The fourth ENTER edits the fourth game; the list's copy of the line is what the next editor
  // call sees, even though the table is changed behind the list's back in between.
  std::vector<std::string> seen;
  int calls = 0;
  auto editor = [&](entry::GameLines& lines, int row) {
    if (calls++ == 0) {
      entry::EditSpread(lines, row);
      DbfTable table = Open(season::kScheduleFile);
      table.GoToRecord(4);
      table.SetFieldByName("spread", "99.9");
      table.Close();
    } else {
      seen = lines;
    }
  };
  ClickRow(machine(), 4);
  ClickFavourite(machine(), false);
  Answer(machine(), "3");
  Answer(machine(), "41");
  ClickRow(machine(), 4);
  ClickListExit(machine());
  EXPECT_FALSE(StillWaits([&] { entry::GameList("05", entry::GameListKind::kSpreads, editor); }));

  ASSERT_EQ(seen.size(), 4u);
  EXPECT_EQ(seen[3].substr(0, 3), "004");
  EXPECT_EQ(seen[3].substr(45), "1903.041.0");
  const auto records = ReadRecords(season::kScheduleFile);
  EXPECT_EQ(records[3].at("favorite"), "19");
  EXPECT_EQ(records[3].at("ov_un"), "41.0");
  for (int other : {0, 1, 2, 4}) EXPECT_EQ(records[other].at("spread"), "00.0") << other;
}

TEST_F(GameListTest, TheSpreadListShowsTheEditedRow) {
  AddGames({{"05", 1, 16}});
  ClickRow(machine(), 1);
  ClickFavourite(machine(), false);
  Answer(machine(), "3");
  Answer(machine(), "41");
  EXPECT_TRUE(StillWaits([] { entry::EnterSpreads("05"); }));
  // Redrawn after the edit: yellow text in the Favorite, Spread and Ov / Un columns of row 1.
  const int y = entry::GameRowY(1);
  for (int x : {420, 510, 580}) {
    EXPECT_GT(gvn_test::CountColour(x, y, x + 39, y + 13, gfx::YELLOW), 0) << x;
  }
  EXPECT_EQ(gfx::getpixel(355, y + 15), gfx::LIGHTGRAY);  // the ENTER button
}

TEST_F(GameListTest, EnterAtBothBoxesKeepsTheNumbersButStoresTheFavourite) {
  AddGames({{"05", 1, 16, 1, "07.0", "44.5"}});
  ClickRow(machine(), 1);
  ClickFavourite(machine(), false);
  Answer(machine(), "");
  Answer(machine(), "");
  ClickListExit(machine());
  EXPECT_FALSE(StillWaits([] { entry::EnterSpreads("05"); }));
  const auto records = ReadRecords(season::kScheduleFile);
  EXPECT_EQ(records[0].at("favorite"), "16");
  EXPECT_EQ(records[0].at("spread"), "07.0");
  EXPECT_EQ(records[0].at("ov_un"), "44.5");
}

TEST_F(GameListTest, ASpreadThatIsNotANumberIsRefusedAndAskedAgain) {
  AddGames({{"05", 1, 16}});
  ClickRow(machine(), 1);
  gvn_test::Click(machine(), 300, 185);  // between the two favourite buttons: ignored
  ClickFavourite(machine(), true);
  Answer(machine(), "abc");
  machine().QueueKey(13);  // closes the message box
  Answer(machine(), "3.5");
  Answer(machine(), "100");
  machine().QueueKey(13);
  Answer(machine(), "47.5");
  ClickListExit(machine());
  EXPECT_FALSE(StillWaits([] { entry::EnterSpreads("05"); }));
  const auto records = ReadRecords(season::kScheduleFile);
  EXPECT_EQ(records[0].at("favorite"), "01");
  EXPECT_EQ(records[0].at("spread"), "03.5");
  EXPECT_EQ(records[0].at("ov_un"), "47.5");
}

TEST_F(GameListTest, ScoresAreStoredInTwoDigits) {
  struct Case {
    const char* home;
    const char* visitor;
    const char* current_home;
    const char* current_visitor;
    const char* hmsc;
    const char* vssc;
  };
  // "" is Enter alone: the score stays, in two digits even when the field held one and a blank.
  for (const Case& c : {Case{"7", "24", "00", "00", "07", "24"}, Case{" 3 ", "", "00", "00", "03", "00"},
                        Case{"", "", "00", "00", "00", "00"}, Case{"", "", " 7", "3 ", "07", "03"},
                        Case{"", "21", "14", "00", "14", "21"}}) {
    SCOPED_TRACE(std::string(c.home) + "/" + c.visitor + " on " + c.current_home + "/" + c.current_visitor);
    season::CreateSeasonTable(season::kScheduleFile, season::kScheduleFields);
    AddGames({{"05", 1, 16}, {"05", 2, 17, {}, "00.0", "00.0", c.current_home, c.current_visitor}});
    entry::GameLines lines =
        entry::ReadGameLines("05", entry::VariantOf(entry::GameListKind::kScores),
                             season::ReadTeamList());
    Answer(machine(), c.home);
    Answer(machine(), c.visitor);
    ASSERT_FALSE(StillWaits([&] { entry::EditScores(lines, 2); }));
    const auto records = ReadRecords(season::kScheduleFile);
    EXPECT_EQ(records[1].at("hmsc"), c.hmsc);
    EXPECT_EQ(records[1].at("vssc"), c.vssc);
    EXPECT_EQ(lines[1].substr(45), std::string(c.hmsc) + c.vssc);
    EXPECT_EQ(records[0].at("hmsc"), "00");
  }
}

TEST_F(GameListTest, AGameWhoseRecordHasGoneIsNeitherStoredNorShownChanged) {
  struct Case {
    const char* name;
    entry::GameListKind kind;
    std::function<void(entry::GameLines&, int)> edit;
    std::function<void(platform::HeadlessMachine&)> answers;
  };
  const Case cases[] = {
      {"spread", entry::GameListKind::kSpreads, entry::EditSpread,
       [](platform::HeadlessMachine& m) {
         gvn_test::Click(m, 400, 185);
         Answer(m, "3");
         Answer(m, "41");
       }},
      {"scores", entry::GameListKind::kScores, entry::EditScores,
       [](platform::HeadlessMachine& m) {
         Answer(m, "7");
         Answer(m, "24");
       }},
  };
  AddGames({{"05", 1, 16}, {"05", 2, 17}});
  const std::string before = ReadFile(season::kScheduleFile);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    entry::GameLines lines =
        entry::ReadGameLines("05", entry::VariantOf(c.kind), season::ReadTeamList());
    lines[1].replace(0, 3, "009");  // the table holds two records
    const entry::GameLines shown = lines;
    c.answers(machine());
    ASSERT_FALSE(StillWaits([&] { c.edit(lines, 2); }));
    EXPECT_EQ(lines, shown);
    EXPECT_EQ(ReadFile(season::kScheduleFile), before);
  }
}

TEST_F(GameListTest, AScoreOfAHundredIsRefusedAndAskedAgain) {
  AddGames({{"05", 1, 16}});
  ClickRow(machine(), 1);
  Answer(machine(), "100");
  machine().QueueKey(13);
  Answer(machine(), "abc");
  machine().QueueKey(13);
  Answer(machine(), "10");
  Answer(machine(), "9");
  ClickListExit(machine());
  EXPECT_FALSE(StillWaits([] { entry::EnterScores("05"); }));
  const auto records = ReadRecords(season::kScheduleFile);
  EXPECT_EQ(records[0].at("hmsc"), "10");
  EXPECT_EQ(records[0].at("vssc"), "09");
}

TEST_F(GameListTest, AWeekWithoutGamesShowsTheMessageAndReturns) {
  AddGames({{"06", 1, 16}});
  const std::string before = ReadFile(season::kScheduleFile);
  for (auto kind : {entry::GameListKind::kSpreads, entry::GameListKind::kScores,
                    entry::GameListKind::kAdjustments}) {
    machine().QueueKey(13);
    EXPECT_FALSE(StillWaits([&] { entry::GameList("05", kind); }));
    EXPECT_EQ(gfx::getpixel(300, 250), gfx::BLACK);  // the box is cleared away
  }
  EXPECT_EQ(ReadFile(season::kScheduleFile), before);
}

TEST_F(GameListTest, AdjustmentsVariantHandsTheLineToItsEditor) {
  AddGames({{"05", 1, 16}, {"05", 2, 17}});
  std::vector<std::string> adjusted;
  ClickRow(machine(), 2);
  ClickRow(machine(), 3);  // no game in row 3
  ClickRow(machine(), 1);
  ClickListExit(machine());
  EXPECT_FALSE(StillWaits([&] {
    entry::GameList("05", entry::GameListKind::kAdjustments,
                    [&](entry::GameLines& lines, int row) { adjusted.push_back(lines[row - 1]); });
  }));
  ASSERT_EQ(adjusted.size(), 2u);
  EXPECT_EQ(season::GameLineRecord(adjusted[0]), 2);
  EXPECT_EQ(season::GameLineRecord(adjusted[1]), 1);
}

}  // namespace
