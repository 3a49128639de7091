// What the data-entry screen tests share: a headless screen set up as gvn_135 sets it up, a
// scratch season directory of the test's own, the season files made with the season module and
// the table engine, and small readers of what the screens stored.
#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "entry/screen_common.h"
#include "platform/gfx.h"
#include "platform/headless.h"
#include "season/codes.h"
#include "season/tables.h"
#include "storage/dbf_table.h"
#include "tests/support/program_screen.h"
#include "tests/support/test_directory.h"
#include "ui/toolkit.h"

namespace entry_test {

namespace fs = std::filesystem;
using Record = std::map<std::string, std::string>;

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

inline void WriteFootballDat() {
  std::ofstream out("football.dat", std::ios::binary);
  out << "Gridvane season file\r\n";
  for (int i = 0; i < season::kStatisticCount; ++i)
    out << "Statistic " << i + 1 << " label:\r\n";
  for (const std::string& team : FixtureTeams()) out << team << "\r\n";
}

// The statistics fields of the fixture teamstat.dbf: numeric, 5 wide, except the one named
// narrow, 3 wide, to show what happens to a longer typed value.
inline constexpr const char* kNarrowStatistic = "pass___yds";

inline void WriteTeamStat() {
  std::vector<season::FieldSpec> fields{{"Team__Name", 'C', 21, 0}};
  for (const char* name : season::kStatisticFields)
    fields.push_back({name, 'N', static_cast<uint8_t>(std::string(name) == kNarrowStatistic ? 3 : 5), 0});
  fields.push_back({"Stats_Flag", 'C', 1, 0});
  season::CreateSeasonTable(season::kTeamStatFile, fields);
  DbfTable table = Open(season::kTeamStatFile);
  for (int code = 1; code <= season::kTeamCount; ++code) {
    table.BlankBuffer();
    table.SetFieldByName("team__name", FixtureTeams()[code - 1]);
    for (int k = 0; k < season::kStatisticCount; ++k)
      table.SetFieldByName(season::kStatisticFields[k], std::to_string(code * 10 + k));
    table.SetFieldByName("stats_flag", "F");
    table.AppendRecord();
  }
  table.Close();
}

// A click as a person makes it: the cursor comes to the point with the buttons up, then the left
// button goes down and up there.
inline void Click(platform::HeadlessMachine& machine, int x, int y) {
  machine.QueueMove(x, y);
  machine.QueueClick(x, y);
}

// A screen point inside team code n's button on the team screens.
inline std::pair<int, int> TeamPoint(int code) {
  const entry::TeamColumn& column = entry::ColumnOfTeam(code);
  return {column.button_x2 - 3, entry::TeamRowBottom(entry::RowOfTeam(code)) + ui::kViewportTop - 2};
}

inline void ClickTeam(platform::HeadlessMachine& machine, int code) {
  auto [x, y] = TeamPoint(code);
  Click(machine, x, y);
}

// True when team n's button is drawn (grey), false when its place is black.
inline bool Offered(int code) {
  auto [x, y] = TeamPoint(code);
  return gfx::ScreenPixel(x, y) == gfx::LIGHTGRAY;
}

inline std::vector<Record> ReadRecords(const std::string& file) {
  std::vector<Record> records;
  DbfTable table = Open(file);
  for (int32_t n = 1; n <= table.RecordCount(); ++n) {
    table.GoToRecord(n);
    Record record;
    for (int f = 1; f <= table.FieldCount(); ++f) record[table.FieldName(f)] = table.GetField(f);
    records.push_back(record);
  }
  table.Close();
  return records;
}

inline std::string FileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A schedule record as the schedule screen writes it, with the given scores and spread fields.
struct Game {
  std::string week;
  int home, visitor;
  int favorite = 0;  // 0: the home team
  std::string spread = "00.0", total = "00.0", home_score = "00", visitor_score = "00";
};

inline void AppendGames(const std::vector<Game>& games) {
  DbfTable table = Open(season::kScheduleFile);
  for (const Game& game : games) {
    table.BlankBuffer();
    for (const season::FieldSpec& field : season::kScheduleFields) table.SetFieldByName(field.name, "00");
    table.SetFieldByName("week", game.week);
    table.SetFieldByName("home", season::TwoDigitCode(game.home));
    table.SetFieldByName("visitor", season::TwoDigitCode(game.visitor));
    table.SetFieldByName("favorite", season::TwoDigitCode(game.favorite ? game.favorite : game.home));
    table.SetFieldByName("spread", game.spread);
    table.SetFieldByName("ov_un", game.total);
    table.SetFieldByName("hmsc", game.home_score);
    table.SetFieldByName("vssc", game.visitor_score);
    table.AppendRecord();
  }
  table.Close();
}

// A season directory of the test's own (test cases of one program may run at the same time)
// holding football.dat, teamstat.dbf and an empty schedule.dbf, with the screen set up as the
// main program sets it up.
class EntryScreenTest : public gvn_test::TestDirectory {
 protected:
  void SetUp() override {
    gvn_test::TestDirectory::SetUp();
    WriteFootballDat();
    WriteTeamStat();
    season::CreateSeasonTable(season::kScheduleFile, season::kScheduleFields);

    gvn_test::SetUpProgramScreen();
  }
  platform::HeadlessMachine& machine() { return scope_.machine(); }

  // Runs a screen on the queued script. True when the screen returned by itself; false when it
  // was still waiting for input as the script ran out.
  static bool RunsToEnd(const std::function<void()>& screen) {
    try {
      screen();
    } catch (const platform::ScriptExhausted&) {
      return false;
    }
    return true;
  }

  // The colour at a point given in screen coordinates, as a mouse click would name it.
  static int ScreenColour(int x, int y) { return gfx::ScreenPixel(x, y); }

  platform::HeadlessScope scope_;
};

}  // namespace entry_test
