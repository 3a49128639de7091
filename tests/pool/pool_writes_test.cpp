// The pool screens' writes under a kill and under a full disk. One session of steps (two members
// added, a member's first visit of a week, three picks, a member deleted, the computer's picks)
// is run in-process on the headless machine, through a file layer that can kill the process
// before any write-type call or give the folder a disk of a chosen size:
// - killed before each write-type call in turn (in a child process), then started once more:
//   every week of every pick table holds exactly the schedule's games of that week or none, no
//   NAME.new is left, and the season is as the session left it after its last finished step or
//   after the step it was in, so no pick made before the kill is lost;
// - on a disk with a little free room, for many sizes of that room: each step shows the error box
//   exactly when it did not write what it does on a disk with room, and then changes nothing.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <functional>
#include <iostream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "handicap/computer_picks.h"
#include "platform/headless.h"
#include "pool/make_picks.h"
#include "pool/roster.h"
#include "season/codes.h"
#include "season/records.h"
#include "season/tables.h"
#include "season/users.h"
#include "shell/main_program.h"
#include "storage/file_layer.h"
#include "tests/support/headless_script.h"
#include "tests/support/screen_test.h"
#include "tests/support/season_directory.h"

namespace {

namespace fs = std::filesystem;

// Under the sanitizers the loops try every kStride-th point only.
#ifdef GVN_TEST_SANITIZED
constexpr int kStride = 7;
#else
constexpr int kStride = 1;
#endif

// The system's files, with every write-type call counted (creates, writes, cuts, flushes,
// renames, removes); the process is killed before the call numbered kill_at, and with a capacity
// the current folder is a disk of that many bytes: a write that does not fit moves what does.
class TestDisk : public storage::FileLayer {
 public:
  int kill_at = 0;                  // 0: never
  std::optional<uint64_t> capacity;  // the bytes every file of the folder may hold together
  int writes = 0;

  int OpenReadWrite(const std::string& path) override { return inner_.OpenReadWrite(path); }
  int Create(const std::string& path) override { return Count(), inner_.Create(path); }
  int CreateNew(const std::string& path) override { return Count(), inner_.CreateNew(path); }
  int64_t ReadAt(int file, void* data, size_t size, uint64_t offset) override {
    return inner_.ReadAt(file, data, size, offset);
  }
  int64_t WriteAt(int file, const void* data, size_t size, uint64_t offset) override {
    Count();
    const uint64_t room = Room(file, offset + size);
    if (room >= offset + size) return inner_.WriteAt(file, data, size, offset);
    const int64_t moved = room > offset ? inner_.WriteAt(file, data, static_cast<size_t>(room - offset), offset) : 0;
    errno = ENOSPC;
    return moved;
  }
  bool Resize(int file, uint64_t size) override {
    Count();
    if (Room(file, size) < size) {
      errno = ENOSPC;
      return false;
    }
    return inner_.Resize(file, size);
  }
  bool Close(int file) override { return inner_.Close(file); }
  int64_t Size(int file) override { return inner_.Size(file); }
  bool Sync(int file) override { return Count(), inner_.Sync(file); }
  bool SyncDirectory(const std::string& directory) override { return inner_.SyncDirectory(directory); }
  Kind KindOf(const std::string& path) override { return inner_.KindOf(path); }
  bool Rename(const std::string& from, const std::string& to) override { return Count(), inner_.Rename(from, to); }
  bool Remove(const std::string& path) override { return Count(), inner_.Remove(path); }

 private:
  void Count() {
    if (++writes == kill_at) raise(SIGKILL);
  }
  // How far the file may reach: its end when it has grown into all the free room.
  uint64_t Room(int file, uint64_t wanted_end) {
    const int64_t size = inner_.Size(file);
    if (!capacity || size < 0 || wanted_end <= static_cast<uint64_t>(size)) return wanted_end;
    uint64_t used = 0;
    for (const fs::directory_entry& entry : fs::directory_iterator("."))
      if (entry.is_regular_file()) used += entry.file_size();
    const uint64_t free = used < *capacity ? *capacity - used : 0;
    return static_cast<uint64_t>(size) + free;
  }

  storage::FileLayer& inner_ = storage::SystemFiles();
};

// A click as a person makes it, on the current headless machine.
void Click(int x, int y) { gvn_test::Click(static_cast<platform::HeadlessMachine&>(platform::CurrentMachine()), x, y); }
void Answer(const std::string& typed) {
  auto& machine = static_cast<platform::HeadlessMachine&>(platform::CurrentMachine());
  machine.QueueText(typed);
  machine.QueueKey(13);
}

constexpr const char* kWeek = "01";
constexpr int kGames = 15;

// A pick box filled in: the row, then home or visitor with a rating, over or under with one.
void PickGame(int row, size_t team, size_t star, size_t side, size_t total_star) {
  Click(320, pool::kPickRows.Top(row) + ui::kViewportTop + 8);
  for (size_t square : {team, star, side, total_star}) {
    const ui::Button& button = pool::kPickSquares[square].square;
    Click(button.drawn.left + 8, button.drawn.top + ui::kViewportTop + 8);
  }
  Click(320, 438);  // DONE
}

// The first member's pick table, as the user list names it.
std::string FirstMembersTable() {
  const std::vector<season::User> users = season::ReadUsers();
  return users.empty() ? std::string() : season::PickTableName(users.front().file_key);
}

// The first member's pick list of the week, with one game's box filled in; nothing without a
// member (on a full disk none may have been added).
void PickOnList(int row, size_t team, size_t star, size_t side, size_t total_star) {
  const std::string table = FirstMembersTable();
  if (table.empty()) return;
  PickGame(row, team, star, side, total_star);
  pool::MakePicks(kWeek, table);
}

struct Step {
  const char* what;
  std::function<void()> run;  // queues the step's input and runs its screen
};
const std::vector<Step>& Session() {
  static const std::vector<Step> steps = {
      {"add a member", [] { Answer("ANN SMITH"); pool::AddUser(); }},
      {"add another", [] { Answer("BOB JONES"); pool::AddUser(); }},
      {"first visit", [] {
         Answer("1");
         Click(320, 20 * 1 + 71);  // week 1 on the week selector
         pool::ChooseUserAndWeek();
       }},
      {"a pick", [] { PickOnList(1, 0, 3, 7, 10); }},
      {"another pick", [] { PickOnList(4, 1, 2, 8, 13); }},
      {"a third pick", [] { PickOnList(15, 0, 6, 8, 9); }},
      {"delete a member", [] { Answer("2"); pool::DeleteUser(); }},
      {"the computer's picks", [] { handicap::MakeComputerPicks(kWeek); }},
  };
  return steps;
}

// Runs one step on a fresh headless screen; true when it ended waiting for a key the session
// does not give: in a message box (the error box among them), since every other way out of a
// step returns or waits for the mouse.
bool RunStep(const Step& step) {
  platform::HeadlessScope scope;
  gvn_test::SetUpProgramScreen();
  gvn_test::StillWaits(step.run);
  const std::vector<std::string>& transcript = scope.machine().Transcript();
  return !transcript.empty() && transcript.back() == "script ran out: the program waits for a key";
}

// What the season holds for the pool, as text: every member of the list with the picks of their
// table, and the computer's picks.
std::string PicksText(const std::string& table) {
  std::string text;
  for (const season::Pick& p : season::ReadPicks(table))
    text += " " + p.week + p.home + p.visitor + ":" + p.ats_pick + p.ats_star + p.total_pick + p.total_star;
  return text;
}
std::string PoolState() {
  std::string state;
  for (const season::User& user : season::ReadUsers()) {
    state += user.file_key + user.name + "[";
    if (season::PickTableExists(user.file_key)) state += PicksText(season::PickTableName(user.file_key));
    state += "]\n";
  }
  return state + "computer[" + PicksText(season::kCompPicksFile) + "]";
}

// Every week of every pick table holds the schedule's games of that week, or none of them; false
// (with the failure said) when one holds a part.
bool WholeWeeks() {
  bool whole = true;
  std::vector<std::string> tables{season::kCompPicksFile};
  for (const season::User& user : season::ReadUsers())
    if (season::PickTableExists(user.file_key)) tables.push_back(season::PickTableName(user.file_key));
  for (const std::string& table : tables) {
    std::map<std::string, size_t> by_week;
    for (const season::Pick& pick : season::ReadPicks(table)) ++by_week[pick.week];
    for (const auto& [week, count] : by_week) {
      if (count == season::ReadWeekGames(week).size()) continue;
      ADD_FAILURE() << table << " holds " << count << " games of week " << week;
      whole = false;
    }
  }
  return whole;
}

std::vector<std::string> Leftovers() {
  std::vector<std::string> found;
  for (const fs::directory_entry& entry : fs::directory_iterator("."))
    if (entry.path().extension() == ".new") found.push_back(entry.path().filename());
  return found;
}

class PoolWrites : public gvn_test::SeasonDirectory {
 protected:
  // A season folder with one week of 15 games, no members and no computer's picks.
  void SetUp() override {
    fresh_ = dir_ / "fresh";
    fs::create_directories(fresh_);
    gvn_test::CopyShippedFiles(fresh_);
    fs::current_path(fresh_);
    ASSERT_TRUE(season::CreateSeasonTable(season::kScheduleFile, season::kScheduleFields));
    ASSERT_TRUE(season::CreateSeasonTable(season::kCompPicksFile, season::kPickFields));
    ASSERT_TRUE(season::CreateUserList());
    std::vector<season::Game> games;
    for (int home = 1; home <= kGames; ++home) {
      season::Game game = season::NewGame(kWeek, season::TwoDigitCode(home), season::TwoDigitCode(home + 15));
      game.spread = "03.5";
      game.over_under = "41.0";
      games.push_back(game);
    }
    ASSERT_TRUE(season::AppendGames(season::kScheduleFile, games));
    fs::current_path(dir_);
  }
  void TearDown() override { storage::SetFileLayer(nullptr); }

  // A copy of the fresh folder, made current.
  void Enter(const fs::path& dir) const {
    fs::current_path(dir_);
    fs::remove_all(dir);
    fs::copy(fresh_, dir);
    fs::current_path(dir);
  }

  fs::path fresh_;
};

TEST_F(PoolWrites, AKillAtAnyWriteLeavesWholeWeeksAndEveryFinishedStep) {
  // The whole session once: the state after each step, and the writes made by then.
  Enter(dir_ / "whole");
  // (Reading a table writes its header back, so the states are read past the counting layer.)
  TestDisk counting;
  std::vector<std::string> states{PoolState()};
  std::vector<int> writes_after{0};
  for (const Step& step : Session()) {
    storage::SetFileLayer(&counting);
    EXPECT_FALSE(RunStep(step)) << step.what;
    storage::SetFileLayer(nullptr);
    states.push_back(PoolState());
    writes_after.push_back(counting.writes);
  }
  for (size_t k = 1; k < states.size(); ++k) EXPECT_NE(states[k], states[k - 1]) << Session()[k - 1].what;
  const int total = counting.writes;
  ASSERT_GT(total, 50);

  int kills = 0, partial_weeks = 0;
  for (int kill_at = 1; kill_at <= total; kill_at += kStride) {
    SCOPED_TRACE("killed before write-type call " + std::to_string(kill_at) + " of " + std::to_string(total));
    Enter(dir_ / "killed");
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      TestDisk killing;
      killing.kill_at = kill_at;
      storage::SetFileLayer(&killing);
      for (const Step& step : Session()) RunStep(step);
      _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "status " << status;
    ++kills;

    // One more start, then the season as a member would find it.
    {
      platform::HeadlessScope scope;
      shell::StartUp();
    }
    EXPECT_EQ(Leftovers(), std::vector<std::string>{});
    if (!WholeWeeks()) ++partial_weeks;
    size_t finished = 0;
    while (finished + 1 < writes_after.size() && writes_after[finished + 1] < kill_at) ++finished;
    const std::string state = PoolState();
    EXPECT_TRUE(state == states[finished] || state == states[finished + 1])
        << "after step " << finished << ":\n" << state << "\nexpected\n" << states[finished] << "\nor\n"
        << states[finished + 1];
  }
  RecordProperty("kills", kills);
  RecordProperty("partial_weeks", partial_weeks);
  std::cout << kills << " kills at write-type calls, " << partial_weeks << " left a partial week\n";
}

TEST_F(PoolWrites, AFullDiskShowsTheErrorBoxExactlyWhenAStepWasNotWritten) {
  fs::current_path(fresh_);
  uint64_t used = 0;
  for (const fs::directory_entry& entry : fs::directory_iterator(".")) used += entry.file_size();
  // Room from none to more than any step needs beside the files it replaces.
  constexpr uint64_t kMostRoom = 1600, kRoomStep = 8;
  int limits = 0, errors = 0, partial_weeks = 0;
  for (uint64_t room = 0; room <= kMostRoom; room += kRoomStep * kStride) {
    SCOPED_TRACE("a disk with " + std::to_string(room) + " bytes free");
    Enter(dir_ / "full");
    ++limits;
    bool whole = true;
    for (const Step& step : Session()) {
      SCOPED_TRACE(step.what);
      const fs::path here = fs::current_path();
      // The same step on a disk with room, from the same season, for what it writes.
      const fs::path roomy = dir_ / "roomy";
      fs::remove_all(roomy);
      fs::copy(here, roomy);
      fs::current_path(roomy);
      const std::string before = PoolState();
      const bool asks_anyway = RunStep(step);  // a message the step shows on any disk
      const std::string written = PoolState();
      fs::current_path(here);

      TestDisk disk;
      disk.capacity = used + room;
      storage::SetFileLayer(&disk);
      const bool error_shown = RunStep(step) && !asks_anyway;
      storage::SetFileLayer(nullptr);
      errors += error_shown;
      const std::string after = PoolState();
      whole = WholeWeeks() && whole;
      if (error_shown) {
        EXPECT_EQ(after, before) << "an error box, yet the step changed the season";
        EXPECT_NE(written, before) << "an error box for a step that writes nothing";
      } else {
        EXPECT_EQ(after, written) << "no error box, yet the step was not written whole";
      }
      EXPECT_EQ(Leftovers(), std::vector<std::string>{});
    }
    partial_weeks += !whole;
  }
  EXPECT_GT(errors, 0);
  RecordProperty("full_disk_limits", limits);
  RecordProperty("partial_weeks", partial_weeks);
  std::cout << limits << " full-disk limits, " << errors << " error boxes, " << partial_weeks
            << " left a partial week\n";
}

}  // namespace
