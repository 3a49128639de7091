// The engine's read-ahead: a scan reads many records with one call of the file layer, and what it
// read is never shown once the file has changed: after a write, append, pack or zap through this
// or another table object, after a cut made underneath, and whatever record a read fault hits.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "storage/file_layer.h"
#include "table_fixture.h"

namespace {

using Op = storage::FaultyFileLayer::Op;

// Records of 101 bytes: 2000 of them are a little more than three windows.
constexpr int kRecords = 2000;

std::string Row(int n) { return "row " + std::to_string(n); }

class ReadAheadTest : public TableTest {
 protected:
  void SetUp() override {
    TableTest::SetUp();
    std::vector<std::vector<std::string>> rows;
    for (int n = 1; n <= kRecords; ++n) rows.push_back({Row(n)});
    MakeTable("rows.dbf", {{"TEXT", 100}}, rows);
    disk_.Put("rows.dbf", ReadFile<Bytes>("rows.dbf"));
    storage::SetFileLayer(&disk_);
  }
  void TearDown() override { storage::SetFileLayer(nullptr); }

  // Record n's text, or "code C" when reading it set a code (taken).
  static std::string At(storage::DbfTable& table, int n) {
    table.GoToRecord(n);
    if (const uint8_t code = table.TakeError(); code != storage::kDbfOk) return "code " + std::to_string(code);
    return storage::Trim(table.GetField(1));
  }
  // Reads records first..last in order, so that a window covers the ones after first.
  static void Scan(storage::DbfTable& table, int first, int last) {
    for (int n = first; n <= last; ++n) table.GoToRecord(n);
  }

  storage::MemoryFiles disk_;
};

TEST_F(ReadAheadTest, AScanEitherWayReadsEveryRecordWithFewCalls) {
  storage::FaultyFileLayer counting(disk_);
  storage::SetFileLayer(&counting);
  storage::DbfTable table = storage::Open("rows.dbf");
  const int opening = counting.calls(Op::Read);
  for (int n = 1; n <= kRecords; ++n) ASSERT_EQ(At(table, n), Row(n));
  EXPECT_LE(counting.calls(Op::Read) - opening, 6);
  const int forward = counting.calls(Op::Read);
  for (int n = kRecords; n >= 1; --n) ASSERT_EQ(At(table, n), Row(n));
  EXPECT_LE(counting.calls(Op::Read) - forward, 6);
  // A raw read inside the window leaves the position where it was.
  table.GoToRecord(10);
  table.GoToRecord(11);
  table.ReadRecordRaw(40);
  EXPECT_EQ(storage::Trim(table.GetField(1)), Row(40));
  EXPECT_EQ(table.RecordNumber(), 11);
}

// Writes through the table itself and through another table object on the same file; each read
// afterwards, of the record written or of its neighbours in the window, shows the new bytes.
TEST_F(ReadAheadTest, AWriteThroughAnyTableIsSeenInsideTheWindow) {
  storage::DbfTable table = storage::Open("rows.dbf");
  storage::DbfTable other = storage::Open("rows.dbf");
  Scan(table, 1, 3);  // the window now holds records 3 onwards

  table.GoToRecord(4);
  table.SetField(1, "written here");
  table.WriteRecord();
  EXPECT_EQ(At(table, 5), Row(5));
  EXPECT_EQ(At(table, 4), "written here");

  Scan(table, 5, 7);
  other.GoToRecord(8);
  other.SetField(1, "written by the other");
  other.WriteRecord();
  other.WriteRecordAt(9);  // the same bytes again, by number
  EXPECT_EQ(At(table, 8), "written by the other");
  EXPECT_EQ(At(table, 9), "written by the other");
  EXPECT_EQ(At(table, 10), Row(10));

  // A change kept in the buffer and left by moving on is written back before the next read.
  Scan(table, 11, 13);
  table.SetField(1, "moved away from");
  EXPECT_EQ(At(table, 14), Row(14));
  EXPECT_EQ(At(table, 13), "moved away from");
  EXPECT_EQ(At(other, 13), "moved away from");
}

TEST_F(ReadAheadTest, AppendsPacksAndZapsAreSeenByEveryTable) {
  storage::DbfTable table = storage::Open("rows.dbf");
  storage::DbfTable other = storage::Open("rows.dbf");
  Scan(table, kRecords - 3, kRecords);
  Scan(other, 1, 3);

  table.BlankBuffer();
  table.SetField(1, "appended");
  table.AppendRecord();
  EXPECT_EQ(At(table, kRecords + 1), "appended");
  EXPECT_EQ(At(table, kRecords), Row(kRecords));
  other.ReadHeader();
  EXPECT_EQ(At(other, kRecords + 1), "appended");

  // Every other record of the first ten deleted and packed: the records move down.
  Scan(other, 1, 4);
  for (int n = 1; n <= 10; n += 2) {
    table.GoToRecord(n);
    table.MarkDeleted();
    table.WriteRecord();
  }
  table.Pack();
  ASSERT_EQ(table.TakeError(), storage::kDbfOk);
  EXPECT_EQ(At(table, 1), Row(2));
  EXPECT_EQ(At(other, 5), Row(10));
  EXPECT_EQ(At(other, 4), Row(8));
  // Still counting the records before the pack, the other table finds the last ones gone.
  EXPECT_EQ(At(other, kRecords + 1), "code 2");
  other.ReadHeader();
  EXPECT_EQ(other.RecordCount(), kRecords + 1 - 5);
  EXPECT_EQ(At(other, kRecords - 4), "appended");

  Scan(other, 1, 3);
  table.Zap();
  EXPECT_EQ(At(other, 4), "code 2");
  EXPECT_EQ(table.RecordCount(), 0);
}

// A cut made underneath the open table, through another handle of the file layer: a record past
// the new end reads short (code 2), though the window had held it, and the records before it
// still read. A header that counts more records than the file holds reads the same way.
TEST_F(ReadAheadTest, ARecordPastACutReadsShortEvenWhenTheWindowHeldIt) {
  constexpr uint64_t kHeaderLength = 65, kRecordLength = 101;
  {
    storage::DbfTable table = storage::Open("rows.dbf");
    Scan(table, 1, 3);
    const int cutter = disk_.OpenReadWrite("rows.dbf");
    ASSERT_TRUE(disk_.Resize(cutter, kHeaderLength + 10 * kRecordLength + 50));  // ten and a half
    disk_.Close(cutter);
    EXPECT_EQ(At(table, 4), Row(4));
    EXPECT_EQ(At(table, 11), "code 2");
    EXPECT_EQ(At(table, 12), "code 2");
    for (int n = 5; n <= 10; ++n) EXPECT_EQ(At(table, n), Row(n));
    EXPECT_EQ(At(table, 11), "code 2");
  }
  Bytes counted_long = ReadFile<Bytes>("rows.dbf");
  counted_long[4] = static_cast<uint8_t>((kRecords + 50) & 0xFF);
  counted_long[5] = static_cast<uint8_t>((kRecords + 50) >> 8);
  disk_.Put("rows.dbf", counted_long);
  storage::DbfTable table = storage::Open("rows.dbf");
  for (int n = 1; n <= kRecords; ++n) ASSERT_EQ(At(table, n), Row(n));
  EXPECT_EQ(At(table, kRecords + 1), "code 2");
  EXPECT_EQ(At(table, kRecords + 50), "code 2");
}

// A read fault at any of a scan's reads, window reads included, fails exactly one record, the
// one that read asked for, with code 2; every other record reads right. A fault that stays fails
// every record from its read on.
TEST_F(ReadAheadTest, AReadFaultFailsTheRecordItsReadWasFor) {
  for (int failing = 1; failing <= 5; ++failing) {
    SCOPED_TRACE("read " + std::to_string(failing) + " of the scan fails");
    storage::FaultyFileLayer faulty(disk_);
    storage::SetFileLayer(&faulty);
    storage::DbfTable table = storage::Open("rows.dbf");
    faulty.FailAt(Op::Read, failing);
    int failed = 0;
    for (int n = 1; n <= kRecords; ++n) {
      const std::string text = At(table, n);
      if (text == Row(n)) continue;
      EXPECT_EQ(text, "code 2") << "record " << n;
      ++failed;
    }
    EXPECT_EQ(faulty.fired(Op::Read), 1);
    EXPECT_EQ(failed, 1);
  }
  storage::FaultyFileLayer faulty(disk_);
  storage::SetFileLayer(&faulty);
  storage::DbfTable table = storage::Open("rows.dbf");
  faulty.FailAt(Op::Read, 1, true);
  int failed = 0;
  for (int n = 1; n <= kRecords; ++n) failed += At(table, n) == "code 2";
  EXPECT_EQ(failed, kRecords);
}

}  // namespace
