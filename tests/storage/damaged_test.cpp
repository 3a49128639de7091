// Damaged table files: Open refuses them with the right code, or opens them and reads safely.
#include <gtest/gtest.h>

#include <functional>
#include <random>

#include "table_fixture.h"

namespace {

class DamagedTest : public TableTest {};

Bytes GoodFile() {
  return Concat({Header(2, 65, 4), Descriptor("NAME", 'C', 1, 3, 0), Bytes{0x0D}, Text(" ABC"), Text(" DEF"),
                 Bytes{0x1A}});
}

Bytes GoodFilePrefix(size_t size) {
  const Bytes file = GoodFile();
  return Bytes(file.begin(), file.begin() + static_cast<std::ptrdiff_t>(size));
}

TEST_F(DamagedTest, OpenRefusesDamagedHeaders) {
  struct Case {
    const char* what;
    std::function<Bytes()> file;
    const char* printed;
    size_t tones;
  } cases[] = {
      {"empty file", [] { return Bytes{}; }, "1\n", 2},
      {"truncated header", [] { return GoodFilePrefix(20); }, "1\n", 2},
      {"header length below 32",
       [] {
         Bytes f = GoodFile();
         f[8] = 31;
         return f;
       },
       "1\n", 2},
      {"negative record count",
       [] {
         Bytes f = GoodFile();
         f[7] = 0x80;
         return f;
       },
       "1\n", 2},
      {"wrong terminator",
       [] {
         Bytes f = GoodFile();
         f[64] = 0x0A;
         return f;
       },
       "1\n", 2},  // the tone from reading the descriptors and the one from Open
      {"descriptors cut short", [] { return GoodFilePrefix(50); }, "1\n", 2},
      {"no terminator", [] { return GoodFilePrefix(64); }, "1\n", 2},
      {"more than 255 fields",
       [] {
         Bytes f = GoodFile();
         f[8] = 0x00, f[9] = 0x21;  // 8448: 263 fields
         return f;
       },
       "16\n", 1},
      // A record too short for its fields: every read would "succeed" with a length of 0.
      {"record length 0",
       [] { return Concat({Header(3, 65, 0), Descriptor("NAME", 'C', 1, 3, 0), Bytes{0x0D}}); },
       "1\n", 1},
      {"fields longer than the record",
       [] {
         return Concat({Header(1, 97, 4), Descriptor("EMPTY", 'C', 1, 0, 0),
                        Descriptor("HUGE", 'C', 1, 200, 0), Bytes{0x0D}, Text(" ABC"), Bytes{0x1A}});
       },
       "1\n", 1},
      // The terminator would be the first record's deletion flag (here 0x0D, so it reads as
      // one), and the first record written would overwrite it.
      {"header length ending with the last descriptor",
       [] { return Concat({Header(1, 64, 4), Descriptor("NAME", 'C', 1, 3, 0), Bytes{0x0D}, Text("ABC"), Bytes{0x1A}}); },
       "1\n", 1},
      {"no records where the count says",
       [] { return GoodFilePrefix(66); },
       "2\n", 2},
  };
  for (const Case& c : cases) {
    WriteFile("bad.dbf", c.file());
    ForgetTones();
    EXPECT_EQ(OpenFailure("bad.dbf"), c.printed) << c.what;
    EXPECT_EQ(ErrorTones(), c.tones) << c.what;
  }
}

TEST_F(DamagedTest, RecordCountLargerThanTheFileFailsOnTheMissingRecord) {
  Bytes f = GoodFile();
  f[4] = 200;
  WriteFile("bad.dbf", f);
  storage::DbfTable table = storage::Open("bad.dbf");
  table.GoToRecord(2);
  EXPECT_EQ(table.GetField(1), "DEF");
  table.GoToRecord(3);  // only the 0x1A byte is there
  EXPECT_EQ(table.TakeError(), 2);
  table.GoToRecord(150);
  EXPECT_EQ(table.TakeError(), 2);
}

TEST_F(DamagedTest, TheLargestRecordCountHasNoRecordAfterIt) {
  // A header counting INT32_MAX records over a file that holds one.
  Bytes f = GoodFilePrefix(69);
  f[4] = f[5] = f[6] = 0xFF, f[7] = 0x7F;
  f.push_back(0x1A);
  WriteFile("bad.dbf", f);
  storage::DbfTable table = storage::Open("bad.dbf");
  EXPECT_EQ(table.GetField(1), "ABC");
  table.GoBottom();  // the record is not in the file, but it becomes current
  EXPECT_EQ(table.TakeError(), 2);
  EXPECT_EQ(table.RecordNumber(), INT32_MAX);
  table.SkipNext();
  table.Next();
  EXPECT_EQ(table.RecordNumber(), INT32_MAX);
  EXPECT_EQ(table.TakeError(), 0);
  table.AppendRecord();  // no count is left for another record
  EXPECT_EQ(table.TakeError(), 6);
  EXPECT_EQ(table.RecordCount(), INT32_MAX);
  table.Close();
  EXPECT_EQ(ReadFile<Bytes>("bad.dbf"), f);
}

TEST_F(DamagedTest, RandomBytesNeverCrash) {
  std::mt19937 random(2024);
  for (int round = 0; round < 300; ++round) {
    Bytes file(random() % 400, 0);
    for (auto& b : file) b = static_cast<uint8_t>(random());
    if (round % 3 == 0 && file.size() > 12) {  // plausible sizes so that some files open
      file[8] = static_cast<uint8_t>(33 + 32 * (random() % 4)), file[9] = 0;
      file[10] = static_cast<uint8_t>(random() % 40), file[11] = 0;
      file[5] = file[6] = file[7] = 0;
    }
    WriteFile("random.dbf", file);
    ::testing::internal::CaptureStdout();
    try {
      storage::DbfTable table = storage::Open("random.dbf");
      for (int i = 0; i <= table.FieldCount() + 1; ++i) table.GetField(i);
      table.GoBottom();
      table.SetField(1, "12");
      table.TakeError();
      table.Pack();
    } catch (const platform::ProgramEnd& end) {
      EXPECT_EQ(end.status, 0);
    }
    const std::string printed = ::testing::internal::GetCapturedStdout();
    EXPECT_TRUE(printed.empty() || printed == "1\n" || printed == "2\n" || printed == "16\n") << printed;
  }
}

}  // namespace
