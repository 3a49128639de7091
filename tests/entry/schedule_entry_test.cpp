// The schedule screen: new games, the teams offered, the delete-week box, RESTORE and EXIT.
#include <gtest/gtest.h>

#include "entry/schedule_entry.h"
#include "entry/screen_common.h"
#include "tests/entry/entry_test_support.h"
#include "tests/support/screen_pixels.h"
#include "tests/ui/button_probes.h"

namespace {

using entry::kTeamColumns;
using entry_test::ClickTeam;
using entry_test::EntryScreenTest;
using entry_test::Offered;
using gvn_test::AddGames;
using gvn_test::Game;
using gvn_test::ReadFile;
using gvn_test::ReadRecords;
using gvn_test::StillWaits;

using ScheduleTest = EntryScreenTest;

void ClickExit(platform::HeadlessMachine& machine) { gvn_test::Click(machine, 260, 410); }
void ClickRestore(platform::HeadlessMachine& machine) { gvn_test::Click(machine, 380, 410); }

TEST_F(ScheduleTest, HomeAndVisitorClicksStoreOneGameWithTheNewRecordValues) {
  ClickTeam(machine(), 1);
  ClickTeam(machine(), 10);
  ClickTeam(machine(), 16);
  ClickTeam(machine(), 30);
  EXPECT_TRUE(StillWaits([] { entry::EnterSchedule("05"); }));

  // The four buttons turned black, the others stay; the prompt asks for the home team again.
  for (int code : {1, 10, 16, 30}) EXPECT_FALSE(Offered(code)) << code;
  for (int code : {2, 9, 15, 17, 29}) EXPECT_TRUE(Offered(code)) << code;

  const auto records = ReadRecords(season::kScheduleFile);
  ASSERT_EQ(records.size(), 2u);
  const std::pair<const char*, const char*> games[] = {{"01", "10"}, {"16", "30"}};
  for (size_t g = 0; g < 2; ++g) {
    SCOPED_TRACE(g);
    for (const auto& [field, value] : records[g]) {
      std::string expected = "00";
      if (field == "week") expected = "05";
      if (field == "home" || field == "favorite") expected = games[g].first;
      if (field == "visitor") expected = games[g].second;
      if (field == "spread" || field == "ov_un") expected = "00.0";
      EXPECT_EQ(value, expected) << field;
    }
  }
}

TEST_F(ScheduleTest, PromptFollowsTheChoice) {
  // The prompt line is drawn from x 0; the home prompt is shorter than the visitor prompt, so
  // the pixels right after the end of the home prompt's text tell which one is shown.
  ui::SetTextStyle(ui::TextStyle::Screen);
  const int home_width = gfx::textwidth("Use the mouse to select the HOME team -- ");
  auto prompt_ink = [&] { return gvn_test::CountColour(home_width - 4, 0, home_width + 59, 11, gfx::CYAN); };
  EXPECT_TRUE(StillWaits([] { entry::EnterSchedule("05"); }));
  const int home_ink = prompt_ink();
  ClickTeam(machine(), 3);
  EXPECT_TRUE(StillWaits([] { entry::EnterSchedule("06"); }));
  EXPECT_NE(prompt_ink(), home_ink);
}

TEST_F(ScheduleTest, WeekWithFourteenGamesOffersOnlyTheTwoTeamsLeft) {
  std::vector<Game> games;
  std::vector<int> teams;
  for (int code = 1; code <= 30; ++code)
    if (code != 5 && code != 20) teams.push_back(code);
  for (size_t i = 0; i < teams.size(); i += 2) games.push_back({"07", teams[i], teams[i + 1]});
  games.push_back({"08", 5, 20});  // another week's game does not hide a team
  AddGames(games);
  const std::string before = ReadFile(season::kScheduleFile);

  // A click on a team that already has a game does nothing; so does one on a blanked row.
  ClickTeam(machine(), 1);
  ClickTeam(machine(), 30);
  EXPECT_TRUE(StillWaits([] { entry::EnterSchedule("07"); }));
  for (int code = 1; code <= 30; ++code) EXPECT_EQ(Offered(code), code == 5 || code == 20) << code;
  EXPECT_EQ(ReadFile(season::kScheduleFile), before);

  ClickTeam(machine(), 20);
  ClickTeam(machine(), 5);
  ClickExit(machine());
  EXPECT_FALSE(StillWaits([] { entry::EnterSchedule("07"); }));
  const auto records = ReadRecords(season::kScheduleFile);
  ASSERT_EQ(records.size(), 16u);
  EXPECT_EQ(records.back().at("home"), "20");
  EXPECT_EQ(records.back().at("visitor"), "05");
  // The week is now full: the next call shows the delete-week box.
  EXPECT_TRUE(StillWaits([] { entry::EnterSchedule("07"); }));
  EXPECT_EQ(gfx::getpixel(300, 150), gfx::DARKGRAY);
}

class DeleteWeekBoxTest : public EntryScreenTest, public ::testing::WithParamInterface<bool> {};

TEST_P(DeleteWeekBoxTest, NoKeepsTheTableAndYesRemovesExactlyTheWeek) {
  const bool yes = GetParam();
  std::vector<Game> games{{"03", 1, 2}};
  for (int code = 1; code <= 30; code += 2) games.push_back({"P2", code, code + 1});
  games.push_back({"04", 3, 4});
  AddGames(games);
  const std::string before = ReadFile(season::kScheduleFile);

  // Clicks beside the buttons' areas are ignored; the box stays.
  gvn_test::Click(machine(), 300, 200);
  gvn_test::Click(machine(), 220, 169);
  EXPECT_TRUE(StillWaits([] { entry::EnterSchedule("P2"); }));
  EXPECT_EQ(gfx::getpixel(300, 150), gfx::DARKGRAY);
  EXPECT_EQ(gfx::getpixel(276, 188), gfx::LIGHTGRAY);  // YES button
  EXPECT_EQ(gfx::getpixel(376, 188), gfx::LIGHTGRAY);  // NO button

  gvn_test::Click(machine(), yes ? 250 : 350, 275);  // the answer areas reach down to screen y 280
  EXPECT_FALSE(StillWaits([] { entry::EnterSchedule("P2"); }));
  EXPECT_EQ(gfx::getpixel(300, 150), gfx::BLACK);
  if (!yes) {
    EXPECT_EQ(ReadFile(season::kScheduleFile), before);
    return;
  }
  const auto records = ReadRecords(season::kScheduleFile);
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(records[0].at("week"), "03");
  EXPECT_EQ(records[1].at("week"), "04");
}

INSTANTIATE_TEST_SUITE_P(Answers, DeleteWeekBoxTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& answer) { return answer.param ? "Yes" : "No"; });

TEST_F(ScheduleTest, RestoreRemovesEveryRecordOfTheWeekAndPacks) {
  AddGames({{"05", 1, 2}, {"06", 1, 2}, {"05", 3, 4}});
  ClickTeam(machine(), 7);
  ClickTeam(machine(), 8);
  ClickTeam(machine(), 9);  // a home team not yet paired is dropped
  ClickRestore(machine());
  EXPECT_FALSE(StillWaits([] { entry::EnterSchedule("05"); }));

  const auto records = ReadRecords(season::kScheduleFile);
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0].at("week"), "06");
  // Packed: the file holds the header, one record and the end-of-file byte, nothing more.
  storage::DbfTable table = storage::Open(season::kScheduleFile);
  const uintmax_t packed_size = 32 + 32 * 25 + 1 + table.RecordLength() + 1;
  table.Close();
  EXPECT_LE(std::filesystem::file_size(season::kScheduleFile), packed_size);

  // RESTORE on a week without games ends the screen too and changes nothing.
  const std::string before = ReadFile(season::kScheduleFile);
  ClickRestore(machine());
  EXPECT_FALSE(StillWaits([] { entry::EnterSchedule("09"); }));
  EXPECT_EQ(ReadRecords(season::kScheduleFile), records);
  (void)before;
}

TEST_F(ScheduleTest, FootButtonsAnswerAtTheirCentresButNotJustOutsideTheirAreas) {
  for (const ui::Button& button : {entry::kExitFoot, entry::kRestoreFoot}) {
    SCOPED_TRACE(button.label.text);
    for (const ui_test::ScreenPoint& p : ui_test::JustOutside(button.hit))
      gvn_test::Click(machine(), p.x, p.y);
    EXPECT_TRUE(StillWaits([] { entry::EnterSchedule("05"); }));
    ui_test::ExpectDrawn(button);
    const ui_test::ScreenPoint centre = ui_test::DrawnCentre(button);
    gvn_test::Click(machine(), centre.x, centre.y);
    EXPECT_FALSE(StillWaits([] { entry::EnterSchedule("05"); }));
  }
}

TEST_F(ScheduleTest, TheYesNoAnswersAreDrawnAndAnswerAtTheirCentresButNotJustOutside) {
  std::vector<Game> games;
  for (int code = 1; code <= 15; ++code) games.push_back({"05", code, code + 15});
  AddGames(games);
  EXPECT_TRUE(StillWaits([] { entry::EnterSchedule("05"); }));
  const ui::Choice answers[] = {ui::Choice::First, ui::Choice::Second};
  for (int i = 0; i < 2; ++i) {
    const ui::Button& button = entry::kYesNoBox.answers[i];
    SCOPED_TRACE(button.label.text);
    ui_test::ExpectDrawn(button);
    const ui_test::ScreenPoint centre = ui_test::DrawnCentre(button);
    EXPECT_EQ(ui::ChoiceAt(entry::kYesNoBox, centre.x, centre.y), answers[i]);
    for (const ui_test::ScreenPoint& p : ui_test::JustOutside(button.hit))
      EXPECT_EQ(ui::ChoiceAt(entry::kYesNoBox, p.x, p.y), std::nullopt) << p.x << "," << p.y;
  }
}

TEST_F(ScheduleTest, ExitAfterAHomeClickWritesNothing) {
  AddGames({{"05", 1, 2}});
  const std::string before = ReadFile(season::kScheduleFile);
  ClickTeam(machine(), 12);
  ClickExit(machine());
  EXPECT_FALSE(StillWaits([] { entry::EnterSchedule("05"); }));
  EXPECT_EQ(ReadFile(season::kScheduleFile), before);
}

TEST(TeamColumnsTest, RowHitTestAtTheBoundaries) {
  struct Case {
    int y;
    int row;
  };
  // Row 0 and row 16 fall outside; row 1 reaches up to y 63, just above its button.
  for (const Case& c : {Case{62, 0}, Case{63, 1}, Case{81, 1}, Case{101, 1}, Case{102, 2},
                        Case{121, 2}, Case{122, 3}, Case{381, 15}, Case{382, 16}}) {
    SCOPED_TRACE(c.y);
    EXPECT_EQ(entry::kTeamRows.NumberAt(c.y), c.row);
    for (const entry::TeamColumn& column : kTeamColumns) {
      const std::optional<int> team = entry::TeamAt(column.hit_x1, c.y);
      if (c.row >= 1 && c.row <= 15) EXPECT_EQ(team, column.first_code + c.row - 1);
      else EXPECT_FALSE(team.has_value());
    }
  }
  struct XCase {
    int x;
    std::optional<int> team;
  };
  for (const XCase& c : {XCase{75, {}}, XCase{76, 1}, XCase{244, 1}, XCase{245, {}},
                         XCase{395, {}}, XCase{396, 16}, XCase{584, 16}, XCase{585, {}}}) {
    SCOPED_TRACE(c.x);
    EXPECT_EQ(entry::TeamAt(c.x, 90), c.team);
  }
}

}  // namespace
