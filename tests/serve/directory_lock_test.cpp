// The season directory's lock: held while any table is open and only then, nested holds counted,
// and a bounded wait that gives up while another program keeps the lock. "Another program" is
// a second open file description of the directory, which flock treats as a stranger.
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include <gtest/gtest.h>

#include "season/tables.h"
#include "storage/dbf_table.h"
#include "storage/directory_lock.h"
#include "tests/serve/other_program.h"
#include "tests/support/season_directory.h"

namespace {

using namespace std::chrono_literals;

using serve_test::OtherProgram;

class DirectoryLockTest : public gvn_test::SeasonDirectory {
 protected:
  void SetUp() override { CopyShippedFiles(); }
};

TEST_F(DirectoryLockTest, HeldFromTheFirstOpenTableToTheLastClose) {
  OtherProgram other;
  ASSERT_EQ(storage::DirectoryHolds(), 0);
  {
    storage::DbfTable first = storage::Open("teamstat.dbf");
    EXPECT_EQ(storage::DirectoryHolds(), 1);
    EXPECT_FALSE(other.TryLock());
    storage::OpenedTable second = storage::TryOpen("teamstat.dbf");
    ASSERT_TRUE(second.table);
    EXPECT_EQ(storage::DirectoryHolds(), 2);
    storage::DbfTable moved = std::move(first);  // the hold goes with the open file
    EXPECT_EQ(storage::DirectoryHolds(), 2);
    second.table->Close();
    EXPECT_EQ(storage::DirectoryHolds(), 1);
    EXPECT_FALSE(other.TryLock());
  }  // the moved table closes itself
  EXPECT_EQ(storage::DirectoryHolds(), 0);
  EXPECT_TRUE(other.TryLock());
  other.Unlock();
}

TEST_F(DirectoryLockTest, ATableThatDoesNotOpenLeavesNoHold) {
  EXPECT_FALSE(storage::TryOpen("nothere.dbf").table);
  EXPECT_FALSE(storage::TryOpen("football.dat").table);  // there, but no table
  EXPECT_EQ(storage::DirectoryHolds(), 0);
  storage::CreateTableFile("made.dbf");
  EXPECT_EQ(storage::DirectoryHolds(), 0);
}

TEST_F(DirectoryLockTest, ABoundedWaitGivesUpWhileAnotherProgramKeepsTheLock) {
  OtherProgram other;
  ASSERT_TRUE(other.TryLock());
  const auto start = std::chrono::steady_clock::now();
  EXPECT_FALSE(storage::DirectoryHold::TryFor(".", 300ms));
  const auto waited = std::chrono::steady_clock::now() - start;
  EXPECT_GE(waited, 300ms);
  EXPECT_LT(waited, 2s);
  EXPECT_EQ(storage::DirectoryHolds(), 0);

  // Released within the wait: the hold comes, and tables opened under it only count.
  std::thread releaser([&] {
    std::this_thread::sleep_for(100ms);
    other.Unlock();
  });
  std::optional<storage::DirectoryHold> hold = storage::DirectoryHold::TryFor(".", 2s);
  releaser.join();
  ASSERT_TRUE(hold);
  {
    storage::DbfTable table = storage::Open("teamstat.dbf");
    EXPECT_EQ(storage::DirectoryHolds(), 2);
  }
  EXPECT_FALSE(other.TryLock());
  hold.reset();
  EXPECT_TRUE(other.TryLock());
}

TEST_F(DirectoryLockTest, AScreenOpeningATableWaitsForTheOtherProgram) {
  OtherProgram other;
  ASSERT_TRUE(other.TryLock());
  std::thread releaser([&] {
    std::this_thread::sleep_for(150ms);
    other.Unlock();
  });
  const auto start = std::chrono::steady_clock::now();
  storage::DbfTable table = storage::Open("teamstat.dbf");
  EXPECT_GE(std::chrono::steady_clock::now() - start, 150ms);
  releaser.join();
  table.Close();
}

TEST(DirectoryOfTest, NamesTheFolderOfAFile) {
  EXPECT_EQ(storage::DirectoryOf("schedule.dbf"), ".");
  EXPECT_EQ(storage::DirectoryOf("past/schedule.dbf"), "past");
  EXPECT_EQ(storage::DirectoryOf("/season/schedule.dbf"), "/season");
  EXPECT_EQ(storage::DirectoryOf("/schedule.dbf"), "/");
}

}  // namespace
