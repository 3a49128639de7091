#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "platform/gfx.h"
#include "platform/headless.h"
#include "platform/machine.h"
#include "platform/program_end.h"
#include "platform/run_program.h"
#include "shell/main_program.h"
#include "season/codes.h"
#include "season/records.h"
#include "season/tables.h"
#include "season/users.h"
#include "storage/dbf_table.h"
#include "storage/file_layer.h"
#include "tests/support/files.h"
#include "tests/support/headless_script.h"
#include "tests/support/screen_pixels.h"
#include "tests/support/season_directory.h"
#include "tests/support/season_layout.h"
#include "ui/toolkit.h"

namespace {

namespace fs = std::filesystem;
using fs::exists;
using gvn_test::ReadFile;
using gvn_test::WriteFile;

// The message box frame: viewport (194, 184), screen 17 lower; its picture's lower left corner
// at viewport (196, 244), so picture point (px, py) of a 40-row picture is at screen
// (196 + px, 244 - 39 + py + 17).
constexpr int kBoxTitleBarScreenY = 184 + 17 + 10;
int PictureScreenX(int px) { return 196 + px; }
int PictureScreenY(int py) { return 244 - 39 + py + 17; }

class StartUpTest : public gvn_test::SeasonDirectory {
 protected:
  // Options of a headless machine whose date is the given day.
  static platform::HeadlessMachine::Options OnDay(platform::DateRec day) {
    platform::HeadlessMachine::Options options;
    options.today = day;
    return options;
  }
};

TEST_F(StartUpTest, FirstStartCreatesTheSeasonFilesAndASecondStartTouchesNone) {
  CopyShippedFiles();
  const platform::DateRec first_day{1, 9, 1996};
  {
    platform::HeadlessScope scope(OnDay(first_day));
    shell::StartUp();
  }
  EXPECT_EQ(ReadFile("schedule.dbf"), layout::EmptyTable(layout::kSchedule, first_day));
  EXPECT_EQ(ReadFile("comp_pks.dbf"), layout::EmptyTable(layout::kPicks, first_day));
  EXPECT_EQ(ReadFile("user"), "This line must be here\r\n");
  storage::DbfTable schedule = storage::Open("schedule.dbf");
  EXPECT_EQ(schedule.FieldCount(), 25);
  EXPECT_EQ(schedule.RecordCount(), 0);
  schedule.Close();

  // A later day: anything rewritten would carry the new date.
  const std::string schedule_bytes = ReadFile("schedule.dbf");
  const std::string comp_bytes = ReadFile("comp_pks.dbf");
  const platform::DateRec later_day{6, 10, 1996};
  {
    platform::HeadlessScope scope(OnDay(later_day));
    shell::StartUp();
  }
  EXPECT_EQ(ReadFile("schedule.dbf"), schedule_bytes);
  EXPECT_EQ(ReadFile("comp_pks.dbf"), comp_bytes);
  EXPECT_EQ(ReadFile("user"), "This line must be here\r\n");
}

// What a killed run left beside the season's files (their NAME.new, a new member's table being
// made) goes at the next start; a link of such a name and any other file stay.
TEST_F(StartUpTest, LeftoversOfAKilledRunGoAndNothingElse) {
  CopyShippedFiles();
  const std::vector<std::string> leftovers = {"schedule.dbf.new", "user.new", "teamstat.dbf.new",
                                              "abcdefgh.dbf.new", "QRSTUVWX.DBF.NEW"};
  for (const std::string& name : leftovers) WriteFile(name, "half written");
  const std::vector<std::string> kept = {"notes.new", "abcdefgz.dbf.new", "abc.dbf.new", "victim"};
  for (const std::string& name : kept) WriteFile(name, "someone else's");
  ASSERT_TRUE(season::CreateSeasonTable(season::kCompPicksFile, season::kPickFields));
  fs::create_symlink("victim", "comp_pks.dbf.new");
  {
    platform::HeadlessScope scope;
    shell::StartUp();
  }
  for (const std::string& name : leftovers) EXPECT_FALSE(exists(name)) << name;
  for (const std::string& name : kept) EXPECT_EQ(ReadFile(name), "someone else's") << name;
  EXPECT_TRUE(fs::is_symlink("comp_pks.dbf.new"));
  EXPECT_TRUE(exists("comp_pks.dbf"));
}

TEST_F(StartUpTest, ExistingFilesUnderOtherCasesAreKept) {
  CopyShippedFiles();
  WriteFile("USER", "This line must be here\r\nABCDEFGHJOHN SMITH\r\n");
  {
    platform::HeadlessScope scope;
    shell::StartUp();
  }
  EXPECT_FALSE(exists(dir_ / "user"));
  EXPECT_EQ(ReadFile("USER"), "This line must be here\r\nABCDEFGHJOHN SMITH\r\n");
}

TEST_F(StartUpTest, AnEmptySeasonTableLeftByAFullDiskIsMadeAgain) {
  CopyShippedFiles();
  WriteFile("schedule.dbf", "");
  const platform::DateRec day{1, 9, 1996};
  {
    platform::HeadlessScope scope(OnDay(day));
    shell::StartUp();
  }
  EXPECT_EQ(ReadFile("schedule.dbf"), layout::EmptyTable(layout::kSchedule, day));
  EXPECT_FALSE(exists(dir_ / "schedule.dbf.new"));
}

TEST_F(StartUpTest, EachMissingShippedFileGivesItsBoxNamesItOnStandardErrorAndEndsWithStatusOne) {
  for (const char* missing : {"teamstat.dbf", "football.dat", "main.001"}) {
    SCOPED_TRACE(missing);
    // A fresh directory for each case.
    Empty();
    CopyShippedFiles();
    fs::remove(dir_ / missing);

    platform::HeadlessScope scope;
    scope.machine().QueueKey(13);
    bool ended = false;
    testing::internal::CaptureStderr();
    try {
      shell::StartUp();
    } catch (const platform::ProgramEnd& end) {
      ended = true;
      EXPECT_EQ(end.status, 1);
    }
    EXPECT_TRUE(ended);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "gvn_135: cannot start: " + std::string(missing) + " is missing from " + fs::current_path().string() + "\n");
    EXPECT_EQ(gfx::ScreenPixel(300, kBoxTitleBarScreenY), gfx::BLUE);
    // The page of "nofile.001" beside the message, in the standard palette.
    EXPECT_EQ(gfx::ScreenPixel(PictureScreenX(9), PictureScreenY(34)), gfx::WHITE);
    EXPECT_EQ(scope.machine().PendingEvents(), 0u);  // the box waited for its key
    // Nothing is created before the checks pass.
    EXPECT_FALSE(exists(dir_ / "schedule.dbf"));
    EXPECT_FALSE(exists(dir_ / "user"));
  }
}

// A table that will not open, found at start-up or by a screen: the error box names the table
// and the table engine's code and waits for a key, the code line stays on standard output, the
// same words go to standard error, and the program ends with status 1.
TEST_F(StartUpTest, ATableThatWillNotOpenIsNamedInTheErrorBoxAndEndsWithStatusOne) {
  CopyShippedFiles();
  // The opens of a start-up that finds the season tables there, so that a screen's first open
  // can be made to fail.
  int start_up_opens = 0;
  {
    platform::HeadlessScope first_start;
    shell::StartUp();
  }
  {
    storage::FaultyFileLayer counting(storage::SystemFiles());
    storage::SetFileLayer(&counting);
    platform::HeadlessScope scope;
    shell::StartUp();
    storage::SetFileLayer(nullptr);
    start_up_opens = counting.calls(storage::FaultyFileLayer::Op::Open);
  }
  const std::string intact_schedule = ReadFile("schedule.dbf");
  struct Case {
    const char* what;
    std::string schedule;  // the bytes of schedule.dbf
    int failing_open;      // the open that fails, 0 for none
    const char* script;    // after the start-up
    const char* report;
  } cases[] = {
      {"a damaged schedule at start-up", "short", 0, "",
       "The table schedule.dbf cannot be opened: error code 1, its header is damaged."},
      {"a table that stops opening before a screen", intact_schedule, start_up_opens + 1,
       "move 10 5\nclick 30 40\nclick 320 91\n",  // ENTER, SCHEDULE, week 1
       "The table schedule.dbf cannot be opened: error code 3, the file is missing."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WriteFile("schedule.dbf", c.schedule);
    storage::FaultyFileLayer layer(storage::SystemFiles());
    storage::SetFileLayer(&layer);
    std::string waiting_out, waiting_err;
    {
      if (c.failing_open > 0) layer.FailAt(storage::FaultyFileLayer::Op::Open, c.failing_open, true);
      platform::HeadlessScope scope;
      scope.machine().QueueScript(c.script);
      testing::internal::CaptureStdout();
      testing::internal::CaptureStderr();
      EXPECT_TRUE(gvn_test::StillWaits(shell::RunMainProgram));
      waiting_out = testing::internal::GetCapturedStdout();
      waiting_err = testing::internal::GetCapturedStderr();
      EXPECT_EQ(gfx::ScreenPixel(300, kBoxTitleBarScreenY), gfx::BLUE);  // the box waits
    }
    EXPECT_EQ(waiting_err, std::string("gvn_135: ") + c.report + "\n");

    if (c.failing_open > 0) layer.FailAt(storage::FaultyFileLayer::Op::Open, c.failing_open, true);
    platform::HeadlessMachine machine;
    machine.QueueScript(std::string(c.script) + "key enter\n");
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    EXPECT_EQ(platform::RunProgram(machine, shell::RunMainProgram), shell::kDamagedTableStatus);
    const std::string out = testing::internal::GetCapturedStdout();
    const std::string err = testing::internal::GetCapturedStderr();
    storage::SetFileLayer(nullptr);
    EXPECT_EQ(out, std::string(c.report).substr(std::string(c.report).find("code ") + 5, 1) + "\n");
    EXPECT_EQ(out, waiting_out);
    EXPECT_EQ(err, waiting_err);
    EXPECT_EQ(machine.PendingEvents(), 0u);
  }
}

TEST_F(StartUpTest, WithoutAMouseTheMouseBoxEndsTheProgramWithStatusZero) {
  CopyShippedFiles();
  platform::HeadlessMachine::Options options;
  options.mouse_present = false;
  platform::HeadlessMachine machine(options);
  machine.QueueKey(13);
  EXPECT_EQ(platform::RunProgram(machine, shell::RunMainProgram), 0);
  EXPECT_EQ(machine.PendingEvents(), 0u);
  EXPECT_FALSE(exists(dir_ / "schedule.dbf"));
}

TEST_F(StartUpTest, MouseBoxShowsTheMousePicture) {
  CopyShippedFiles();
  platform::HeadlessMachine::Options options;
  options.mouse_present = false;
  platform::HeadlessScope scope(options);
  scope.machine().QueueKey(13);
  EXPECT_THROW(shell::StartUp(), platform::ProgramEnd);
  EXPECT_EQ(gfx::ScreenPixel(300, kBoxTitleBarScreenY), gfx::BLUE);
  EXPECT_EQ(gfx::ScreenPixel(PictureScreenX(20), PictureScreenY(30)), gfx::WHITE);
}

// The viewport as drawn, one colour index a pixel.
std::vector<int> ViewportPixels() { return gvn_test::Capture(0, 17, 639, 479, gvn_test::Origin::Screen); }

// Each failed check's box, drawn with its exact title, text and picture: the screen StartUp
// leaves must be the one a message box with these words draws.
TEST_F(StartUpTest, EachFailedCheckShowsItsExactWords) {
  struct Case {
    const char* missing;  // nullptr: no mouse driver
    const char* title;
    const char* message;
    const char* picture;
  } cases[] = {
      {nullptr, "warning",
       "Unable to locate a mouse driver!!! Aborting program. Press ENTER to continue.", "mouse.001"},
      {"teamstat.dbf", "error",
       "Cannot locate the \"Teamstat.dbf\" file! This file must be in the current directory. "
       "Aborting program. Press ENTER to continue.",
       "nofile.001"},
      {"football.dat", "error",
       "Cannot locate the \"Football.dat\" file! This file must be in the current directory. "
       "Aborting program. Press ENTER to continue.",
       "nofile.001"},
      {"main.001", "error",
       "Cannot locate the \"Main.001\" file! This file must be in the current directory. "
       "Aborting program. Press ENTER to continue.",
       "nofile.001"},
  };
  CopyShippedFiles();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    if (c.missing != nullptr) fs::rename(dir_ / c.missing, dir_ / "aside");
    std::vector<int> shown;
    {
      platform::HeadlessMachine::Options options;
      options.mouse_present = c.missing != nullptr;
      platform::HeadlessScope scope(options);
      scope.machine().QueueKey(13);
      EXPECT_THROW(shell::StartUp(), platform::ProgramEnd);
      shown = ViewportPixels();
    }
    std::vector<int> expected;
    {
      platform::HeadlessScope scope;
      ui::StartGraphics();
      gfx::setviewport(0, 17, 639, 479, 1);
      scope.machine().QueueKey(13);
      ui::MessageBox(c.title, c.message, c.picture);
      expected = ViewportPixels();
    }
    EXPECT_TRUE(shown == expected);
    if (c.missing != nullptr) fs::rename(dir_ / "aside", dir_ / c.missing);
  }
}

TEST_F(StartUpTest, ASeasonTableThatCannotBeWrittenLeavesNothingAndSaysSo) {
  CopyShippedFiles();
  // The disk fills at the first descriptor written after the new file's first 65 bytes.
  storage::FaultyFileLayer full_disk(storage::SystemFiles());
  full_disk.FailAt(storage::FaultyFileLayer::Op::Write, 2, true);
  storage::SetFileLayer(&full_disk);
  std::vector<int> shown;
  {
    platform::HeadlessScope scope;
    scope.machine().QueueKey(13);
    testing::internal::CaptureStderr();
    try {
      shell::StartUp();
      ADD_FAILURE() << "the start went on";
    } catch (const platform::ProgramEnd& end) {
      EXPECT_EQ(end.status, 1);
    }
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "gvn_135: cannot start: schedule.dbf cannot be made in " + fs::current_path().string() +
                  " (the disk may be full or the folder read-only)\n");
    shown = ViewportPixels();
  }
  storage::SetFileLayer(nullptr);
  EXPECT_GT(full_disk.fired(storage::FaultyFileLayer::Op::Write), 0);
  EXPECT_FALSE(exists(dir_ / "schedule.dbf"));
  EXPECT_FALSE(exists(dir_ / "schedule.dbf.new"));
  std::vector<int> expected;
  {
    platform::HeadlessScope scope;
    ui::StartGraphics();
    gfx::setviewport(0, 17, 639, 479, 1);
    scope.machine().QueueKey(13);
    ui::MessageBox("error",
                   "Cannot create the \"Schedule.dbf\" file! The disk may be full or the "
                   "folder read-only. Aborting program. Press ENTER to continue.",
                   "nofile.001");
    expected = ViewportPixels();
  }
  EXPECT_TRUE(shown == expected);

  // Once there is room again, the next start makes the table.
  {
    platform::HeadlessScope scope;
    shell::StartUp();
  }
  storage::DbfTable schedule = storage::Open("schedule.dbf");
  EXPECT_EQ(schedule.FieldCount(), 25);
  schedule.Close();
}

TEST_F(StartUpTest, TheOpeningPictureAndTheMenuBarAreShown) {
  CopyShippedFiles();
  platform::HeadlessScope scope;
  shell::StartUp();
  // The menu bar: grey with black separators at x 50, 100, 150, 200 and 590.
  EXPECT_EQ(gfx::ScreenPixel(300, 8), gfx::LIGHTGRAY);
  for (int x : {50, 100, 150, 200, 590}) EXPECT_EQ(gfx::ScreenPixel(x, 8), gfx::BLACK) << x;
  // The title picture brings its own palette and fills the viewport from x 45 to 596.
  int drawn = 0;
  for (int y = 17 + 31; y <= 17 + 430; y += 7) {
    for (int x = 45; x <= 596; x += 7) drawn += gfx::ScreenPixel(x, y) != 0;
  }
  EXPECT_GT(drawn, 3000);
  EXPECT_EQ(gfx::PaletteEntry(gfx::LIGHTGRAY), (gfx::Rgb{53, 53, 53}));
}

// ---------------------------------------------------------------------------------------------
// The menus: each case is a script of moves and clicks and the keyword MainMenu returns.

struct MenuCase {
  const char* what;
  const char* script;
  const char* keyword;
};

// How a case reads in test listings and failure messages: what it shows and what it returns.
void PrintTo(const MenuCase& c, std::ostream* os) { *os << c.keyword << " (" << c.what << ")"; }

const MenuCase kMenuCases[] = {
    {"hover on VIEW opens it; row 2", "move 70 5\nclick 60 40", "comp_picks"},
    {"VIEW row 4 ends at y 80", "move 70 5\nclick 60 81\nclick 60 80", "user_res"},
    {"ENTER row 1 starts at y 18 and x 1", "move 10 5\nclick 30 17\nclick 0 20\nclick 1 18",
     "statistics"},
    {"below ENTER's last row is ignored", "move 10 5\nclick 30 83\nclick 30 82", "scores"},
    {"ENTER row 3", "move 10 5\nclick 75 64", "spreads"},
    {"outside the ENTER column is ignored", "move 10 5\nclick 76 40\nclick 75 40", "schedule"},
    {"POOL clicked while ENTER is open opens at once", "move 10 5\nclick 120 5\nclick 110 20",
     "add_user"},
    {"POOL rows", "move 120 5\nclick 180 40", "del_user"},
    {"POOL row 3", "move 120 5\nclick 101 60", "make_picks"},
    {"a click on ENTER closes POOL", "move 120 5\nclick 20 5", "menu"},
    {"a click on the bar between titles", "move 600 5\nclick 300 5", "menu"},
    {"the cursor must rest on a title", "move 300 300\nmove 300 5\nmove 160 5\nclick 260 32",
     "adjust"},
    {"ADJUST has one row", "move 160 5\nclick 200 33\nclick 200 20", "adjust"},
    {"QUIT PROGRAM", "move 600 5\nclick 549 20\nclick 639 25", "exit"},
    {"EXIT clicked from VIEW opens EXIT", "move 70 5\nclick 620 5\nclick 560 20", "exit"},
};

class MainMenuTest : public gvn_test::SeasonDirectory,
                     public ::testing::WithParamInterface<MenuCase> {};

TEST_P(MainMenuTest, ReturnsTheKeywordOfTheClick) {
  CopyShippedFiles();
  platform::HeadlessScope scope;
  shell::StartUp();
  scope.machine().QueueScript(GetParam().script);
  EXPECT_EQ(shell::MainMenu(), GetParam().keyword) << GetParam().what;
  // Only the release of the choosing click may be left.
  EXPECT_LE(scope.machine().PendingEvents(), 1u) << GetParam().what;
  // Every choice leaves the viewport clear and the standard palette loaded.
  EXPECT_EQ(gfx::ScreenPixel(100, 17 + 30), gfx::BLACK);
  EXPECT_EQ(gfx::PaletteEntry(gfx::BLUE), (gfx::Rgb{0, 0, 43}));
}

INSTANTIATE_TEST_SUITE_P(Moves, MainMenuTest, ::testing::ValuesIn(kMenuCases),
                         [](const ::testing::TestParamInfo<MenuCase>& param_info) {
                           return std::to_string(param_info.index) + "_" + param_info.param.keyword;
                         });

TEST_F(StartUpTest, HoverOpensViewWithoutAClick) {
  CopyShippedFiles();
  platform::HeadlessScope scope;
  shell::StartUp();
  scope.machine().QueueMove(70, 5);
  EXPECT_TRUE(gvn_test::StillWaits([] { shell::MainMenu(); }));
  // VIEW's drop-down: grey from x 50 to 175 and viewport y 0 to 64, separators at y 16, 32, ...
  EXPECT_EQ(gfx::ScreenPixel(170, 17 + 10), gfx::LIGHTGRAY);
  EXPECT_EQ(gfx::ScreenPixel(170, 17 + 16), gfx::BLACK);
  EXPECT_EQ(gfx::ScreenPixel(176, 17 + 10), gfx::BLACK);
  EXPECT_EQ(gfx::ScreenPixel(170, 17 + 65), gfx::BLACK);
  // The opening picture is gone and the standard palette is back.
  EXPECT_EQ(gfx::ScreenPixel(400, 17 + 200), gfx::BLACK);
  EXPECT_EQ(gfx::PaletteEntry(gfx::GREEN), (gfx::Rgb{0, 43, 0}));
}

TEST_F(StartUpTest, QuitProgramEndsWithStatusZeroAfterARoundTrip) {
  CopyShippedFiles();
  platform::HeadlessMachine machine;
  // A bar click that closes ENTER, then QUIT PROGRAM.
  machine.QueueScript("move 10 5\nclick 300 5\nmove 600 5\nclick 560 25\n");
  EXPECT_EQ(platform::RunProgram(machine, shell::RunMainProgram), 0);
  EXPECT_LE(machine.PendingEvents(), 1u);
}

TEST_F(StartUpTest, UnknownKeywordsDoNothing) {
  platform::HeadlessScope scope;
  shell::RunMenuKeyword("menu");
  shell::RunMenuKeyword("exit");
  shell::RunMenuKeyword("no such keyword");
  shell::RunMenuKeyword("");
  EXPECT_EQ(scope.machine().PendingEvents(), 0u);
}

// ---------------------------------------------------------------------------------------------
// "restore": stats_flag "F" in records 1 to 30 and no other byte changed but the header's date.

TEST_F(StartUpTest, RestoreMarksEveryTeamDueAndChangesNothingElse) {
  CopyShippedFiles();
  {
    storage::DbfTable table = storage::Open("teamstat.dbf");
    for (int record : {1, 7, 30}) {
      table.GoToRecord(record);
      table.SetFieldByName("stats_flag", "T");
      table.SetFieldByName("pass___yds", std::to_string(1000 + record));
    }
    table.Close();
  }
  const std::string before = ReadFile("teamstat.dbf");
  const platform::DateRec day{2, 1, 1997};
  {
    platform::HeadlessScope scope(OnDay(day));
    season::RestoreStatisticsFlags();
  }
  const std::string after = ReadFile("teamstat.dbf");
  ASSERT_EQ(after.size(), before.size());

  storage::DbfTable table = storage::Open("teamstat.dbf");
  const int header_length = static_cast<uint8_t>(before[8]) | (static_cast<uint8_t>(before[9]) << 8);
  const int record_length = table.RecordLength();
  int flag_offset = 1;
  for (int field = 1; field < table.FieldIndex("stats_flag"); ++field) flag_offset += table.FieldLength(field);
  for (int record = 1; record <= 30; ++record) {
    EXPECT_EQ(table.GetFieldOfRecordByName(record, "stats_flag"), "F") << record;
  }
  EXPECT_EQ(table.GetFieldOfRecordByName(7, "pass___yds"), "  1007");
  table.Close();

  std::string expected = before;
  expected[1] = static_cast<char>(day.Year - 1900);
  expected[2] = static_cast<char>(day.Month);
  expected[3] = static_cast<char>(day.Day);
  for (int record = 0; record < 30; ++record) {
    expected[static_cast<size_t>(header_length + record * record_length + flag_offset)] = 'F';
  }
  EXPECT_EQ(after, expected);
}

TEST_F(StartUpTest, RestoreOnAShortTableTouchesOnlyItsRecords) {
  season::CreateSeasonTable("teamstat.dbf", std::vector<season::FieldSpec>{
                                                {"team__name", 'C', 21, 0}, {"stats_flag", 'C', 1, 0}});
  {
    storage::DbfTable table = storage::Open("teamstat.dbf");
    for (int i = 0; i < 2; ++i) {
      table.BlankBuffer();
      table.SetFieldByName("team__name", "Team " + std::to_string(i));
      table.SetFieldByName("stats_flag", "T");
      table.AppendRecord();
    }
    table.Close();
  }
  const size_t size = ReadFile("teamstat.dbf").size();
  {
    platform::HeadlessScope scope;
    season::RestoreStatisticsFlags();
  }
  EXPECT_EQ(ReadFile("teamstat.dbf").size(), size);
  storage::DbfTable table = storage::Open("teamstat.dbf");
  EXPECT_EQ(table.RecordCount(), 2);
  EXPECT_EQ(table.GetFieldOfRecordByName(1, "stats_flag"), "F");
  EXPECT_EQ(table.GetFieldOfRecordByName(2, "stats_flag"), "F");
  EXPECT_EQ(table.GetFieldOfRecordByName(2, "team__name"), "Team 1               ");
  table.Close();
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// The loops of the main loop.

std::vector<std::string> weeks_run;
void RecordWeek(const std::string& week) { weeks_run.push_back(week); }

TEST_F(StartUpTest, AWeekLoopRunsTheScreenForEachWeekUntilExit) {
  platform::HeadlessScope scope;
  ui::StartGraphics();
  weeks_run.clear();
  // Week 5, PreSeason 3, a click on no button, then EXIT.
  scope.machine().QueueScript("click 300 170\nclick 100 130\nclick 620 300\nclick 100 380\n");
  shell::ForEachChosenWeek(RecordWeek);
  EXPECT_EQ(weeks_run, (std::vector<std::string>{"05", "P3"}));
  EXPECT_LE(scope.machine().PendingEvents(), 1u);
}

TEST(UserChoice, OnlyAWeekAndAFileKeyTableAreTaken) {
  struct Case {
    const char* choice;
    season::UserChoice result;
    const char* week;
    const char* table;
  } cases[] = {
      {"exit", season::UserChoice::Cancelled, "ex", "it"},
      {"05ABCDEFGH.dbf", season::UserChoice::Chosen, "05", "ABCDEFGH.dbf"},
      {"P3QWERTYUI.dbf", season::UserChoice::Chosen, "P3", "QWERTYUI.dbf"},
      {"05../../etc.dbf", season::UserChoice::Damaged, "05", "../../etc.dbf"},
      {"05abcdefgh.dbf", season::UserChoice::Damaged, "05", "abcdefgh.dbf"},
      {"05ABCDEFGZ.dbf", season::UserChoice::Damaged, "05", "ABCDEFGZ.dbf"},
      {"05ABCDEFGH.dbf.x", season::UserChoice::Damaged, "05", "ABCDEFGH.dbf.x"},
      {"5ABCDEFGH.dbf", season::UserChoice::Damaged, "5A", "BCDEFGH.dbf"},
      {"31ABCDEFGH.dbf", season::UserChoice::Damaged, "31", "ABCDEFGH.dbf"},
      {"", season::UserChoice::Damaged, "", ""},
      {"05", season::UserChoice::Damaged, "05", ""},  // a week without a table
  };
  for (const Case& c : cases) {
    std::string week, table;
    EXPECT_EQ(season::ParseUserAndWeek(c.choice, week, table), c.result) << c.choice;
    EXPECT_EQ(week, c.week) << c.choice;
    EXPECT_EQ(table, c.table) << c.choice;
  }
}
