// What the data-entry screen tests share: a season of fixture teams in a directory of the test's
// own, the team buttons, and the screen set up as gvn_135 sets it up.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "entry/screen_common.h"
#include "platform/gfx.h"
#include "platform/headless.h"
#include "season/codes.h"
#include "season/tables.h"
#include "storage/dbf_table.h"
#include "tests/support/files.h"
#include "tests/support/headless_script.h"
#include "tests/support/season_files.h"
#include "tests/support/screen_test.h"

namespace entry_test {

// Team names of the fixture football.dat, in team code order (AFC 1-15, NFC 16-30).
inline const std::vector<std::string>& FixtureTeams() {
  static const std::vector<std::string> teams = {
      "Buffalo Bills",        "Miami Dolphins",      "New England Patriots", "New York Jets",
      "Indianapolis Colts",   "Baltimore Ravens",    "Cincinnati Bengals",   "Houston Oilers",
      "Jacksonville Jaguars", "Pittsburgh Steelers", "Denver Broncos",       "Kansas City Chiefs",
      "Oakland Raiders",      "San Diego Chargers",  "Seattle Seahawks",     "Arizona Cardinals",
      "Dallas Cowboys",       "New York Giants",     "Philadelphia Eagles",  "Washington Redskins",
      "Chicago Bears",        "Detroit Lions",       "Green Bay Packers",    "Minnesota Vikings",
      "Tampa Bay Buccaneers", "Atlanta Falcons",     "Carolina Panthers",    "New Orleans Saints",
      "St. Louis Rams",       "San Francisco 49ers"};
  return teams;
}

// The statistics fields of the fixture teamstat.dbf are numeric, 5 wide, except this one, 3 wide,
// to show what happens to a longer typed value. Statistic k of team n holds n * 10 + k.
inline constexpr const char* kNarrowStatistic = "pass___yds";

// A screen point inside team code n's button on the team screens.
inline std::pair<int, int> TeamPoint(int code) {
  const entry::TeamColumn& column = entry::ColumnOfTeam(code);
  return {column.button_x2 - 3, entry::TeamRowBottom(entry::RowOfTeam(code)) + ui::kViewportTop - 2};
}

inline void ClickTeam(platform::HeadlessMachine& machine, int code) {
  auto [x, y] = TeamPoint(code);
  gvn_test::Click(machine, x, y);
}

// True when team n's button is drawn (grey), false when its place is black.
inline bool Offered(int code) {
  auto [x, y] = TeamPoint(code);
  return gfx::ScreenPixel(x, y) == gfx::LIGHTGRAY;
}

// The fixture football.dat and teamstat.dbf and an empty schedule.dbf in the test's own season
// directory (test cases of one program may run at the same time), the screen set up.
class EntryScreenTest : public gvn_test::ScreenTest {
 protected:
  void SetUp() override {
    gvn_test::WriteFootballDat(FixtureTeams());
    gvn_test::WriteTeamStat(FixtureTeams(), {.widths = {{kNarrowStatistic, 3}},
                                             .value = [](int code, int k) { return std::to_string(code * 10 + k); }});
    season::CreateSeasonTable(season::kScheduleFile, season::kScheduleFields);
  }
};

}  // namespace entry_test
