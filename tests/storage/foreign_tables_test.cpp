// Tables other programs wrote: other version bytes, memo files beside them, names stored in lower
// or mixed case or with junk after their zero byte. Reading one never changes it, its fields are
// found by name in any case, and a write keeps its version byte. Formats a dBASE III engine cannot
// read stay refused.
#include <gtest/gtest.h>

#include <filesystem>

#include "storage/file_layer.h"
#include "table_fixture.h"

namespace {

class ForeignTableTest : public TableTest {};

// An 11-byte stored name: the given bytes, zero-padded.
Bytes StoredName(const std::string& bytes) {
  Bytes name(bytes.begin(), bytes.end());
  name.resize(11, 0);
  return name;
}

Bytes ForeignDescriptor(const std::string& stored_name, char type, uint8_t length, uint8_t decimals) {
  Bytes d = Descriptor("", type, 0, length, decimals);
  const Bytes name = StoredName(stored_name);
  std::copy(name.begin(), name.end(), d.begin());
  return d;
}

struct ForeignTable {
  const char* what;
  uint8_t version;
  const char* memo_file;  // nullptr: none beside the table
  std::string first_name, second_name;  // as stored, junk after a zero byte included
  const char* first_found, *second_found;  // FieldName of each
};

// Two records of a C field of 6 and a second field, memo (M, 10) when the table has a memo file
// and N 4.1 otherwise, under a header dated 1 June 1999 with reserved bytes set.
Bytes TableBytes(const ForeignTable& t) {
  const bool memo = t.memo_file != nullptr;
  Bytes header = Header(2, 97, 17);
  header[0] = t.version;
  header[1] = 99, header[2] = 6, header[3] = 1;
  header[29] = 0x57;  // a language driver byte, as GDAL writes
  const Bytes second = memo ? ForeignDescriptor(t.second_name, 'M', 10, 0)
                            : ForeignDescriptor(t.second_name, 'N', 10, 1);
  return Concat({header, ForeignDescriptor(t.first_name, 'C', 6, 0), second, Bytes{0x0D},
                 Text(" Giants         1"), Text(" Jets          22"), Bytes{0x1A}});
}

const ForeignTable kForeignTables[] = {
    {"dBASE III+ with memo", 0x83, "t.dbt", "NAME", "NOTES", "NAME", "NOTES"},
    {"dBASE III+ memo version, no memo file", 0x83, nullptr, "NAME", "SCORE", "NAME", "SCORE"},
    {"dBASE IV with memo", 0x8B, "t.dbt", "NAME", "NOTES", "NAME", "NOTES"},
    {"dBASE IV memo version, no memo file", 0x8B, nullptr, "NAME", "SCORE", "NAME", "SCORE"},
    {"FoxPro with memo", 0xF5, "t.fpt", "NAME", "NOTES", "NAME", "NOTES"},
    {"FoxPro memo version, no memo file", 0xF5, nullptr, "NAME", "SCORE", "NAME", "SCORE"},
    {"lower-case names", 0x03, nullptr, "name", "score", "name", "score"},
    {"mixed-case names", 0x03, nullptr, "Name", "Score", "Name", "Score"},
    {"junk after the zero byte", 0x03, nullptr, std::string("NAME\0g\x15r", 8), std::string("SCORE\0\x01", 7),
     "NAME", "SCORE"},
};

Bytes MemoBytes() {
  Bytes memo(512, 0);
  memo[0] = 2;  // the next free block
  const Bytes note = Text("a long note\x1A\x1A");
  memo.insert(memo.end(), note.begin(), note.end());
  return memo;
}

std::string Lower(const std::string& text) {
  std::string lower = text;
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return lower;
}

TEST_F(ForeignTableTest, ReadingATableLeavesItAndItsMemoFileByteForByte) {
  for (const ForeignTable& t : kForeignTables) {
    SCOPED_TRACE(t.what);
    const Bytes table_bytes = TableBytes(t);
    WriteFile("t.dbf", table_bytes);
    if (t.memo_file) WriteFile(t.memo_file, MemoBytes());
    storage::FaultyFileLayer counting(storage::SystemFiles());
    storage::SetFileLayer(&counting);
    {
      storage::DbfTable table = storage::Open("t.dbf");
      ASSERT_EQ(table.FieldCount(), 2);
      EXPECT_EQ(table.FieldName(1), t.first_found);
      EXPECT_EQ(table.FieldName(2), t.second_found);
      const std::string first = t.first_found, second = t.second_found;
      for (const std::string& asked : {first, storage::UpperCase(first), Lower(first), " " + Lower(first) + " "}) {
        EXPECT_EQ(table.FieldIndex(asked), 1) << asked;
      }
      for (const std::string& asked : {second, storage::UpperCase(second), Lower(second)}) {
        EXPECT_EQ(table.FieldIndex(asked), 2) << asked;
      }
      EXPECT_EQ(table.GetFieldByName("name"), "Giants");
      table.SkipNext();
      EXPECT_EQ(table.GetFieldByName("NAME"), "Jets  ");
      EXPECT_EQ(table.GetFieldByName(Lower(second)), "        22");
      table.GoTop();
      EXPECT_EQ(table.TakeError(), 0);
    }
    storage::SetFileLayer(nullptr);
    EXPECT_EQ(counting.calls(storage::FaultyFileLayer::Op::Write), 0);
    EXPECT_EQ(ReadFile<Bytes>("t.dbf"), table_bytes);
    if (t.memo_file) {
      EXPECT_EQ(ReadFile<Bytes>(t.memo_file), MemoBytes());
      std::filesystem::remove(t.memo_file);
    }
  }
}

// A change of a record or an appended record writes the header back: today's date and the new
// count, the version byte and every other header byte as the file had them.
TEST_F(ForeignTableTest, AWriteKeepsTheVersionByte) {
  for (const ForeignTable& t : kForeignTables) {
    SCOPED_TRACE(t.what);
    const Bytes table_bytes = TableBytes(t);
    WriteFile("t.dbf", table_bytes);
    {
      storage::DbfTable table = storage::Open("t.dbf");
      table.SetFieldByName("name", "Bears");
      table.AppendBlankRecord();
      table.SetFieldByName("Name", "Lions");
      EXPECT_EQ(table.TakeError(), 0);
    }
    const Bytes after = ReadFile<Bytes>("t.dbf");
    Bytes header(table_bytes.begin(), table_bytes.begin() + 32);
    header[1] = 124, header[2] = 3, header[3] = 5, header[4] = 3;
    EXPECT_EQ(Bytes(after.begin(), after.begin() + 32), header);
    EXPECT_EQ(Bytes(after.begin() + 32, after.begin() + 97), Bytes(table_bytes.begin() + 32, table_bytes.begin() + 97));
    EXPECT_EQ(Bytes(after.begin() + 97, after.end()),
              Concat({Text(" Bears          1"), Text(" Jets          22"), Text(" Lions           "), Bytes{0x1A}}));
  }
}

// The engine's own tables: created with version 3, read and closed without a change, and
// rewritten with version 3 after a write.
TEST_F(ForeignTableTest, TheEnginesOwnTablesStayAsTheyWere) {
  MakeTable("own.dbf", {{"Week", 2}, {"Home", 2}}, {{"01", "NY"}, {"02", "DA"}});
  const Bytes made = ReadFile<Bytes>("own.dbf");
  EXPECT_EQ(made[0], 3);
  {
    storage::DbfTable table = storage::Open("own.dbf");
    EXPECT_EQ(table.GetFieldByName("home"), "NY");
    table.GoBottom();
  }
  EXPECT_EQ(ReadFile<Bytes>("own.dbf"), made);
  {
    storage::DbfTable table = storage::Open("own.dbf");
    table.SetFieldByName("week", "03");
  }
  Bytes changed = made;
  changed[97 + 1] = '0', changed[97 + 2] = '3';
  EXPECT_EQ(ReadFile<Bytes>("own.dbf"), changed);
}

// What a dBASE III engine cannot read is refused with the code of a damaged header and left as
// it was.
TEST_F(ForeignTableTest, OtherFormatsAreRefused) {
  auto visual_foxpro = [] {
    // Two fields, then the terminator and the 263-byte block that names the database.
    Bytes header = Header(1, 32 + 64 + 1 + 263, 17);
    header[0] = 0x30;
    Bytes block(263, 0);
    return Concat({header, ForeignDescriptor("NAME", 'C', 6, 0), ForeignDescriptor("SCORE", 'N', 10, 1),
                   Bytes{0x0D}, block, Text(" Giants         1"), Bytes{0x1A}});
  };
  auto dbase_7 = [] {
    // 32 header bytes, a 32-byte language driver name and 4 reserved, then 48-byte descriptors.
    Bytes header = Header(1, 68 + 2 * 48 + 1, 17);
    header[0] = 0x04;
    Bytes driver(36, 0);
    auto descriptor = [](const std::string& name, char type, uint8_t length) {
      Bytes d(48, 0);
      std::copy(name.begin(), name.end(), d.begin());
      d[32] = static_cast<uint8_t>(type);
      d[33] = length;
      return d;
    };
    return Concat({header, driver, descriptor("NAME", 'C', 6), descriptor("SCORE", 'N', 10), Bytes{0x0D},
                   Text(" Giants         1"), Bytes{0x1A}});
  };
  auto dbase_2 = [] {
    // Version 2, a 16-bit count, the date, the record length, then 16-byte descriptors in a
    // header of 521 bytes.
    Bytes file = {0x02, 1, 0, 6, 1, 99, 17, 0};
    Bytes descriptors(32 * 16, 0);
    const Bytes name = StoredName("NAME");
    std::copy(name.begin(), name.end(), descriptors.begin());
    descriptors[11] = 'C', descriptors[12] = 6;
    descriptors[16] = 0x0D;
    file = Concat({file, descriptors, Bytes{0x0D}, Text(" Giants         1"), Bytes{0x1A}});
    return file;
  };
  const struct {
    const char* what;
    Bytes file;
    uint8_t code;
  } cases[] = {
      {"Visual FoxPro", visual_foxpro(), storage::kDbfBadHeader},
      {"dBASE 7", dbase_7(), storage::kDbfBadHeader},
      {"dBASE II", dbase_2(), storage::kDbfTooManyFields},  // its first name's bytes read as a header length
  };
  for (const auto& c : cases) {
    WriteFile("other.dbf", c.file);
    const storage::OpenedTable opened = storage::TryOpen("other.dbf");
    EXPECT_FALSE(opened.table.has_value()) << c.what;
    EXPECT_EQ(opened.code, c.code) << c.what;
    EXPECT_EQ(ReadFile<Bytes>("other.dbf"), c.file) << c.what;
  }
}

}  // namespace
