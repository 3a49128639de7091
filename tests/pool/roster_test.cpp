// The roster screens: adding, replacing and deleting users, the number entry, choosing a user and
// a week, and user lines that have been tampered with.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/files.h"
#include "platform/gfx.h"
#include "platform/program_end.h"
#include "pool/make_picks.h"
#include "pool/roster.h"
#include "tests/pool/pool_test_support.h"
#include "tests/support/screen_pixels.h"

namespace {

using pool_test::DirectoryFiles;
using gvn_test::ReadFile;
using gvn_test::ReadRecords;
using gvn_test::StillWaits;
namespace fs = std::filesystem;

constexpr const char* kFirstLine = "This line must be here";

// The file key of user i (from 0) of a made-up roster.
std::string KeyOf(int i) { return std::string("AAAAAA") + char('A' + i / 25) + char('A' + i % 25); }

class RosterTest : public pool_test::PoolScreenTest {
 protected:
  // A roster of the given names with tables of their own; the first is user 1.
  void MakeRoster(const std::vector<std::string>& names) {
    std::vector<gvn_test::User> users;
    for (size_t i = 0; i < names.size(); ++i) {
      users.push_back({KeyOf(static_cast<int>(i)), names[i]});
      ASSERT_TRUE(season::CreatePickTable(KeyOf(static_cast<int>(i))));
    }
    gvn_test::WriteUserList(users);
  }
  void AddUserNamed(const std::string& typed) {
    Answer(typed);
    ASSERT_FALSE(StillWaits(pool::AddUser));
  }
  void ClickYes() { Click(250, 230); }
  void ClickNo() { Click(390, 230); }
  // A key for the message box that the screen shows.
  void PressEnter() { machine().QueueKey(13); }
  // ChooseUserAndWeek run to its end on the queued script.
  std::string Choose() {
    std::string choice;
    EXPECT_FALSE(StillWaits([&] { choice = pool::ChooseUserAndWeek(); }));
    return choice;
  }
};

// True when the pick table of the key is there and holds the pick fields and no record.
void ExpectEmptyPickTable(const std::string& key) {
  ASSERT_TRUE(season::PickTableExists(key)) << key;
  storage::DbfTable table = storage::Open(season::PickTableName(key));
  ASSERT_EQ(table.FieldCount(), season::kPickFields.size());
  for (int f = 1; f <= table.FieldCount(); ++f) {
    const season::FieldSpec& spec = season::kPickFields[static_cast<size_t>(f - 1)];
    EXPECT_EQ(table.FieldName(f), storage::UpperCase(spec.name));
    EXPECT_EQ(table.FieldType(f), 'C');
    EXPECT_EQ(table.FieldLength(f), spec.length);
    EXPECT_EQ(table.FieldDecimals(f), 0);
  }
  EXPECT_EQ(table.RecordCount(), 0);
  table.Close();
}

// ---------------------------------------------------------------------------------------------
// AddUser.

TEST_F(RosterTest, ANameInSmallLettersIsStoredInCapitalsAfterItsKeyWithAnEmptyTable) {
  AddUserNamed("john smith");
  const std::vector<season::User> users = season::ReadUsers();
  ASSERT_EQ(users.size(), 1u);
  EXPECT_TRUE(season::IsFileKey(users[0].file_key)) << users[0].file_key;
  EXPECT_EQ(users[0].name, "JOHN SMITH");
  EXPECT_EQ(ReadFile(season::kUserFile),
            std::string(kFirstLine) + "\r\n" + users[0].file_key + "JOHN SMITH\r\n");
  ExpectEmptyPickTable(users[0].file_key);
}

TEST_F(RosterTest, TheSameNameAgainShowsTheWarningAndNoChangesNothing) {
  AddUserNamed("john smith");
  AddUserNamed("mary jones");
  const auto before = DirectoryFiles(dir_);

  Answer("John SMITH");
  EXPECT_TRUE(StillWaits(pool::AddUser));
  // The WARNING title bar in blue, the question below it in dark grey, YES and NO in grey.
  EXPECT_EQ(gfx::ScreenPixel(470, 100 + 17 + 20), gfx::BLUE);
  EXPECT_EQ(gfx::ScreenPixel(470, 200 + 17 + 40), gfx::DARKGRAY);
  EXPECT_EQ(gfx::ScreenPixel(275, 200 + 17 + 18), gfx::LIGHTGRAY);
  EXPECT_EQ(gfx::ScreenPixel(415, 200 + 17 + 18), gfx::LIGHTGRAY);
  EXPECT_EQ(DirectoryFiles(dir_), before);

  Answer("John SMITH");
  Click(320, 230);  // between the two answers: nothing
  ClickNo();
  EXPECT_FALSE(StillWaits(pool::AddUser));
  EXPECT_EQ(DirectoryFiles(dir_), before);
}

TEST_F(RosterTest, YesReplacesTheLineAndTheTableWithANewKeyAtTheEnd) {
  AddUserNamed("john smith");
  AddUserNamed("mary jones");
  const std::vector<season::User> before = season::ReadUsers();
  const std::string old_key = before[0].file_key;
  season::Pick pick;
  pick.week = "05";
  season::AppendPicks(season::PickTableName(old_key), std::vector<season::Pick>{pick});

  Answer("JoHn SmItH");
  ClickYes();
  EXPECT_FALSE(StillWaits(pool::AddUser));

  const std::vector<season::User> after = season::ReadUsers();
  ASSERT_EQ(after.size(), 2u);
  EXPECT_EQ(after[0], before[1]);
  EXPECT_EQ(after[1].name, "JOHN SMITH");
  EXPECT_NE(after[1].file_key, old_key);
  EXPECT_NE(after[1].file_key, before[1].file_key);
  EXPECT_FALSE(season::PickTableExists(old_key));
  ExpectEmptyPickTable(after[1].file_key);
  ExpectEmptyPickTable(before[1].file_key);
}

TEST_F(RosterTest, EachNewKeyDiffersFromTheKeysAndTablesThereAlready) {
  // The headless clock gives every AddUser the same seed, so each draws the same keys first.
  AddUserNamed("first");
  const std::string first_key = season::ReadUsers()[0].file_key;
  AddUserNamed("second");
  // A table left behind by a user whose line was removed by hand is not created over either.
  gvn_test::WriteUserList({});
  AddUserNamed("third");
  const std::vector<season::User> users = season::ReadUsers();
  ASSERT_EQ(users.size(), 1u);
  EXPECT_NE(users[0].file_key, first_key);
  EXPECT_TRUE(season::PickTableExists(first_key));
  std::set<std::string> tables;
  for (const auto& [name, bytes] : DirectoryFiles(dir_))
    if (name.ends_with(".dbf") && name != "schedule.dbf" && name != "teamstat.dbf") tables.insert(name);
  EXPECT_EQ(tables.size(), 3u);
}

TEST_F(RosterTest, TwentyNineUsersMakeTheNextAddShowTheFullMessage) {
  MakeRoster(std::vector<std::string>(29, "SOME ONE"));
  const auto before = DirectoryFiles(dir_);
  Answer("new person");
  EXPECT_TRUE(StillWaits(pool::AddUser));
  EXPECT_EQ(gfx::ScreenPixel(300, 184 + 17 + 10), gfx::BLUE);  // the message box's title bar

  Answer("some one");  // even a name already there gets the full message, before any question
  PressEnter();
  EXPECT_FALSE(StillWaits(pool::AddUser));
  EXPECT_EQ(machine().PendingEvents(), 0u);
  EXPECT_EQ(DirectoryFiles(dir_), before);
}

TEST_F(RosterTest, AUserWhoseTableOrLineCannotBeWrittenIsNotAdded) {
  // The headless seed is the same for every AddUser: learn the first key it draws.
  AddUserNamed("scratch");
  const std::string key = season::ReadUsers()[0].file_key;
  ASSERT_TRUE(season::RemovePickTable(key));
  gvn_test::WriteUserList({});

  // A folder in the way of the table's making: it cannot be made, the list stays as it was.
  std::string lower = season::PickTableName(key);
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  const fs::path in_the_way = fs::path(lower + ".new") / "something";
  fs::create_directories(in_the_way);
  const auto before = DirectoryFiles(dir_);
  Answer("ann one");
  PressEnter();  // the message box
  EXPECT_FALSE(StillWaits(pool::AddUser));
  EXPECT_EQ(machine().PendingEvents(), 0u);
  EXPECT_EQ(DirectoryFiles(dir_), before);
  EXPECT_TRUE(season::ReadUsers().empty());
  fs::remove_all(in_the_way.parent_path());

  // A folder where the list would go: the new table is taken away again.
  fs::remove(season::kUserFile);
  fs::create_directory(season::kUserFile);
  const auto without_list = DirectoryFiles(dir_);
  Answer("ann one");
  PressEnter();
  EXPECT_FALSE(StillWaits(pool::AddUser));
  EXPECT_EQ(machine().PendingEvents(), 0u);
  EXPECT_EQ(DirectoryFiles(dir_), without_list);
}

// ---------------------------------------------------------------------------------------------
// DeleteUser and the number entry.

TEST_F(RosterTest, DeletingUserTwoOfThreeLeavesOneAndThreeAsOneAndTwo) {
  MakeRoster({"ANN ONE", "BOB TWO", "CAT THREE"});
  Answer("2");
  EXPECT_FALSE(StillWaits(pool::DeleteUser));
  EXPECT_EQ(ReadFile(season::kUserFile), std::string(kFirstLine) + "\r\n" + KeyOf(0) + "ANN ONE\r\n" +
                                              KeyOf(2) + "CAT THREE\r\n");
  EXPECT_TRUE(season::PickTableExists(KeyOf(0)));
  EXPECT_FALSE(season::PickTableExists(KeyOf(1)));
  EXPECT_TRUE(season::PickTableExists(KeyOf(2)));
}

TEST_F(RosterTest, TheUserListShowsNumbersAndNames) {
  MakeRoster({"ANN ONE", "BOB TWO", "CAT THREE"});
  EXPECT_TRUE(StillWaits(pool::DeleteUser));
  // User k at viewport y 14k + 14: its number from x 0 in cyan, its name from x 30 in light cyan.
  auto count = [](int colour, int x1, int x2, int user) {
    return gvn_test::CountColour(x1, 14 * user + 14, x2, 14 * user + 27, colour);
  };
  for (int user = 1; user <= 3; ++user) {
    EXPECT_GT(count(gfx::CYAN, 0, 28, user), 0) << user;
    EXPECT_GT(count(gfx::LIGHTCYAN, 30, 200, user), 0) << user;
  }
  EXPECT_EQ(count(gfx::LIGHTCYAN, 0, 639, 4), 0);
  EXPECT_GT(count(gfx::YELLOW, 0, 300, 0) + count(gfx::YELLOW, 0, 300, -1), 0);  // the prompt
}

TEST_F(RosterTest, RefusedNumbersBeepAndAskAgainUntilZeroCancels) {
  MakeRoster({"ANN ONE", "BOB TWO", "CAT THREE"});
  const auto before = DirectoryFiles(dir_);
  for (const char* refused : {"4", "", "-1", "x"}) Answer(refused);
  machine().QueueText("3");
  EXPECT_TRUE(StillWaits(pool::DeleteUser));
  EXPECT_EQ(RefusalBeeps(), 4);

  // After a refusal the typed text is erased: the entry area is black again.
  Answer("9");
  EXPECT_TRUE(StillWaits(pool::DeleteUser));
  for (int y = 0; y <= 14; ++y)
    for (int x = 320; x <= 639; ++x) ASSERT_EQ(gfx::getpixel(x, y), gfx::BLACK) << x << "," << y;

  Answer("0");
  EXPECT_FALSE(StillWaits(pool::DeleteUser));
  EXPECT_EQ(DirectoryFiles(dir_), before);

  Answer("00");
  Answer("0");
  std::string choice;
  EXPECT_FALSE(StillWaits([&] { choice = pool::ChooseUserAndWeek(); }));
  EXPECT_EQ(choice, "exit");
  EXPECT_EQ(RefusalBeeps(), 6);
  EXPECT_EQ(DirectoryFiles(dir_), before);
}

TEST_F(RosterTest, AUserWhosePickTableIsMissingStillLosesTheLine) {
  MakeRoster({"ANN ONE", "BOB TWO"});
  ASSERT_TRUE(season::RemovePickTable(KeyOf(0)));
  ASSERT_TRUE(season::RemovePickTable(KeyOf(1)));

  Answer("1");
  EXPECT_FALSE(StillWaits(pool::DeleteUser));
  EXPECT_EQ(season::ReadUsers(), (std::vector<season::User>{{KeyOf(1), "BOB TWO"}}));

  Answer("bob two");
  ClickYes();
  EXPECT_FALSE(StillWaits(pool::AddUser));
  const std::vector<season::User> users = season::ReadUsers();
  ASSERT_EQ(users.size(), 1u);
  EXPECT_EQ(users[0].name, "BOB TWO");
  EXPECT_NE(users[0].file_key, KeyOf(1));
  ExpectEmptyPickTable(users[0].file_key);
}

TEST_F(RosterTest, WithoutUsersDeleteAndChooseShowTheMessageAndChangeNothing) {
  const auto before = DirectoryFiles(dir_);
  EXPECT_TRUE(StillWaits(pool::DeleteUser));
  EXPECT_EQ(gfx::ScreenPixel(300, 184 + 17 + 10), gfx::BLUE);
  PressEnter();
  EXPECT_FALSE(StillWaits(pool::DeleteUser));
  PressEnter();
  std::string choice;
  EXPECT_FALSE(StillWaits([&] { choice = pool::ChooseUserAndWeek(); }));
  EXPECT_EQ(choice, "exit");
  EXPECT_EQ(DirectoryFiles(dir_), before);
}

// ---------------------------------------------------------------------------------------------
// ChooseUserAndWeek.

using ChooseUserAndWeekTest = RosterTest;

TEST_F(ChooseUserAndWeekTest, TheFirstVisitCopiesEveryGameOfTheWeekTheLastRecordIncluded) {
  MakeRoster({"ANN ONE", "BOB TWO"});
  gvn_test::AddGames({{"04", 1, 16, {}, "03.5", "41.0"},
                      {"05", 2, 17, 17, "07.0", "44.5"},
                      {"06", 3, 18, {}, "03.5", "41.0"},
                      {"05", 4, 19, 4, "03.5", "41.0"},
                      {"05", 5, 20, 20, "10.0", "38.0"}});

  Answer("2");
  ClickWeek(5);
  const std::string expected = "05" + KeyOf(1) + ".dbf";
  EXPECT_EQ(Choose(), expected);
  const auto records = ReadRecords(season::PickTableName(KeyOf(1)));
  ASSERT_EQ(records.size(), 3u);
  const char* homes[] = {"02", "04", "05"};
  const char* visitors[] = {"17", "19", "20"};
  const char* favourites[] = {"17", "04", "20"};
  const char* spreads[] = {"07.0", "03.5", "10.0"};
  const char* totals[] = {"44.5", "41.0", "38.0"};
  for (size_t i = 0; i < 3; ++i) {
    const gvn_test::Record want{{"week", "05"},        {"home", homes[i]},   {"visitor", visitors[i]},
                                 {"favorite", favourites[i]}, {"spread", spreads[i]}, {"ov_un", totals[i]},
                                 {"pick_ats", "00"},    {"star_ats", "5"},    {"pick_o_u", "00"},
                                 {"star_o_u", "5"}};
    EXPECT_EQ(records[i], want) << i;
  }
  EXPECT_TRUE(ReadRecords(season::PickTableName(KeyOf(0))).empty());

  // The second visit copies nothing, not even a game added to the schedule since.
  gvn_test::AddGames({{"05", 6, 21, {}, "03.5", "41.0"}});
  const std::string table = ReadFile(season::PickTableName(KeyOf(1)));
  Answer("2");
  ClickWeek(5);
  EXPECT_EQ(Choose(), expected);
  EXPECT_EQ(ReadFile(season::PickTableName(KeyOf(1))), table);
}

TEST_F(ChooseUserAndWeekTest, AWeekWithoutGamesGivesTheMessageAndExit) {
  MakeRoster({"ANN ONE"});
  gvn_test::AddGames({{"05", 2, 17, {}, "03.5", "41.0"}});
  const auto before = DirectoryFiles(dir_);
  Answer("1");
  ClickWeek(7);
  EXPECT_TRUE(StillWaits([] { pool::ChooseUserAndWeek(); }));
  EXPECT_EQ(gfx::ScreenPixel(300, 184 + 17 + 10), gfx::BLUE);

  Answer("1");
  ClickWeek(7);
  PressEnter();
  EXPECT_EQ(Choose(), "exit");
  EXPECT_EQ(DirectoryFiles(dir_), before);
}

TEST_F(ChooseUserAndWeekTest, ZeroOrExitInTheWeekSelectorGivesExit) {
  MakeRoster({"ANN ONE"});
  gvn_test::AddGames({{"05", 2, 17, {}, "03.5", "41.0"}});
  const auto before = DirectoryFiles(dir_);
  Answer("0");
  EXPECT_EQ(Choose(), "exit");
  Answer("1");
  Click(120, 380);  // EXIT of the week selector
  EXPECT_EQ(Choose(), "exit");
  EXPECT_EQ(DirectoryFiles(dir_), before);
}

TEST_F(ChooseUserAndWeekTest, AMissingPickTableIsReportedAndNotCreated) {
  MakeRoster({"ANN ONE"});
  gvn_test::AddGames({{"05", 2, 17, {}, "03.5", "41.0"}});
  ASSERT_TRUE(season::RemovePickTable(KeyOf(0)));
  const auto before = DirectoryFiles(dir_);
  Answer("1");
  PressEnter();
  EXPECT_EQ(Choose(), "exit");
  EXPECT_EQ(machine().PendingEvents(), 0u);
  EXPECT_EQ(DirectoryFiles(dir_), before);
}

// Pick tables the screens cannot use: refused with the error box by the user chooser and by the
// pick screen, and never written (before, picks were dropped, or each visit added the week again).
TEST_F(ChooseUserAndWeekTest, APickTableOfAnotherLayoutIsRefusedAndNeverWritten) {
  gvn_test::AddGames({{"05", 2, 17, {}, "03.5", "41.0"}});
  const std::vector<season::FieldSpec> all(season::kPickFields.begin(), season::kPickFields.end());
  std::vector<season::FieldSpec> wide_week = all;
  wide_week[0].length = 3;
  const std::string table = season::PickTableName(KeyOf(0));
  struct Case {
    const char* what;
    std::vector<season::FieldSpec> fields;
    bool counts_too_many;
  } cases[] = {
      {"without the pick fields", std::vector<season::FieldSpec>(all.begin(), all.begin() + 6), false},
      {"a Week field three wide", wide_week, false},
      {"a header counting 2^31-1 records", all, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MakeRoster({"ANN ONE"});
    ASSERT_TRUE(season::RemovePickTable(KeyOf(0)));
    ASSERT_TRUE(season::CreateSeasonTable(table, c.fields));
    if (c.counts_too_many) {
      gvn_test::AddPicks(table, {{"05", 2, 17, 2, "03.5", "41.0", 0, "5", "00", "5"}});
      const std::string file = platform::ResolveExistingName(table);
      std::string bytes = ReadFile(file);
      ASSERT_GT(bytes.size(), 8u);
      bytes.replace(4, 4, std::string("\xff\xff\xff\x7f", 4));
      gvn_test::WriteFile(file, bytes);
    }
    const auto before = DirectoryFiles(dir_);

    Answer("1");
    EXPECT_TRUE(StillWaits([] { pool::ChooseUserAndWeek(); }));
    EXPECT_EQ(gfx::ScreenPixel(300, 184 + 17 + 10), gfx::BLUE);  // the box, before any week
    Answer("1");
    PressEnter();
    EXPECT_EQ(Choose(), "exit");
    EXPECT_EQ(machine().PendingEvents(), 0u);

    // The pick screen, reached some other way, refuses it too.
    PressEnter();
    EXPECT_FALSE(StillWaits([&] { pool::MakePicks("05", table); }));
    EXPECT_EQ(machine().PendingEvents(), 0u);
    EXPECT_EQ(DirectoryFiles(dir_), before);
  }
}

// ---------------------------------------------------------------------------------------------
// User lines tampered with: shown, deletable, but never used to name a file.

class TamperedRosterTest : public RosterTest {
 protected:
  void SetUp() override {
    RosterTest::SetUp();
    // The season two folders down, so that "../../ev.dbf" is a real file of the test's folder.
    season_ = dir_ / "season" / "inner";
    fs::create_directories(season_);
    fs::current_path(season_);
    gvn_test::CopyShippedFiles(season_);
    season::CreateSeasonTable(season::kScheduleFile, season::kScheduleFields);
    gvn_test::AddGames({{"05", 2, 17, {}, "03.5", "41.0"}});
    ASSERT_TRUE(season::CreatePickTable("ABCDEFGH"));
    season::CreateSeasonTable("../../ev.dbf", season::kPickFields);
    gvn_test::WriteUserList({{"ABCDEFGH", "REAL USER"}, {"../../evil", ""}, {"abcdefgh", "LOWER CASE"},
                             {std::string(300, '/'), ""}});
  }
  // Every file of the test's folder but the season's user list.
  std::map<std::string, std::string> FilesButTheList() {
    auto files = DirectoryFiles(dir_);
    files.erase((fs::path("season") / "inner" / "user").string());
    return files;
  }
  fs::path season_;
};

TEST_F(TamperedRosterTest, ChoosingADamagedLineOpensNothing) {
  const auto before = DirectoryFiles(dir_);
  for (const char* number : {"2", "3", "4"}) {
    Answer(number);
    PressEnter();  // the message box; no week selector comes
    EXPECT_EQ(Choose(), "exit") << number;
    EXPECT_EQ(machine().PendingEvents(), 0u) << number;
  }
  EXPECT_EQ(DirectoryFiles(dir_), before);
}

TEST_F(TamperedRosterTest, DeletingDamagedLinesRemovesTheLinesOnly) {
  const auto before = FilesButTheList();
  for (const char* number : {"4", "3", "2"}) {
    Answer(number);
    EXPECT_FALSE(StillWaits(pool::DeleteUser)) << number;
  }
  EXPECT_EQ(season::ReadUsers(), (std::vector<season::User>{{"ABCDEFGH", "REAL USER"}}));
  EXPECT_EQ(FilesButTheList(), before);
}

TEST_F(TamperedRosterTest, ReplacingADamagedLineRemovesNoFile) {
  const auto before = FilesButTheList();
  // "abcdefgh.dbf" would be the real user's table under the case-blind file names.
  Answer("lower case");
  ClickYes();
  EXPECT_FALSE(StillWaits(pool::AddUser));
  const std::vector<season::User> users = season::ReadUsers();
  ASSERT_EQ(users.size(), 4u);
  EXPECT_EQ(users[0].name, "REAL USER");
  EXPECT_EQ(users[3].name, "LOWER CASE");
  // Every file as it was, and one more: the new user's table.
  auto after = FilesButTheList();
  EXPECT_EQ(after.size(), before.size() + 1);
  EXPECT_TRUE(season::PickTableExists(users[3].file_key));
  for (const auto& [name, bytes] : before) EXPECT_EQ(after[name], bytes) << name;
}

// ---------------------------------------------------------------------------------------------
// A user list edited by hand: every line is kept as it was read when the list is rewritten.

TEST_F(RosterTest, ARewriteKeepsEveryLineAsReadAndPutsBackAMissingFirstLine) {
  const std::string long_line = KeyOf(1) + std::string(300, 'L');
  struct Case {
    const char* what;
    std::string list;      // the file as edited
    std::string kept;      // every line but the first of the file after adding "NEW ONE"
  } cases[] = {
      {"without its first line", KeyOf(0) + "ANN ONE\r\n" + KeyOf(1) + "BOB TWO\r\n",
       KeyOf(0) + "ANN ONE\r\n" + KeyOf(1) + "BOB TWO\r\n"},
      {"a first line in small letters", "this line must be here  \r\n" + KeyOf(0) + "ANN ONE\r\n",
       KeyOf(0) + "ANN ONE\r\n"},
      {"a line of 308 characters", std::string(kFirstLine) + "\r\n" + long_line + "\r\n" + KeyOf(0) + "ANN ONE\n",
       long_line + "\r\n" + KeyOf(0) + "ANN ONE\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    gvn_test::WriteFile(season::kUserFile, c.list);
    AddUserNamed("new one");
    const std::vector<season::User> users = season::ReadUsers();
    ASSERT_FALSE(users.empty());
    EXPECT_EQ(ReadFile(season::kUserFile),
              std::string(kFirstLine) + "\r\n" + c.kept + users.back().file_key + "NEW ONE\r\n");
    // Deleting the new user gives back the lines as read, with the first line in place.
    Answer(std::to_string(users.size()));
    EXPECT_FALSE(StillWaits(pool::DeleteUser));
    EXPECT_EQ(ReadFile(season::kUserFile), std::string(kFirstLine) + "\r\n" + c.kept);
  }
}

TEST_F(RosterTest, AListOfMoreThanTwentyNineShowsTwentyNineAndSaysSoAndOnlyThoseCanBeChosen) {
  std::vector<gvn_test::User> lines;
  for (int i = 0; i < 31; ++i) lines.push_back({KeyOf(i), "MEMBER " + std::to_string(i + 1)});
  gvn_test::WriteUserList(lines);
  EXPECT_TRUE(StillWaits(pool::DeleteUser));
  auto row = [](int colour, int user) { return gvn_test::CountColour(0, 14 * user + 14, 639, 14 * user + 27, colour); };
  EXPECT_GT(row(gfx::LIGHTCYAN, 29), 0);
  EXPECT_EQ(row(gfx::LIGHTCYAN, 30) + row(gfx::CYAN, 30), 0);
  EXPECT_GT(row(gfx::LIGHTRED, 30), 100);  // the list holds 2 more
  for (int user = 31; user <= 33; ++user) EXPECT_EQ(row(gfx::LIGHTCYAN, user) + row(gfx::LIGHTRED, user), 0);

  Answer("30");
  Answer("31");
  Answer("29");
  EXPECT_FALSE(StillWaits(pool::DeleteUser));
  EXPECT_EQ(RefusalBeeps(), 2);
  const std::vector<season::User> users = season::ReadUsers();
  ASSERT_EQ(users.size(), 30u);
  EXPECT_EQ(users[28].name, "MEMBER 30");
  EXPECT_EQ(users[29].name, "MEMBER 31");
}

TEST_F(RosterTest, ATableThatAnotherLineStillNamesIsNeverRemoved) {
  // Two lines sharing a key, as a copied line leaves them, and a third user.
  MakeRoster({"ANN ONE", "BOB TWO"});
  const std::string table = season::PickTableName(KeyOf(0));
  gvn_test::AddPicks(table, {{"05", 2, 17, 2, "03.5", "41.0", 2, "3", "OV", "0"}});
  const std::string shared = ReadFile(platform::ResolveExistingName(table));
  auto two_lines_share = [&] {
    gvn_test::WriteUserList({{KeyOf(0), "ANN ONE"}, {KeyOf(1), "BOB TWO"}, {KeyOf(0), "ANN AGAIN"}});
  };

  // Deleting one of them, or replacing it, keeps the table the other still names.
  two_lines_share();
  Answer("3");
  EXPECT_FALSE(StillWaits(pool::DeleteUser));
  EXPECT_EQ(ReadFile(platform::ResolveExistingName(table)), shared);
  two_lines_share();
  Answer("ann again");
  ClickYes();
  EXPECT_FALSE(StillWaits(pool::AddUser));
  EXPECT_EQ(ReadFile(platform::ResolveExistingName(table)), shared);
  const std::vector<season::User> users = season::ReadUsers();
  ASSERT_EQ(users.size(), 3u);
  EXPECT_NE(users[2].file_key, KeyOf(0));

  // The last line that names it takes it away.
  Answer("1");
  EXPECT_FALSE(StillWaits(pool::DeleteUser));
  EXPECT_FALSE(season::PickTableExists(KeyOf(0)));
  EXPECT_TRUE(season::PickTableExists(KeyOf(1)));
}

}  // namespace
