// ReplaceFile: a file is replaced whole or not at all, whichever step fails or however full the
// disk is, and nothing planted under the new file's name is written through or removed.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

#include "storage/file_layer.h"
#include "table_fixture.h"

namespace {

namespace fs = std::filesystem;
using Op = storage::FaultyFileLayer::Op;

class ReplaceFileTest : public TableTest {
 protected:
  void TearDown() override { storage::SetFileLayer(nullptr); }
};

std::vector<std::string> FilesHere() {
  std::vector<std::string> names;
  for (const fs::directory_entry& entry : fs::directory_iterator(".")) names.push_back(entry.path().filename());
  std::sort(names.begin(), names.end());
  return names;
}

const Bytes kOld = Text("the old content");
const Bytes kNew = Text("the new content, a little longer");

TEST_F(ReplaceFileTest, AStepThatFailsLeavesTheOldFileAndNothingBesideIt) {
  const struct {
    Op op;
    const char* step;
  } faults[] = {
      {Op::CreateNew, "create"}, {Op::Write, "write"}, {Op::Sync, "flush"},
      {Op::Close, "close"},      {Op::Rename, "rename"},
  };
  for (const auto& fault : faults) {
    SCOPED_TRACE(fault.step);
    WriteFile("data", kOld);
    storage::FaultyFileLayer faulty(storage::SystemFiles());
    faulty.FailAt(fault.op, 1);
    storage::SetFileLayer(&faulty);
    const storage::ReplaceOutcome outcome = storage::ReplaceFile("data", kNew);
    storage::SetFileLayer(nullptr);
    EXPECT_FALSE(outcome);
    EXPECT_EQ(faulty.fired(fault.op), 1);
    EXPECT_EQ(outcome.Describe(), std::string("cannot ") + fault.step + " data.new: Input/output error");
    EXPECT_EQ(ReadFile<Bytes>("data"), kOld);
    EXPECT_EQ(FilesHere(), std::vector<std::string>{"data"});
  }
  // Without a fault the file is replaced, through one flush and one rename.
  storage::FaultyFileLayer counting(storage::SystemFiles());
  storage::SetFileLayer(&counting);
  EXPECT_TRUE(storage::ReplaceFile("data", kNew));
  EXPECT_EQ(counting.calls(Op::Sync), 1);
  EXPECT_EQ(counting.calls(Op::Rename), 1);
  storage::SetFileLayer(nullptr);
  EXPECT_EQ(ReadFile<Bytes>("data"), kNew);
  EXPECT_EQ(FilesHere(), std::vector<std::string>{"data"});
}

// Files put in place as a group (each written and flushed on its own, then renamed together
// with one flush of their directory): a fault at any step of one file fails that file alone,
// which stays as it was with nothing beside it, while the others are replaced; a directory flush
// that fails undoes nothing. Each file's outcome says what happened to it.
TEST_F(ReplaceFileTest, AFaultInAGroupFailsOnlyTheFileWhoseStepFailed) {
  const std::vector<std::string> names = {"one", "two", "three"};
  auto write_new = [](const std::string&, int file) {
    return storage::CurrentFileLayer().WriteAt(file, kNew.data(), kNew.size(), 0) == static_cast<int64_t>(kNew.size());
  };
  const struct {
    Op op;
    int nth;           // "two" is the second file of each step
    const char* told;  // what "two" is told; "" when it is replaced
  } faults[] = {
      {Op::CreateNew, 2, "cannot create two.new: Input/output error"},
      {Op::Write, 2, "cannot write two.new: Input/output error"},
      {Op::Sync, 2, "cannot flush two.new: Input/output error"},
      {Op::Close, 2, "cannot close two.new: Input/output error"},
      {Op::Rename, 2, "cannot rename two.new: Input/output error"},
      {Op::SyncDirectory, 1, ""},
      {Op::Count, 0, ""},  // no fault
  };
  for (const auto& fault : faults) {
    SCOPED_TRACE(fault.told);
    for (const std::string& name : names) WriteFile(name, kOld);
    storage::FaultyFileLayer faulty(storage::SystemFiles());
    if (fault.op != Op::Count) faulty.FailAt(fault.op, fault.nth);
    storage::SetFileLayer(&faulty);
    std::vector<storage::ReplaceOutcome> told(names.size());
    std::vector<std::string> written;
    for (size_t i = 0; i < names.size(); ++i) {
      told[i] = storage::WriteReplacement(names[i], write_new);
      if (told[i]) written.push_back(names[i]);
    }
    const std::vector<storage::ReplaceOutcome> put = storage::PutInPlace(written);
    storage::SetFileLayer(nullptr);
    ASSERT_EQ(put.size(), written.size());
    for (size_t i = 0, w = 0; i < names.size(); ++i)
      if (told[i]) told[i] = put[w++];

    if (fault.op != Op::Count) EXPECT_EQ(faulty.fired(fault.op), 1);
    EXPECT_EQ(faulty.calls(Op::SyncDirectory), 1);
    for (size_t i = 0; i < names.size(); ++i) {
      const bool fails = names[i] == "two" && *fault.told != '\0';
      EXPECT_EQ(told[i].Describe(), fails ? fault.told : "") << names[i];
      EXPECT_EQ(ReadFile<Bytes>(names[i]), fails ? kOld : kNew) << names[i];
    }
    EXPECT_EQ(FilesHere(), (std::vector<std::string>{"one", "three", "two"}));
  }
}

// A writer that says its content is incomplete, or throws, replaces nothing either.
TEST_F(ReplaceFileTest, AnIncompleteOrThrowingWriterReplacesNothing) {
  WriteFile("data", kOld);
  EXPECT_EQ(storage::ReplaceFile("data", [](const std::string&, int) { return false; }).step, "write");
  EXPECT_THROW(storage::ReplaceFile("data", [](const std::string&, int) -> bool { throw platform::ProgramEnd{0}; }),
               platform::ProgramEnd);
  EXPECT_EQ(ReadFile<Bytes>("data"), kOld);
  EXPECT_EQ(FilesHere(), std::vector<std::string>{"data"});
}

TEST_F(ReplaceFileTest, AFullDiskLeavesTheOldFileAndSaysSo) {
  for (uint64_t room = 0; room <= kNew.size(); ++room) {
    SCOPED_TRACE("room for " + std::to_string(room) + " more bytes");
    storage::MemoryFiles disk(kOld.size() + room);
    disk.Put("data", kOld);
    storage::SetFileLayer(&disk);
    const storage::ReplaceOutcome outcome = storage::ReplaceFile("data", kNew);
    storage::SetFileLayer(nullptr);
    if (room < kNew.size()) {
      EXPECT_EQ(outcome.Describe(), "cannot write data.new: No space left on device");
      EXPECT_EQ(disk.Get("data"), kOld);
    } else {
      EXPECT_TRUE(outcome);
      EXPECT_EQ(disk.Get("data"), kNew);
    }
    EXPECT_EQ(disk.Names(), std::vector<std::string>{"data"});
  }
}

// What a killed run left under the new file's name is its own and goes; whatever else is there
// (a link to another file, a dangling link, a folder) is refused and left as it is, and the file
// stays a file, never becoming a link.
TEST_F(ReplaceFileTest, ALeftoverIsRemovedAndAnythingElseUnderTheNewNameIsRefused) {
  WriteFile("data", kOld);
  WriteFile("data.new", Text("half of an earlier run"));
  EXPECT_TRUE(storage::ReplaceFile("data", kNew));
  EXPECT_EQ(ReadFile<Bytes>("data"), kNew);
  EXPECT_FALSE(fs::exists("data.new"));

  const Bytes victim = Text("someone else's file");
  const struct {
    const char* what;
    void (*plant)();
  } planted[] = {
      {"a link to another file", [] { fs::create_symlink("victim", "data.new"); }},
      {"a dangling link", [] { fs::create_symlink("nowhere", "data.new"); }},
      {"a link to a folder", [] { fs::create_directory_symlink("folder", "data.new"); }},
      {"a folder", [] { fs::create_directory("data.new"); }},
  };
  fs::create_directory("folder");
  for (const auto& plant : planted) {
    SCOPED_TRACE(plant.what);
    WriteFile("victim", victim);
    plant.plant();
    const storage::ReplaceOutcome outcome = storage::ReplaceFile("data", kOld);
    EXPECT_EQ(outcome.Describe(), "cannot create data.new: File exists");
    EXPECT_EQ(ReadFile<Bytes>("victim"), victim);
    EXPECT_EQ(ReadFile<Bytes>("data"), kNew);
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status("data")));
    EXPECT_TRUE(fs::exists(fs::symlink_status("data.new")));  // left as it was
    EXPECT_TRUE(fs::is_empty("folder"));
    fs::remove("data.new");
  }
}

// Emptying a file by creating it again never goes through a link (the table engine's new
// tables, structure copies and pack journals are made so).
TEST_F(ReplaceFileTest, CreatingAFileDoesNotFollowALink) {
  WriteFile("victim", kOld);
  fs::create_symlink("victim", "made.dbf");
  storage::FileLayer& files = storage::SystemFiles();
  EXPECT_EQ(files.Create("made.dbf"), -1);
  EXPECT_EQ(errno, ELOOP);
  EXPECT_EQ(files.CreateNew("made.dbf"), -1);
  storage::CreateTableFile("made.dbf");
  EXPECT_EQ(ReadFile<Bytes>("victim"), kOld);
}

// A table cut short by another program while it is open here reads short (the table's code 2)
// instead of ending the process.
TEST_F(ReplaceFileTest, ATableCutShortWhileOpenReadsShortAndDoesNotFault) {
  MakeTable("cut.dbf", {{"TEXT", 200}}, {});
  {
    storage::DbfTable table = storage::Open("cut.dbf");
    for (int i = 0; i < 100; ++i) {
      table.BlankBuffer();
      table.SetField(1, "record " + std::to_string(i));
      table.AppendRecord();
    }
    table.Close();
  }
  storage::DbfTable table = storage::Open("cut.dbf");
  table.GoToRecord(100);
  ASSERT_EQ(table.TakeError(), storage::kDbfOk);
  ASSERT_EQ(truncate("cut.dbf", 100), 0);
  table.GoToRecord(99);
  EXPECT_EQ(table.TakeError(), storage::kDbfShortRead);
  table.Close();
}

}  // namespace
