// The statistics chooser and editor.
#include <gtest/gtest.h>

#include "entry/screen_common.h"
#include "entry/team_stats.h"
#include "shell/main_program.h"
#include "tests/entry/entry_test_support.h"

namespace {

using entry_test::ClickTeam;
using entry_test::EntryScreenTest;
using entry_test::Offered;
using entry_test::TeamPoint;
using gvn_test::ReadFile;
using gvn_test::ReadRecords;
using gvn_test::StillWaits;

using TeamStatsTest = EntryScreenTest;

constexpr int kEnter = 13, kBackspace = 8, kEsc = 27;

// The editor takes 25 Enters to pass all its rows and reach the save box. Every test that gets
// that far queues exactly 25, counting the Enter that ends a typed entry.
void Enters(platform::HeadlessMachine& machine, int count) {
  for (int i = 0; i < count; ++i) machine.QueueKey(kEnter);
}
// YES and NO of the save box that follows the last row.
void ClickYes(platform::HeadlessMachine& machine) { gvn_test::Click(machine, 250, 200); }
void ClickNo(platform::HeadlessMachine& machine) { gvn_test::Click(machine, 350, 200); }

// Input is queued first, then StillWaits runs the screen on it: false means the editor returned,
// true that it was still waiting for more.
TEST_F(TeamStatsTest, EnterOnEveryRowThenYesKeepsTheValuesAndSetsTheFlag) {
  const auto before = ReadRecords(season::kTeamStatFile);
  Enters(machine(), 25);
  ClickYes(machine());
  EXPECT_FALSE(StillWaits([] { entry::EditTeamStats("7"); }));
  auto after = ReadRecords(season::kTeamStatFile);
  EXPECT_EQ(after[6].at("stats_flag"), "T");
  // Records are in team code order from index 0, so code 7 is after[6]. With its flag put back to
  // F, comparing the whole table shows that the save changed nothing else.
  after[6]["stats_flag"] = "F";
  EXPECT_EQ(after, before);
}

TEST_F(TeamStatsTest, TypedDigitsWithBackspaceReplaceARow) {
  // Row 2 (games played): "1", "2", Backspace, "3"; other keys are ignored. Backspace on an
  // empty entry sounds the refusal tone.
  machine().QueueKey(kBackspace);
  // The letter is dropped, leaving "12"; the later Backspace makes it "1" and the "3" makes it
  // "13".
  machine().QueueText("1a2");
  machine().QueueKey(0);
  // 72 is also the letter H, so the zero before it is what marks it as a cursor key.
  machine().QueueKey(72);  // a cursor key: zero, then its scan code
  machine().QueueKey(kBackspace);
  machine().QueueText("3");
  machine().QueueKey(kEnter);
  // 24 here and the one above make 25.
  Enters(machine(), 24);
  ClickYes(machine());
  EXPECT_FALSE(StillWaits([] { entry::EditTeamStats("16"); }));
  const auto records = ReadRecords(season::kTeamStatFile);
  // Stored right-aligned in a field five wide.
  EXPECT_EQ(records[15].at("game__play"), "   13");
  EXPECT_EQ(records[15].at("pass__atts"), "  161");
  EXPECT_EQ(records[15].at("stats_flag"), "T");
  // The single tone comes from the first Backspace; the ignored letter and cursor key are silent.
  EXPECT_EQ(machine().Tones(), (std::vector<platform::Tone>{{220, 200}}));
}

TEST_F(TeamStatsTest, AValueLongerThanItsFieldCannotBeTyped) {
  // pass___yds is three wide here: the fourth and fifth digits are refused with the tone
  // instead of being cut off when stored.
  Enters(machine(), 3);
  machine().QueueText("98765");
  machine().QueueKey(kEnter);
  // 3 rows passed, 1 typed and 21 more make 25.
  Enters(machine(), 21);
  ClickYes(machine());
  EXPECT_FALSE(StillWaits([] { entry::EditTeamStats("2"); }));
  const auto records = ReadRecords(season::kTeamStatFile);
  EXPECT_EQ(records[1].at("pass___yds"), "987");
  // One tone for each refused digit, the 6 and the 5.
  EXPECT_EQ(machine().Tones().size(), 2u);
}

TEST_F(TeamStatsTest, EscOnTheTenthRowAndNoWriteNothing) {
  const std::string before = ReadFile(season::kTeamStatFile);
  machine().QueueText("55");
  machine().QueueKey(kEnter);
  // One Enter after "55" and these eight put the editor on the tenth row, where the "4" is still
  // unfinished when Esc arrives.
  Enters(machine(), 8);
  machine().QueueText("4");
  machine().QueueKey(kEsc);
  EXPECT_FALSE(StillWaits([] { entry::EditTeamStats("3"); }));
  EXPECT_EQ(gfx::getpixel(300, 150), gfx::BLACK);  // no save box came up
  EXPECT_EQ(ReadFile(season::kTeamStatFile), before);

  machine().QueueText("55");
  // The first of these Enters accepts the "55", so a changed value is pending when NO is clicked.
  Enters(machine(), 25);
  gvn_test::Click(machine(), 300, 200);  // between the buttons: ignored
  ClickNo(machine());
  EXPECT_FALSE(StillWaits([] { entry::EditTeamStats("3"); }));
  EXPECT_EQ(ReadFile(season::kTeamStatFile), before);
}

TEST_F(TeamStatsTest, ACodeWithoutARecordEditsNothing) {
  const std::string before = ReadFile(season::kTeamStatFile);
  // 0 and 31 lie just outside the codes 1 to 30, and "x" is no number. No input is queued, so the
  // editor has to return by itself.
  for (const char* code : {"0", "31", "x"}) EXPECT_FALSE(StillWaits([&] { entry::EditTeamStats(code); }));
  EXPECT_EQ(ReadFile(season::kTeamStatFile), before);
}

TEST_F(TeamStatsTest, ChooserResults) {
  struct Case {
    std::pair<int, int> click;
    const char* result;
  };
  const Case cases[] = {{TeamPoint(1), "edit1"},
                        {TeamPoint(16), "edit16"},
                        {TeamPoint(30), "edit30"},
                        {{260, 410}, "exit"},
                        {{380, 410}, "restore"}};
  for (const Case& c : cases) {
    // The chooser only reports the choice as a string, and its caller acts on it, so no case
    // affects the next.
    gvn_test::Click(machine(), c.click.first, c.click.second);
    std::string result;
    EXPECT_FALSE(StillWaits([&] { result = entry::ChooseTeamForStats(); }));
    EXPECT_EQ(result, c.result);
  }
}

TEST_F(TeamStatsTest, ASavedTeamLeavesTheChooserAndRestoreBringsItBack) {
  EXPECT_TRUE(StillWaits([] { entry::ChooseTeamForStats(); }));
  for (int code = 1; code <= 30; ++code) EXPECT_TRUE(Offered(code)) << code;

  // Through the main loop's statistics choice: team 4 chosen, saved; a click on it then does nothing.
  ClickTeam(machine(), 4);
  Enters(machine(), 25);
  ClickYes(machine());
  ClickTeam(machine(), 4);
  // One call runs chooser, editor and chooser again, and ends waiting in the second chooser.
  EXPECT_TRUE(StillWaits([] { shell::RunMenuKeyword("statistics"); }));
  EXPECT_FALSE(Offered(4));
  EXPECT_TRUE(Offered(5));
  EXPECT_EQ(ReadRecords(season::kTeamStatFile)[3].at("stats_flag"), "T");

  gvn_test::Click(machine(), 380, 410);  // RESTORE, then the chooser again
  EXPECT_TRUE(StillWaits([] { shell::RunMenuKeyword("statistics"); }));
  EXPECT_TRUE(Offered(4));
  // RESTORE clears the flag in all records, which is what offers team 4 again.
  for (const auto& record : ReadRecords(season::kTeamStatFile)) EXPECT_EQ(record.at("stats_flag"), "F");

  // EXIT is what ends the loop; after RESTORE or a save it returns to the chooser.
  gvn_test::Click(machine(), 260, 410);
  EXPECT_FALSE(StillWaits([] { shell::RunMenuKeyword("statistics"); }));
}

}  // namespace
