// Every keyword the menus can answer runs its screen: the screen that the keyword's run leaves
// waiting for input is the one its screen routine, run alone on the same input, leaves.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "entry/game_list.h"
#include "entry/schedule_entry.h"
#include "entry/team_stats.h"
#include "handicap/adjustments.h"
#include "handicap/compare_teams.h"
#include "handicap/computer_picks.h"
#include "platform/headless.h"
#include "pool/make_picks.h"
#include "pool/roster.h"
#include "pool/user_results.h"
#include "season/codes.h"
#include "screens/season_results.h"
#include "shell/main_menu.h"
#include "shell/main_program.h"
#include "shell/menu_keywords.h"
#include "tests/support/headless_script.h"
#include "tests/support/screen_pixels.h"
#include "tests/support/screen_test.h"
#include "tests/support/season_directory.h"
#include "tests/support/season_files.h"
#include "ui/toolkit.h"

namespace {

using shell::Keyword;

constexpr const char* kWeekFive = "click 300 170\n";  // the week selector's Week 5

// What the screen shows once the routine waits on the script, or nothing when it returned.
struct Shown {
  bool waits;
  std::vector<int> pixels;
};
Shown RunOnScript(const std::string& script, const std::function<void()>& routine) {
  platform::HeadlessScope scope;
  gvn_test::SetUpProgramScreen();
  scope.machine().QueueScript(script);
  bool waits = false;
  EXPECT_NO_THROW(waits = gvn_test::StillWaits(routine));
  return {waits, gvn_test::Capture(0, 0, 639, 462)};
}

// A week's screen as the week selector opens it.
std::function<void()> AfterWeekFive(void (*screen)(const std::string& week_code)) {
  return [screen] {
    ui::SelectWeek();
    screen("05");
  };
}

struct Expected {
  std::string script;
  std::function<void()> screen;
};

using MenuDispatch = gvn_test::SeasonDirectory;

TEST_F(MenuDispatch, EveryKeywordOfTheMenusRunsItsScreen) {
  CopyShippedFiles();
  gvn_test::AddGames({{"05", 1, 16, 16, "03.5", "41.0"}, {"05", 2, 17, 2, "07.0", "44.5"}});
  gvn_test::WriteUserList({{"AAAAAAAA", "JOHN SMITH"}});
  gvn_test::AddPicks(season::kCompPicksFile, {});
  const std::map<Keyword, Expected> expected{
      {Keyword::Statistics, {"", [] { entry::ChooseTeamForStats(); }}},
      {Keyword::Schedule, {kWeekFive, AfterWeekFive(entry::EnterSchedule)}},
      {Keyword::Spreads, {kWeekFive, AfterWeekFive(entry::EnterSpreads)}},
      {Keyword::Scores, {kWeekFive, AfterWeekFive(entry::EnterScores)}},
      {Keyword::Graphics, {kWeekFive, AfterWeekFive(handicap::ChooseGameToView)}},
      {Keyword::CompPicks, {kWeekFive, AfterWeekFive(handicap::MakeComputerPicks)}},
      {Keyword::CompResults, {"", [] { screens::ShowSeasonResults(screens::kComputer); }}},
      {Keyword::UserResults, {"", [] { pool::ShowUserResults(); }}},
      {Keyword::AddUser, {"", [] { pool::AddUser(); }}},
      {Keyword::DeleteUser, {"", [] { pool::DeleteUser(); }}},
      {Keyword::MakePicks, {"", [] { pool::ChooseUserAndWeek(); }}},
      {Keyword::Adjust, {kWeekFive, AfterWeekFive(handicap::ChooseGameToAdjust)}},
  };
  for (const shell::DropDownMenu& menu : shell::kMenus) {
    for (int i = 0; i < menu.item_count; ++i) {
      const Keyword keyword = menu.items[static_cast<size_t>(i)].keyword;
      const std::string text = shell::TextOf(keyword);
      SCOPED_TRACE(text);
      if (keyword == Keyword::Exit) {
        EXPECT_FALSE(RunOnScript("", [&] { shell::RunMenuKeyword(text); }).waits);
        continue;
      }
      ASSERT_TRUE(expected.contains(keyword));
      const Expected& e = expected.at(keyword);
      const Shown run = RunOnScript(e.script, [&] { shell::RunMenuKeyword(text); });
      const Shown alone = RunOnScript(e.script, e.screen);
      EXPECT_TRUE(run.waits);
      EXPECT_TRUE(alone.waits);
      EXPECT_TRUE(run.pixels == alone.pixels);
      // Something was drawn: a blank screen would match any other blank screen.
      EXPECT_GT(std::count_if(run.pixels.begin(), run.pixels.end(), [](int c) { return c != 0; }), 500);
    }
  }
  // A click on the bar chose nothing, and nothing runs for it.
  const Shown menu = RunOnScript("", [] { shell::RunMenuKeyword(shell::TextOf(Keyword::Menu)); });
  EXPECT_FALSE(menu.waits);
}

TEST(MenuKeywords, EachKeywordHasOneTextAndEachTextOneKeyword) {
  for (const shell::KeywordText& entry : shell::kKeywords) {
    EXPECT_EQ(shell::TextOf(entry.keyword), std::string(entry.text));
    EXPECT_EQ(shell::KeywordNamed(entry.text), entry.keyword) << entry.text;
  }
  EXPECT_EQ(shell::KeywordNamed("Statistics"), std::nullopt);
  EXPECT_EQ(shell::KeywordNamed(""), std::nullopt);
}

}  // namespace
