// Faults injected through the file layer into the season's file writes: a user list rewrite that
// fails at any step leaves the old list and nothing beside it, and a season table is made whole
// or not at all whichever close or rename fails.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "platform/files.h"
#include "platform/program_end.h"
#include "season/codes.h"
#include "season/records.h"
#include "season/tables.h"
#include "season/users.h"
#include "storage/dbf_table.h"
#include "storage/file_layer.h"
#include "tests/support/files.h"
#include "tests/support/season_directory.h"

namespace season {
namespace {

namespace fs = std::filesystem;
using Op = storage::FaultyFileLayer::Op;

class SeasonFileFaultsTest : public gvn_test::SeasonDirectory {
 protected:
  void TearDown() override { storage::SetFileLayer(nullptr); }
  const std::vector<User> old_users_{{"ABCDEFGH", "Ann"}, {"QRSTUVWX", "Bob"}};
  const std::vector<User> new_users_{{"ABCDEFGH", "Ann"}, {"QRSTUVWX", "Bob"}, {"KLMNOPQR", "Cy"}};
};

std::vector<std::string> FilesHere() {
  std::vector<std::string> names;
  for (const fs::directory_entry& entry : fs::directory_iterator(".")) names.push_back(entry.path().filename());
  std::sort(names.begin(), names.end());
  return names;
}

TEST_F(SeasonFileFaultsTest, AUserListRewriteThatFailsAnywhereLeavesTheOldList) {
  const struct {
    const char* what;
    Op op;
  } faults[] = {
      {"the new file cannot be made", Op::CreateNew},
      {"a failed flush", Op::Sync},
      {"a short write (a full disk)", Op::Write},
      {"a failed close", Op::Close},
      {"a failed rename", Op::Rename},
  };
  for (const auto& fault : faults) {
    SCOPED_TRACE(fault.what);
    ASSERT_TRUE(WriteUsers(old_users_));
    storage::FaultyFileLayer faulty(storage::SystemFiles());
    faulty.FailAt(fault.op, 1);
    storage::SetFileLayer(&faulty);
    EXPECT_FALSE(WriteUsers(new_users_));
    storage::SetFileLayer(nullptr);
    EXPECT_EQ(faulty.fired(fault.op), 1);
    EXPECT_EQ(ReadUsers(), old_users_);
    EXPECT_EQ(FilesHere(), std::vector<std::string>{kUserFile});
  }
  // Without a fault the same rewrite goes through.
  storage::FaultyFileLayer counting(storage::SystemFiles());
  storage::SetFileLayer(&counting);
  EXPECT_TRUE(WriteUsers(new_users_));
  EXPECT_EQ(counting.calls(Op::Rename), 1);
  storage::SetFileLayer(nullptr);
  EXPECT_EQ(ReadUsers(), new_users_);
}

// A disk with room for the old list and a little more: the new list does not fit beside it.
TEST_F(SeasonFileFaultsTest, AUserListRewriteOnAFullDiskLeavesTheOldList) {
  storage::MemoryFiles disk;
  storage::SetFileLayer(&disk);
  ASSERT_TRUE(WriteUsers(old_users_));
  const storage::MemoryFiles::Bytes before = *disk.Get(kUserFile);
  for (uint64_t room = 0; room < before.size() + 12; ++room) {
    SCOPED_TRACE(room);
    disk.SetCapacity(before.size() + room);
    EXPECT_FALSE(WriteUsers(new_users_));
    EXPECT_EQ(disk.Get(kUserFile), before);
    EXPECT_EQ(disk.Names(), std::vector<std::string>{kUserFile});
  }
  disk.SetCapacity(2 * before.size() + 12);
  EXPECT_TRUE(WriteUsers(new_users_));
  const storage::MemoryFiles::Bytes after = *disk.Get(kUserFile);
  EXPECT_EQ(ParseUserList(std::string_view(reinterpret_cast<const char*>(after.data()), after.size())), new_users_);
}

// Whichever close fails while a season table is made, the table is either there whole or not at
// all, and nothing is left beside it.
TEST_F(SeasonFileFaultsTest, ASeasonTableIsMadeWholeOrNotAtAllWhicheverCloseFails) {
  storage::ErrorBeep = false;
  storage::FaultyFileLayer counting(storage::SystemFiles());
  storage::SetFileLayer(&counting);
  ASSERT_TRUE(CreateSeasonTable("made.dbf", kPickFields));
  storage::SetFileLayer(nullptr);
  const int closes = counting.calls(Op::Close);
  ASSERT_GE(closes, 2);
  int refused = 0;
  for (int failing = 1; failing <= closes; ++failing) {
    SCOPED_TRACE("close " + std::to_string(failing) + " fails");
    fs::remove("comp_pks.dbf");
    storage::FaultyFileLayer faulty(storage::SystemFiles());
    faulty.FailAt(Op::Close, failing);
    storage::SetFileLayer(&faulty);
    const bool made = CreateSeasonTable("comp_pks.dbf", kPickFields);
    storage::SetFileLayer(nullptr);
    refused += !made;
    if (made) {
      storage::DbfTable table = storage::Open("comp_pks.dbf");
      EXPECT_EQ(table.FieldCount(), kPickFields.size());
    } else {
      EXPECT_FALSE(fs::exists("comp_pks.dbf"));
    }
    EXPECT_EQ(FilesHere(), (made ? std::vector<std::string>{"comp_pks.dbf", "made.dbf"}
                                 : std::vector<std::string>{"made.dbf"}));
  }
  // The close of the finished table was among them, and it was refused. (A failed close of the
  // 65-byte start, or of a look whether the file exists, is followed by the table's own writes
  // and a close that succeeds.)
  EXPECT_GE(refused, 1);
  storage::ErrorBeep = true;
}

// The finished table that cannot be renamed into place is removed; a file of that name stays.
TEST_F(SeasonFileFaultsTest, ASeasonTableThatCannotBeRenamedIntoPlaceLeavesTheOldFile) {
  std::ofstream("comp_pks.dbf") << "an older file";
  storage::FaultyFileLayer faulty(storage::SystemFiles());
  faulty.FailAt(Op::Rename, 1);
  storage::SetFileLayer(&faulty);
  EXPECT_FALSE(CreateSeasonTable("comp_pks.dbf", kPickFields));
  storage::SetFileLayer(nullptr);
  EXPECT_EQ(faulty.fired(Op::Rename), 1);
  EXPECT_EQ(FilesHere(), std::vector<std::string>{"comp_pks.dbf"});
  std::ifstream in("comp_pks.dbf");
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "an older file");
}

// A link planted under the name of a season file's replacement (to another file of the user's,
// say) is never written through and never becomes the season file: each writer refuses, the
// link's target and the season file stay as they were.
TEST_F(SeasonFileFaultsTest, ALinkPlantedBesideASeasonFileIsNeverWrittenThrough) {
  storage::ErrorBeep = false;
  ASSERT_TRUE(WriteUsers(old_users_));
  ASSERT_TRUE(CreateSeasonTable(kScheduleFile, kScheduleFields));
  ASSERT_TRUE(CreateSeasonTable(kCompPicksFile, kPickFields));
  ASSERT_TRUE(CreatePickTable("ABCDEFGH"));
  const std::string member_table = platform::ResolveExistingName(PickTableName("ABCDEFGH"));  // abcdefgh.dbf
  Pick pick;
  pick.week = "01";
  pick.home = "01";
  pick.visitor = "16";
  AppendPicks(member_table, std::span(&pick, 1));
  const std::vector<Pick> stored = ReadPicks(member_table);

  const struct {
    std::string file;
    std::function<bool()> write;
  } writers[] = {
      {kUserFile, [&] { return WriteUsers(new_users_); }},
      {kScheduleFile, [] { return CreateSeasonTable(kScheduleFile, kScheduleFields); }},
      {kCompPicksFile, [&] { return ReplaceWeekPicks(kCompPicksFile, "01", std::span(&pick, 1)); }},
      {member_table, [&] { return CopyWeekGames(member_table, "02", std::span(&pick, 1)) == WeekCopy::Copied; }},
      {member_table, [&] { return StorePickChoices(member_table, stored); }},
  };
  std::ofstream("victim") << "someone else's file";
  for (const auto& writer : writers) {
    SCOPED_TRACE(writer.file);
    const std::string before = gvn_test::ReadFile(writer.file);
    fs::create_symlink("victim", writer.file + ".new");
    EXPECT_FALSE(writer.write());
    EXPECT_EQ(gvn_test::ReadFile("victim"), "someone else's file");
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(writer.file)));
    EXPECT_EQ(gvn_test::ReadFile(writer.file), before);
    fs::remove(writer.file + ".new");
  }
  storage::ErrorBeep = true;
}

// A pick table rebuilt for a change is read whole first: a record it holds that cannot be read
// (a failing disk) stops the change, rather than leaving the record out of the new table. A
// header that counts records past the end of the file only loses what is not there.
TEST_F(SeasonFileFaultsTest, APickTableWithARecordThatCannotBeReadIsNotRebuilt) {
  storage::ErrorBeep = false;
  ASSERT_TRUE(CreateSeasonTable(kCompPicksFile, kPickFields));
  std::vector<Pick> picks(5);
  for (size_t i = 0; i < picks.size(); ++i) {
    picks[i].week = "01";
    picks[i].home = TwoDigitCode(static_cast<int>(i) + 1);
  }
  AppendPicks(kCompPicksFile, picks);
  std::vector<Pick> stored = ReadPicks(kCompPicksFile);
  const std::string before = gvn_test::ReadFile(kCompPicksFile);
  for (Pick& pick : stored) pick.ats_pick = pick.home;

  storage::FaultyFileLayer counting(storage::SystemFiles());
  storage::SetFileLayer(&counting);
  ASSERT_TRUE(StorePickChoices(kCompPicksFile, {}));
  storage::SetFileLayer(nullptr);
  const int reads = counting.calls(Op::Read);
  int refused = 0;
  for (int failing = 1; failing <= reads; ++failing) {
    SCOPED_TRACE("read " + std::to_string(failing) + " fails");
    storage::FaultyFileLayer faulty(storage::SystemFiles());
    faulty.FailAt(Op::Read, failing);
    storage::SetFileLayer(&faulty);
    bool stored_all = false;
    try {
      stored_all = StorePickChoices(kCompPicksFile, stored);
    } catch (const platform::ProgramEnd&) {  // the table's header could not be read: as Open ends
    }
    storage::SetFileLayer(nullptr);
    refused += !stored_all;
    const std::vector<Pick> now = ReadPicks(kCompPicksFile);
    ASSERT_EQ(now.size(), 5u);
    if (stored_all) {
      EXPECT_EQ(now[4].ats_pick, stored[4].home);
    } else {
      EXPECT_EQ(gvn_test::ReadFile(kCompPicksFile), before);
    }
    gvn_test::WriteFile(kCompPicksFile, before);
  }
  EXPECT_GT(refused, 0);
  storage::ErrorBeep = true;
}

}  // namespace
}  // namespace season
