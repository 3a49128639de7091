// Several handles and several table objects on one file: every read sees every write, growth and
// cut made before it, also once the file has grown far past the size it had when it was opened.
#include <gtest/gtest.h>

#include <fstream>

#include "storage/file_layer.h"
#include "table_fixture.h"

namespace {

class SharedFileTest : public TableTest {};

// Far past the end of a small file.
constexpr uint64_t kFarOffset = uint64_t{3} << 20;

int64_t ReadText(int file, uint64_t offset, size_t size, std::string& text) {
  text.assign(size, '?');
  const int64_t got = storage::SystemFiles().ReadAt(file, text.data(), size, offset);
  text.resize(got > 0 ? static_cast<size_t>(got) : 0);
  return got;
}

TEST_F(SharedFileTest, HandlesOnOneFileSeeGrowthCutsAndOutsideAppends) {
  storage::FileLayer& files = storage::SystemFiles();
  WriteFile("data.bin", Text("abcdef"));
  const int first = files.OpenReadWrite("data.bin");
  const int second = files.OpenReadWrite("data.bin");
  ASSERT_GE(first, 0);
  ASSERT_GE(second, 0);
  std::string text;

  ASSERT_EQ(files.WriteAt(first, "XY", 2, 1), 2);
  EXPECT_EQ(ReadText(second, 0, 6, text), 6);
  EXPECT_EQ(text, "aXYdef");

  // Growth far past the first end, then a read that straddles the new end.
  ASSERT_EQ(files.WriteAt(first, "tail", 4, kFarOffset), 4);
  EXPECT_EQ(ReadText(second, kFarOffset, 10, text), 4);
  EXPECT_EQ(text, "tail");
  EXPECT_EQ(ReadText(second, 100, 3, text), 3);
  EXPECT_EQ(text, std::string(3, '\0'));  // the hole reads as zeros, as with pread

  // A cut through one handle: the other reads nothing of what was cut off.
  ASSERT_TRUE(files.Resize(first, 4));
  EXPECT_EQ(ReadText(second, kFarOffset, 4, text), 0);
  EXPECT_EQ(ReadText(second, 2, 10, text), 2);
  EXPECT_EQ(text, "Yd");

  // Bytes appended by someone outside the layer are seen on the next read past the known end.
  {
    std::ofstream out("data.bin", std::ios::binary | std::ios::app);
    out << "ghi";
  }
  EXPECT_EQ(ReadText(second, 3, 10, text), 4);
  EXPECT_EQ(text, "dghi");

  // Emptying the file by creating it again, while both handles stay open.
  const int third = files.Create("data.bin");
  ASSERT_GE(third, 0);
  EXPECT_EQ(ReadText(first, 0, 4, text), 0);
  ASSERT_EQ(files.WriteAt(third, "new", 3, 0), 3);
  EXPECT_EQ(ReadText(second, 0, 10, text), 3);
  EXPECT_EQ(text, "new");

  // Closing some handles leaves the others working.
  files.Close(first);
  files.Close(third);
  EXPECT_EQ(ReadText(second, 0, 3, text), 3);
  EXPECT_EQ(text, "new");
  files.Close(second);
  EXPECT_EQ(files.ReadAt(second, text.data(), 1, 0), -1);  // a closed handle reads nothing
}

TEST_F(SharedFileTest, TwoTablesSeeAppendsFieldWritesPacksAndZaps) {
  // Records of 501 bytes: 3000 appended ones take the file far past its first size.
  MakeTable("wide.dbf", {{"LEFT", 250}, {"RIGHT", 250}}, {{"one", "1"}, {"two", "2"}});
  storage::DbfTable first = storage::Open("wide.dbf");
  storage::DbfTable second = storage::Open("wide.dbf");
  auto left = [](storage::DbfTable& table) { return storage::Trim(table.GetFieldByName("LEFT")); };

  first.SetFieldByName("LEFT", "changed");
  first.WriteRecord();
  second.GoToRecord(1);
  EXPECT_EQ(left(second), "changed");

  first.AppendBlankRecords(3000);
  first.SetFieldByName("LEFT", "last");
  first.WriteRecord();
  first.WriteHeader();
  second.ReadHeader();
  ASSERT_EQ(second.RecordCount(), 3002);
  second.GoToRecord(3002);
  EXPECT_EQ(left(second), "last");
  second.SetFieldByName("RIGHT", "from second");
  second.WriteRecord();
  first.GoToRecord(3002);
  EXPECT_EQ(storage::Trim(first.GetFieldByName("RIGHT")), "from second");

  first.GoToRecord(1);
  first.MarkDeleted();
  first.Pack();
  ASSERT_EQ(first.TakeError(), 0);
  // Still counting 3002 records, the second table finds the last one gone, not stale bytes.
  second.GoToRecord(3002);
  EXPECT_EQ(second.TakeError(), storage::kDbfShortRead);
  second.ReadHeader();
  EXPECT_EQ(second.RecordCount(), 3001);
  second.GoToRecord(1);
  EXPECT_EQ(left(second), "two");
  second.GoToRecord(3001);
  EXPECT_EQ(left(second), "last");

  first.Zap();
  second.GoToRecord(1);
  EXPECT_EQ(second.TakeError(), storage::kDbfShortRead);
  second.ReadHeader();
  EXPECT_EQ(second.RecordCount(), 0);
  EXPECT_EQ(first.TakeError(), 0);
}

}  // namespace
