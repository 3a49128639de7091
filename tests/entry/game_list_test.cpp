// The spreads and scores screens: the game list's spreads and scores variants and their editors.
#include <gtest/gtest.h>

#include <functional>

#include "entry/game_list.h"
#include "entry/screen_common.h"
#include "screens/game_list.h"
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
  // GameRowY counts from the top of the viewport and the mouse from the top of the screen, so
  // kViewportTop is added. Rows count from 1.
  gvn_test::Click(machine, 380, screens::GameRowY(row) + ui::kViewportTop + 10);
}
void ClickListExit(platform::HeadlessMachine& machine) { gvn_test::Click(machine, 320, 420); }
// The favourite box: home button, visitor button.
void ClickFavourite(platform::HeadlessMachine& machine, bool home) {
  // Both buttons lie on the same line, y 185, and x 300 falls in the gap between them.
  gvn_test::Click(machine, home ? 200 : 400, 185);
}
// Queues the text and then Enter (13), so an empty text means Enter alone. Nothing is read until a
// screen runs, so answers are queued beforehand in the order the boxes ask.
void Answer(platform::HeadlessMachine& machine, const std::string& typed) {
  machine.QueueText(typed);
  machine.QueueKey(13);
}

TEST_F(GameListTest, TheFavouriteAnswersAreDrawnAndAnswerAtTheirCentresButNotJustOutside) {
  AddGames({{"05", 1, 16}});
  screens::GameLines lines = screens::ReadGameLines(
      "05", screens::VariantOf(screens::GameListKind::Spreads), season::ReadTeamList());
  // With nothing queued the editor stops at its first question, which leaves the favourite box on
  // the screen for the pixel checks.
  EXPECT_TRUE(StillWaits([&] { entry::EditSpread(lines, 1); }));
  const ui::Choice answers[] = {ui::Choice::First, ui::Choice::Second};  // home, visitor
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

TEST_F(GameListTest, ChoosingTheVisitorAndTypingStoresThemAndTheListKeepsTheLine) {
  // The fifth game belongs to another week, so the list of week 05 has four rows, while the table
  // has a fifth record that must stay as it is.
  AddGames({{"05", 1, 16}, {"05", 2, 17}, {"05", 3, 18}, {"05", 4, 19}, {"04", 5, 20}});
  // The fourth ENTER edits the fourth game; the list's copy of the line is what the next editor
  // call sees, even though the table is changed behind the list's back in between.
  std::vector<std::string> seen;
  int calls = 0;
  // The first call edits the game and then overwrites its spread in the table. The second changes
  // nothing and only keeps the lines it was handed.
  auto editor = [&](screens::GameLines& lines, int row) {
    if (calls++ == 0) {
      entry::EditSpread(lines, row);
      storage::DbfTable table = storage::Open(season::kScheduleFile);
      // GoToRecord counts from 1, so this is the record found at records[3] below.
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
  // False means that the loop ended through EXIT and did not run out of queued input.
  EXPECT_FALSE(StillWaits([&] {
    std::optional<screens::GameList> list = screens::OpenGameList("05", screens::GameListKind::Spreads);
    while (const std::optional<int> row = screens::ChooseGame(*list)) editor(list->lines, *row);
  }));

  ASSERT_EQ(seen.size(), 4u);
  // A line starts with its game's record number in three digits.
  EXPECT_EQ(seen[3].substr(0, 3), "004");
  // From offset 45 come the favourite "19", the spread "03.0" and the over/under "41.0". Had the
  // list read the table again, this would be "1999.941.0".
  EXPECT_EQ(seen[3].substr(45), "1903.041.0");
  const auto records = ReadRecords(season::kScheduleFile);
  EXPECT_EQ(records[3].at("favorite"), "19");
  EXPECT_EQ(records[3].at("ov_un"), "41.0");
  // Index 3 is left out because the test itself wrote 99.9 there.
  for (int other : {0, 1, 2, 4}) EXPECT_EQ(records[other].at("spread"), "00.0") << other;
}

TEST_F(GameListTest, TheSpreadListShowsTheEditedRow) {
  AddGames({{"05", 1, 16}});
  ClickRow(machine(), 1);
  ClickFavourite(machine(), false);
  Answer(machine(), "3");
  Answer(machine(), "41");
  // No click on EXIT is queued, so the list is still on the screen, waiting, when its pixels are
  // read.
  EXPECT_TRUE(StillWaits([] { entry::EnterSpreads("05"); }));
  // Redrawn after the edit: yellow text in the Favorite, Spread and Ov / Un columns of row 1.
  const int y = screens::GameRowY(1);
  for (int x : {420, 510, 580}) {
    EXPECT_GT(gvn_test::CountColour(x, y, x + 39, y + 13, gfx::YELLOW), 0) << x;
  }
  // Here y is used without kViewportTop, unlike in ClickRow, because getpixel counts from the top
  // of the viewport.
  EXPECT_EQ(gfx::getpixel(355, y + 15), gfx::LIGHTGRAY);  // the ENTER button
}

TEST_F(GameListTest, EnterAtBothBoxesKeepsTheNumbersButStoresTheFavourite) {
  // The game starts with the home team, 1, as favourite, so that the click on the visitor makes a
  // visible change to 16 while both numbers stay.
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
  // A refusal repeats only its own question: the spread of 3.5 already accepted is kept and just
  // the over/under is asked again. Each refusal needs one more Enter for its message before the
  // next answer.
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
    // Each case starts from a new table, so the game under test is always record 2.
    season::CreateSeasonTable(season::kScheduleFile, season::kScheduleFields);
    // The first game is there to show that editing row 2 leaves its neighbour alone.
    AddGames({{"05", 1, 16}, {"05", 2, 17, {}, "00.0", "00.0", c.current_home, c.current_visitor}});
    screens::GameLines lines =
        screens::ReadGameLines("05", screens::VariantOf(screens::GameListKind::Scores),
                             season::ReadTeamList());
    Answer(machine(), c.home);
    Answer(machine(), c.visitor);
    ASSERT_FALSE(StillWaits([&] { entry::EditScores(lines, 2); }));
    const auto records = ReadRecords(season::kScheduleFile);
    EXPECT_EQ(records[1].at("hmsc"), c.hmsc);
    EXPECT_EQ(records[1].at("vssc"), c.vssc);
    // In the scores variant the two scores follow each other from offset 45 with nothing between
    // them, so 7 and 24 read "0724". The line in memory must change along with the record.
    EXPECT_EQ(lines[1].substr(45), std::string(c.hmsc) + c.vssc);
    EXPECT_EQ(records[0].at("hmsc"), "00");
  }
}

TEST_F(GameListTest, AGameWhoseRecordHasGoneIsNeitherStoredNorShownChanged) {
  struct Case {
    const char* name;
    screens::GameListKind kind;
    std::function<void(screens::GameLines&, int)> edit;
    std::function<void(platform::HeadlessMachine&)> answers;
  };
  const Case cases[] = {
      {"spread", screens::GameListKind::Spreads, entry::EditSpread,
       [](platform::HeadlessMachine& m) {
         gvn_test::Click(m, 400, 185);
         Answer(m, "3");
         Answer(m, "41");
       }},
      {"scores", screens::GameListKind::Scores, entry::EditScores,
       [](platform::HeadlessMachine& m) {
         Answer(m, "7");
         Answer(m, "24");
       }},
  };
  AddGames({{"05", 1, 16}, {"05", 2, 17}});
  // The whole file is compared byte by byte, so a write to any record would be noticed. Since
  // neither case may write, one copy serves both.
  const std::string before = ReadFile(season::kScheduleFile);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    screens::GameLines lines =
        screens::ReadGameLines("05", screens::VariantOf(c.kind), season::ReadTeamList());
    // The editor finds its record by the number at the start of the line, so this makes row 2
    // point past the end of the table.
    lines[1].replace(0, 3, "009");  // the table holds two records
    // Copied after the number was replaced, so that any difference later comes from the editor.
    const screens::GameLines shown = lines;
    c.answers(machine());
    // The editor must return by itself once the answers are used up, with no further key or click.
    ASSERT_FALSE(StillWaits([&] { c.edit(lines, 2); }));
    EXPECT_EQ(lines, shown);
    EXPECT_EQ(ReadFile(season::kScheduleFile), before);
  }
}

TEST_F(GameListTest, AScoreOfAHundredIsRefusedAndAskedAgain) {
  AddGames({{"05", 1, 16}});
  ClickRow(machine(), 1);
  // The home score is refused twice, for its size and then for not being a number, and each
  // message takes one Enter. Only then do 10 and 9 answer the two boxes, the 9 being stored as
  // "09".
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

}  // namespace
