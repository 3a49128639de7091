// Faults injected through the file layer: the files in memory answer as the real ones do, and the
// table engine keeps its promises on a full disk and when a close fails.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "storage/file_layer.h"
#include "table_fixture.h"

namespace {

using Op = storage::FaultyFileLayer::Op;

// One step on a file layer and what it answered, as text, so two layers can be compared.
using Step = std::function<std::string(storage::FileLayer&, std::vector<int>&)>;

std::string Read(storage::FileLayer& files, int file, uint64_t offset, size_t size) {
  std::string bytes(size, '?');
  const int64_t got = files.ReadAt(file, bytes.data(), size, offset);
  return std::to_string(got) + ":" + bytes.substr(0, got > 0 ? static_cast<size_t>(got) : 0);
}

class FileFaultsTest : public TableTest {
 protected:
  // A table of one character field holding `records` (a leading "*" marks one deleted), with the
  // size of each record and of the empty table.
  void MakeRecords(const std::vector<std::string>& records) {
    MakeTable("rows.dbf", {{"TEXT", 10}}, {});
    storage::DbfTable table = storage::Open("rows.dbf");
    empty_size_ = ReadFile<Bytes>("rows.dbf").size();
    record_size_ = table.RecordLength();
    for (const std::string& record : records) {
      table.BlankBuffer();
      table.SetField(1, record[0] == '*' ? record.substr(1) : record);
      table.AppendRecord();
      if (record[0] == '*') {
        table.MarkDeleted();
        table.WriteRecord();
      }
    }
    table.Close();
    ASSERT_EQ(table.TakeError(), storage::kDbfOk);
  }
  // The records as stored, a deleted one with its "*".
  static std::vector<std::string> Records(storage::DbfTable& table) {
    std::vector<std::string> records;
    for (int32_t n = 1; n <= table.RecordCount(); ++n) {
      table.GoToRecord(n);
      records.push_back((table.IsDeleted() ? "*" : "") + storage::Trim(table.GetField(1)));
    }
    return records;
  }

  size_t empty_size_ = 0;
  uint16_t record_size_ = 0;
};

// The same steps on the real files and on files in memory give the same answers: short reads at
// the end, holes of zero bytes, handles sharing one file, a create that empties it for every
// handle, an exclusive create, a rename over another file, and a file renamed or removed while
// open.
TEST_F(FileFaultsTest, FilesInMemoryAnswerAsTheRealFilesDo) {
  const std::vector<Step> steps = {
      [](auto& f, auto& h) { h.push_back(f.Create("a")); return std::to_string(h.back() >= 0); },
      [](auto& f, auto& h) { return std::to_string(f.WriteAt(h[0], "hello", 5, 0)); },
      [](auto& f, auto& h) { return std::to_string(f.WriteAt(h[0], "!", 1, 8)); },
      [](auto& f, auto& h) { return Read(f, h[0], 3, 10); },
      [](auto& f, auto& h) { return Read(f, h[0], 9, 4) + " " + Read(f, h[0], 50, 4); },
      [](auto& f, auto& h) { h.push_back(f.OpenReadWrite("a")); return std::to_string(h.back() >= 0); },
      [](auto& f, auto& h) { return std::to_string(f.WriteAt(h[1], "J", 1, 0)) + Read(f, h[0], 0, 2); },
      [](auto& f, auto& h) { return std::to_string(f.Resize(h[0], 3)) + Read(f, h[1], 0, 9); },
      [](auto& f, auto& h) { return std::to_string(f.Size(h[1])); },
      [](auto& f, auto&) { return std::to_string(f.OpenReadWrite("missing")); },
      [](auto& f, auto& h) { h.push_back(f.Create("b")); return std::to_string(f.WriteAt(h[2], "bee", 3, 0)); },
      [](auto& f, auto&) { return std::to_string(f.Rename("b", "a")) + std::to_string(f.Rename("b", "c")); },
      [](auto& f, auto& h) { return Read(f, h[0], 0, 9) + " " + Read(f, h[2], 0, 9); },
      [](auto& f, auto& h) { h.push_back(f.OpenReadWrite("a")); return Read(f, h[3], 0, 9); },
      [](auto& f, auto&) { return std::to_string(f.Remove("a")) + std::to_string(f.Remove("a")); },
      [](auto& f, auto& h) { return std::to_string(f.WriteAt(h[3], "BE", 2, 0)) + Read(f, h[2], 0, 9); },
      [](auto& f, auto&) { return std::to_string(f.OpenReadWrite("a")); },
      [](auto& f, auto& h) { h.push_back(f.Create("d")); return Read(f, h[4], 0, 1) + std::to_string(f.Size(h[4])); },
      [](auto& f, auto& h) {
        const int taken = f.CreateNew("c");
        h.push_back(f.CreateNew("e"));
        return std::to_string(taken) + std::to_string(h.back() >= 0) + std::to_string(f.Size(h.back()));
      },
      [](auto& f, auto&) {
        return std::to_string(static_cast<int>(f.KindOf("e"))) + std::to_string(static_cast<int>(f.KindOf("gone")));
      },
      [](auto& f, auto& h) { std::string s; for (int file : h) s += std::to_string(f.Close(file)); return s; },
      [](auto& f, auto& h) { return std::to_string(f.Close(h[0])) + Read(f, h[0], 0, 1); },
  };
  std::vector<int> real_handles, memory_handles;
  storage::MemoryFiles memory;
  for (size_t i = 0; i < steps.size(); ++i) {
    const std::string real = steps[i](storage::SystemFiles(), real_handles);
    EXPECT_EQ(steps[i](memory, memory_handles), real) << "step " << i + 1;
  }
  EXPECT_EQ(memory.OpenHandles(), 0);
}

TEST_F(FileFaultsTest, FilesInMemoryFillUpLikeADisk) {
  storage::MemoryFiles files(10);
  const int file = files.Create("a");
  EXPECT_EQ(files.WriteAt(file, "12345678", 8, 0), 8);
  EXPECT_EQ(files.WriteAt(file, "abcdef", 6, 6), 4);  // what fits
  EXPECT_EQ(files.WriteAt(file, "x", 1, 10), 0);
  EXPECT_EQ(files.WriteAt(file, "AB", 2, 0), 2);      // a rewrite needs no room
  EXPECT_FALSE(files.Resize(file, 11));
  EXPECT_TRUE(files.Resize(file, 4));
  EXPECT_EQ(files.WriteAt(file, "xyz", 3, 20), 0);    // a hole takes room too
  EXPECT_EQ(files.WriteAt(file, "xy", 2, 8), 2);
  EXPECT_EQ(files.BytesHeld(), 10u);
  EXPECT_TRUE(files.Close(file));
}

// A disk that fills while records are appended: every append the table confirmed is there after
// the next Open, in order, and no other record is counted, wherever the disk ran out, even when
// the record fitted and only its end mark did not (the error taken, the table then closed).
TEST_F(FileFaultsTest, AFullDiskKeepsEveryConfirmedAppendAndCountsNoOther) {
  MakeRecords({"one", "two"});
  const Bytes table_bytes = ReadFile<Bytes>("rows.dbf");
  for (uint64_t room = 0; room <= 3u * record_size_ + 2; ++room) {
    SCOPED_TRACE("room for " + std::to_string(room) + " more bytes");
    storage::MemoryFiles disk(table_bytes.size() + room);
    disk.Put("rows.dbf", table_bytes);
    storage::SetFileLayer(&disk);
    std::vector<std::string> confirmed = {"one", "two"};
    {
      storage::DbfTable table = storage::Open("rows.dbf");
      for (int i = 1; i <= 5 && !table.HasError(); ++i) {
        table.BlankBuffer();
        table.SetField(1, "new " + std::to_string(i));
        table.AppendRecord();
        if (!table.HasError()) confirmed.push_back("new " + std::to_string(i));
      }
      EXPECT_EQ(table.TakeError(), storage::kDbfShortWrite);
    }
    storage::DbfTable again = storage::Open("rows.dbf");
    EXPECT_EQ(Records(again), confirmed);
    // The end mark follows the last counted record, as other readers expect it.
    const Bytes stored = *disk.Get("rows.dbf");
    const size_t end = (stored[8] | stored[9] << 8) + confirmed.size() * record_size_;
    ASSERT_LT(end, stored.size());
    EXPECT_EQ(stored[end], 0x1A);
    storage::SetFileLayer(nullptr);
  }
}

// A pack whose journal does not fit on the disk is refused (code 6) before it moves anything.
TEST_F(FileFaultsTest, APackOnAFullDiskLeavesTheTableAsItWas) {
  const std::vector<std::string> records = {"a", "*b", "c", "*d", "e"};
  MakeRecords(records);
  const Bytes table_bytes = ReadFile<Bytes>("rows.dbf");
  for (uint64_t room : {uint64_t{0}, uint64_t{record_size_}, uint64_t{2u * record_size_}}) {
    SCOPED_TRACE("room for " + std::to_string(room) + " more bytes");
    storage::MemoryFiles disk(table_bytes.size() + room);
    disk.Put("rows.dbf", table_bytes);
    storage::SetFileLayer(&disk);
    ForgetTones();
    {
      storage::DbfTable table = storage::Open("rows.dbf");
      table.Pack();
      EXPECT_EQ(table.TakeError(), storage::kDbfShortWrite);
    }
    EXPECT_EQ(ErrorTones(), 1u);
    EXPECT_EQ(disk.Get("rows.dbf"), table_bytes);
    EXPECT_EQ(disk.Names(), std::vector<std::string>{"rows.dbf"});  // no journal left
    storage::DbfTable again = storage::Open("rows.dbf");
    EXPECT_EQ(Records(again), records);
    storage::SetFileLayer(nullptr);
  }
}

// A close that fails may have lost what was written before it: the table, a structure's copy and
// a new table file each report it as a short write, so that no caller takes the file as complete.
TEST_F(FileFaultsTest, AFailedCloseIsReportedAsAShortWrite) {
  MakeRecords({"one"});
  storage::FaultyFileLayer faulty(storage::SystemFiles());
  storage::SetFileLayer(&faulty);

  storage::DbfTable table = storage::Open("rows.dbf");
  table.SetField(1, "changed");
  table.CopyStructureTo("copy.dbf");
  faulty.FailAt(Op::Close, 1);
  ForgetTones();
  table.CopyStructureTo("failed_copy.dbf");
  EXPECT_EQ(table.TakeError(), storage::kDbfShortWrite);
  EXPECT_EQ(ErrorTones(), 1u);

  faulty.FailAt(Op::Close, 1);
  table.Close();
  EXPECT_EQ(table.TakeError(), storage::kDbfShortWrite);
  EXPECT_EQ(ErrorTones(), 2u);

  faulty.FailAt(Op::Close, 1);
  storage::CreateTableFile("new.dbf");
  EXPECT_EQ(ErrorTones(), 3u);
  EXPECT_EQ(faulty.fired(Op::Close), 3);
  storage::SetFileLayer(nullptr);

  // The files themselves are whole here; only the report of the close was lost.
  storage::DbfTable again = storage::Open("rows.dbf");
  EXPECT_EQ(Records(again), std::vector<std::string>{"changed"});
  EXPECT_EQ(storage::Open("copy.dbf").FieldCount(), 1);
  EXPECT_EQ(storage::Open("new.dbf").FieldCount(), 1);
  EXPECT_EQ(faulty.calls(Op::Rename), 0);  // the engine never renames
}

}  // namespace
