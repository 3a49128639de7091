// How the server's requests share the season directory: many at once inside one hold of its
// lock, a member's own one at a time, another program let in after a busy spell; and saves put
// in place as groups, each request told its own outcome.
#include <atomic>
#include <chrono>
#include <filesystem>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "storage/directory_lock.h"
#include "storage/file_layer.h"
#include "tests/serve/other_program.h"
#include "tests/support/files.h"
#include "tests/support/season_directory.h"
#include "tools/gvn-serve/group_commit.h"
#include "tools/gvn-serve/season_turns.h"

namespace {

using namespace std::chrono_literals;
using gvn_serve::TurnClock;
using serve_test::OtherProgram;

using SeasonTurnsTest = gvn_test::SeasonDirectory;

TEST_F(SeasonTurnsTest, RequestsAreInsideTogetherUnderOneHoldOfTheLock) {
  gvn_serve::SeasonTurns turns;
  OtherProgram other;
  ASSERT_TRUE(turns.Enter(TurnClock::now() + 1s));
  ASSERT_TRUE(turns.Enter(TurnClock::now() + 1s));
  EXPECT_EQ(storage::DirectoryHolds(), 1);
  EXPECT_FALSE(other.TryLock());
  turns.Leave();
  EXPECT_FALSE(other.TryLock());  // one is still inside
  turns.Leave();
  EXPECT_EQ(storage::DirectoryHolds(), 0);
  EXPECT_TRUE(other.TryLock());
  // Now the other program has it: a request waits its time, then gives up.
  EXPECT_FALSE(turns.Enter(TurnClock::now() + 20ms));
  other.Unlock();
}

// Once the lock has been held for the busy limit, a request that comes waits until those inside
// have left, and a program waiting for the lock gets it before that request.
TEST_F(SeasonTurnsTest, AfterABusySpellAProgramWaitingForTheLockGetsItsTurn) {
  gvn_serve::SeasonTurns turns(5ms, 20ms);
  ASSERT_TRUE(turns.Enter(TurnClock::now() + 1s));
  std::atomic<int> order = 0, other_got = 0, request_got = 0;
  std::thread other_program([&] {
    OtherProgram other;
    other.Lock();  // gvn_135 opening a table: waits as long as it takes
    other_got = ++order;
    std::this_thread::sleep_for(5ms);
    other.Unlock();
  });
  std::this_thread::sleep_for(10ms);  // past the busy limit
  std::thread request([&] {
    if (turns.Enter(TurnClock::now() + 2s)) {
      request_got = ++order;
      turns.Leave();
    }
  });
  std::this_thread::sleep_for(10ms);
  EXPECT_EQ(request_got.load(), 0);  // not in while the first is inside
  turns.Leave();
  other_program.join();
  request.join();
  EXPECT_EQ(other_got.load(), 1);
  EXPECT_EQ(request_got.load(), 2);
}

TEST(MemberTurnsTest, AMembersRequestsTakeTurnsAndOtherMembersDoNotWait) {
  gvn_serve::MemberTurns turns;
  ASSERT_TRUE(turns.Enter("AAAAAAAA", TurnClock::now() + 1s));
  EXPECT_TRUE(turns.Enter("BBBBBBBB", TurnClock::now() + 1s));
  EXPECT_FALSE(turns.Enter("AAAAAAAA", TurnClock::now() + 10ms));
  std::thread leave([&] {
    std::this_thread::sleep_for(10ms);
    turns.Leave("AAAAAAAA");
  });
  EXPECT_TRUE(turns.Enter("AAAAAAAA", TurnClock::now() + 2s));
  leave.join();
}

// Saves put in place from several requests at once: every one is put in, each request learns its
// own outcome (a rename that fails fails that save alone and leaves its table as it was), and
// each group that renamed anything has one flush of the directory.
TEST_F(SeasonTurnsTest, SavesPutInPlaceTogetherTellEachRequestItsOwnOutcome) {
  constexpr int kSaves = 8;
  for (int i = 0; i < kSaves; ++i) {
    const std::string name = "table" + std::to_string(i);
    gvn_test::WriteFile(name, "old");
    ASSERT_TRUE(storage::WriteReplacement(name, [](const std::string&, int file) {
      return storage::CurrentFileLayer().WriteAt(file, "new", 3, 0) == 3;
    }));
  }
  storage::FaultyFileLayer faulty(storage::SystemFiles());
  faulty.FailAt(storage::FaultyFileLayer::Op::Rename, 3);
  storage::SetFileLayer(&faulty);
  gvn_serve::GroupCommit commits;
  std::vector<storage::ReplaceOutcome> told(kSaves);
  std::vector<std::thread> requests;
  for (int i = 0; i < kSaves; ++i)
    requests.emplace_back([&, i] { told[i] = commits.PutInPlace("table" + std::to_string(i)); });
  for (std::thread& request : requests) request.join();
  storage::SetFileLayer(nullptr);

  int failed = 0;
  for (int i = 0; i < kSaves; ++i) {
    const std::string name = "table" + std::to_string(i);
    EXPECT_EQ(gvn_test::ReadFile(name), told[i] ? "new" : "old") << name;
    EXPECT_FALSE(std::filesystem::exists(name + ".new")) << name;
    failed += !told[i];
  }
  EXPECT_EQ(failed, 1);
  // One flush a group, except a group of the failed save alone, which renamed nothing.
  const int flushes = faulty.calls(storage::FaultyFileLayer::Op::SyncDirectory);
  EXPECT_LE(flushes, commits.groups());
  EXPECT_GE(flushes, commits.groups() - 1);
  RecordProperty("groups", commits.groups());
}

}  // namespace
