/*
 * Checks how a table file is opened, walked, read, searched and used in sums, mostly against one
 * three-record table assembled byte by byte, so a mistake in the storage code's writer cannot hide
 * a matching one in its reader. Most tests build a file, open it and compare the current record,
 * the field texts and the pending error code. That code is state kept in the table: once set it
 * blocks moves and reads until TakeError hands it over and clears it, so a test has to take one
 * code before provoking the next. The last part checks the order of the class's virtual
 * operations.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "storage/file_layer.h"
#include "table_fixture.h"

namespace {

class ReadTest : public TableTest {
 protected:
  // GAMES: WEEK C2, HOME C3, SCORE N5.1, PLAYED D, DONE L; records built by hand.
  void MakeGames() {
    // The second argument is the header length: 32 bytes, 32 for each of the 5 fields and the
    // terminator, 193 in all. The third is the record length, whose leading 1 is the deletion
    // flag: 1+2+3+5+8+1 = 20. A field added here must change both sums and each record below.
    const Bytes header = Concat({Header(3, 32 + 5 * 32 + 1, 1 + 2 + 3 + 5 + 8 + 1),
                                 Descriptor("WEEK", 'C', 0, 2, 0), Descriptor("HOME", 'C', 0, 3, 0),
                                 Descriptor("SCORE", 'N', 0, 5, 1), Descriptor("PLAYED", 'D', 0, 8, 0),
                                 Descriptor("DONE", 'L', 0, 1, 0), Bytes{0x0D}});
    // The first record splits into a blank flag, "01", "NYG", " 12.5", "20240305" and "T". Later
    // tests rely on the odd values: NYG stands in records 1 and 3, and record 3 has a SCORE that
    // is not a number.
    WriteFile("games.dbf", Concat({header, Text(" 01NYG 12.520240305T"), Text(" 02DAL  7.020240310F"),
                                    Text(" 03NYG  abc19991231 "), Bytes{0x1A}}));
  }
};

// A new file already holds one C field of width 10 but no records, and record number 0 means that
// there is no current record.
TEST_F(ReadTest, CreatedFileOpensWithThePlaceholderField) {
  storage::CreateTableFile("new.dbf");
  storage::DbfTable table = storage::Open("new.dbf");
  EXPECT_EQ(table.FieldCount(), 1);
  EXPECT_EQ(table.FieldName(1), "NEWFIELD");
  EXPECT_EQ(table.FieldType(1), 'C');
  EXPECT_EQ(table.FieldLength(1), 10);
  EXPECT_EQ(table.RecordCount(), 0);
  EXPECT_EQ(table.RecordNumber(), 0);
  EXPECT_EQ(table.LastUpdateText(), "03/05/24");
}

// With no table to hold a code for TakeError, the failure is reported as printed text and one
// tone.
TEST_F(ReadTest, MissingFilePrintsThreeAndEndsTheProgram) {
  EXPECT_EQ(OpenFailure("nothere.dbf"), "3\n");
  EXPECT_EQ(ErrorTones(), 1u);
}

// The name is lowered on disk when the file is created, while the table keeps the spelling given
// to Open. The check that Schedule.DBF is absent needs a file system that tells case apart.
TEST_F(ReadTest, NamesResolveWithoutRegardToCase) {
  storage::CreateTableFile("Schedule.DBF");
  EXPECT_TRUE(std::filesystem::exists("schedule.dbf"));
  EXPECT_FALSE(std::filesystem::exists("Schedule.DBF"));
  storage::DbfTable table = storage::Open("SCHEDULE.dbf");
  EXPECT_EQ(table.TableFileName(), "SCHEDULE.dbf");
  EXPECT_EQ(table.TableDirectory(), "");
}

// The directory part keeps its closing slash, so the two parts joined give the name passed to
// Open.
TEST_F(ReadTest, FileNameAndDirectoryParts) {
  std::filesystem::create_directory("season");
  storage::CreateTableFile("season/user.dbf");
  storage::DbfTable table = storage::Open("season/user.dbf");
  EXPECT_EQ(table.TableFileName(), "user.dbf");
  EXPECT_EQ(table.TableDirectory(), "season/");
}

// With no records both ends are reported at once, and a field reads as blanks of its full width,
// here 4, rather than as an empty text.
TEST_F(ReadTest, EmptyTableNavigationChangesNothing) {
  MakeTable("empty.dbf", {{"WEEK", 4}}, {});
  storage::DbfTable table = storage::Open("empty.dbf");
  table.GoToRecord(1);
  table.GoTop();
  table.SkipNext();
  table.GoBottom();
  EXPECT_EQ(table.RecordNumber(), 0);
  EXPECT_TRUE(table.AtTop());
  EXPECT_TRUE(table.AtEnd());
  EXPECT_EQ(table.GetField(1), "    ");
  EXPECT_EQ(table.TakeError(), 0);
}

TEST_F(ReadTest, MovingStopsAtBothEndsWithoutACode) {
  MakeGames();
  storage::DbfTable table = storage::Open("games.dbf");
  EXPECT_EQ(table.RecordNumber(), 1);
  EXPECT_TRUE(table.AtTop());
  table.SkipPrevious();
  EXPECT_EQ(table.RecordNumber(), 1);
  table.GoBottom();
  EXPECT_TRUE(table.AtEnd());
  table.SkipNext();
  table.Next();
  EXPECT_EQ(table.RecordNumber(), 3);
  EXPECT_TRUE(table.AtEnd());
  // Record numbers run from 1 to 3 here, so 0 and 4 are just outside; both are ignored without a
  // code or a tone.
  table.GoToRecord(0);
  table.GoToRecord(4);
  EXPECT_EQ(table.RecordNumber(), 3);
  EXPECT_EQ(table.TakeError(), 0);
  EXPECT_TRUE(Tones().empty());
}

TEST_F(ReadTest, FieldValuesByTypeAndName) {
  MakeGames();
  storage::DbfTable table = storage::Open("games.dbf");
  EXPECT_EQ(table.GetFieldByName("week"), "01");
  EXPECT_EQ(table.GetFieldByName("  Home "), "NYG");
  EXPECT_EQ(table.GetFieldByName("SCORE"), " 12.5");  // leading blank kept
  // A D field is stored as 20240305 but handed out as month/day/year.
  EXPECT_EQ(table.GetFieldByName("played"), "03/05/24");
  EXPECT_EQ(table.GetFieldByName("DONE"), "T");
  EXPECT_EQ(table.FieldIndex("week"), 1);
  EXPECT_EQ(table.FieldIndex(" week "), 1);
  EXPECT_EQ(table.FieldTypeByName("score"), 'N');
  EXPECT_EQ(table.FieldDecimalsByName("score"), 1);
  EXPECT_EQ(table.FieldLengthByName("played"), 8);
  EXPECT_EQ(table.FieldTypeByName("nothing"), ' ');
  EXPECT_EQ(table.FieldLengthByName("nothing"), 0);
  EXPECT_EQ(table.TakeError(), 0);  // the descriptor queries set no code
  // Reading a field of another record moves the table there and leaves it there. Record 9 does not
  // exist, so the next read gives an empty text and the position stays at 2.
  EXPECT_EQ(table.GetFieldOfRecordByName(2, "HOME"), "DAL");
  EXPECT_EQ(table.RecordNumber(), 2);
  EXPECT_EQ(table.GetFieldOfRecord(9, 2), "");
  EXPECT_EQ(table.RecordNumber(), 2);
  EXPECT_EQ(table.GetFieldOfRecord(0, 2), "DAL");  // below 1 reads the current record
  EXPECT_EQ(table.RecordLength(), 20);
  EXPECT_TRUE(Tones().empty());
}

TEST_F(ReadTest, UnknownNameDisablesTheTableUntilTakeError) {
  MakeGames();
  storage::DbfTable table = storage::Open("games.dbf");
  // The unknown name leaves code 9 pending. The move to record 2 is then ignored, and even the
  // valid name WEEK reads as empty.
  EXPECT_EQ(table.GetFieldByName("nosuch"), "");
  EXPECT_EQ(ErrorTones(), 1u);
  table.GoToRecord(2);
  EXPECT_EQ(table.RecordNumber(), 1);
  EXPECT_EQ(table.GetFieldByName("WEEK"), "");
  EXPECT_EQ(table.FieldName(1), "");
  EXPECT_EQ(table.RecordCount(), 3);  // counts still answer
  EXPECT_EQ(table.TakeError(), 9);
  EXPECT_EQ(table.TakeError(), 0);
  table.GoToRecord(2);
  EXPECT_EQ(table.GetFieldByName("WEEK"), "02");
}

TEST_F(ReadTest, FieldNameOutOfRangeSetsNine) {
  MakeGames();
  storage::DbfTable table = storage::Open("games.dbf");
  EXPECT_EQ(table.FieldName(6), "");
  // Taking the code here matters: while it was pending, GetField(0) would give an empty text
  // whatever its index.
  EXPECT_EQ(table.TakeError(), 9);
  EXPECT_EQ(table.GetField(0), "");
  EXPECT_EQ(table.TakeError(), 9);
}

TEST_F(ReadTest, GoingToTheCurrentRecordDropsChanges) {
  MakeGames();
  storage::DbfTable table = storage::Open("games.dbf");
  table.GoToRecord(2);
  table.SetFieldByName("HOME", "XXX");
  EXPECT_EQ(table.GetFieldByName("HOME"), "XXX");
  // Going to the current record reads it from the file again, so the unsaved XXX is lost.
  table.GoToRecord(2);
  EXPECT_EQ(table.GetFieldByName("HOME"), "DAL");
  // Moving away writes the change back.
  table.SetFieldByName("HOME", "PHI");
  table.GoToRecord(1);
  table.GoToRecord(2);
  EXPECT_EQ(table.GetFieldByName("HOME"), "PHI");
}

TEST_F(ReadTest, LocateSearchesForwardFromTheCurrentRecord) {
  MakeGames();
  storage::DbfTable table = storage::Open("games.dbf");
  table.GoToRecord(2);
  table.LocateByName("HOME", "DA");  // only in the current record
  EXPECT_EQ(table.RecordNumber(), 2);
  // NY occurs in records 1 and 3, so landing on 3 shows that the search runs forward. A miss, as
  // with ZZ below, leaves the position alone.
  table.LocateByName("HOME", "NY");  // in record 3 (not wrapping to 1)
  EXPECT_EQ(table.RecordNumber(), 3);
  table.GoToRecord(2);
  table.LocateByName("HOME", "ZZ");
  EXPECT_EQ(table.RecordNumber(), 2);
  table.LocateByName("HOME", "");
  EXPECT_EQ(table.RecordNumber(), 2);
  EXPECT_EQ(table.TakeError(), 0);
  // The field is read even for an empty text: a wrong field is still refused.
  table.Locate(9, "");
  EXPECT_EQ(table.TakeError(), 9);
  EXPECT_EQ(table.RecordNumber(), 2);
}

TEST_F(ReadTest, NumericArithmetic) {
  MakeGames();
  storage::DbfTable table = storage::Open("games.dbf");
  EXPECT_DOUBLE_EQ(table.FieldPlusByName("SCORE", 1), 13.5);
  EXPECT_DOUBLE_EQ(table.FieldMinusByName("SCORE", 2.5), 10);
  EXPECT_DOUBLE_EQ(table.FieldTimesByName("SCORE", 2), 25);
  EXPECT_DOUBLE_EQ(table.FieldPlusFieldByName("SCORE", "WEEK"), 13.5);  // WEEK "01" reads as 1
  EXPECT_DOUBLE_EQ(table.FieldMinusFieldByName("SCORE", "WEEK"), 11.5);
  EXPECT_DOUBLE_EQ(table.FieldTimesFieldByName("SCORE", "SCORE"), 156.25);
  EXPECT_DOUBLE_EQ(table.FieldDivFieldByName("SCORE", "SCORE"), 1);
  // The sum is 12.5 + 7.0 = 19.5. The average still divides by 3 records, giving 6.5, so an
  // unreadable value counts as 0 there.
  EXPECT_DOUBLE_EQ(table.ColumnTotalByName("SCORE"), 19.5);  // "abc" skipped
  EXPECT_DOUBLE_EQ(table.ColumnAverageByName("SCORE"), 6.5);
  EXPECT_EQ(table.RecordNumber(), 1);
  EXPECT_EQ(table.TakeError(), 0);

  struct Case {
    const char* operation;
    double result;
    uint8_t code;
  };
  // The operation runs while the arguments are evaluated, before this body. Taking the code here
  // also enables the table again for the next check.
  const auto check = [&](const Case& c, double result) {
    EXPECT_DOUBLE_EQ(result, c.result) << c.operation;
    EXPECT_EQ(table.TakeError(), c.code) << c.operation;
  };
  check({"C field", 0, 7}, table.FieldPlusByName("HOME", 1));
  check({"no field", 0, 9}, table.FieldPlus(0, 1));
  check({"total of C", 0, 7}, table.ColumnTotalByName("WEEK"));
  table.GoToRecord(3);  // SCORE "  abc" reads as 0
  check({"division by 0", 0, 17}, table.FieldDivFieldByName("WEEK", "SCORE"));
  check({"unreadable value", 1, 0}, table.FieldPlusByName("SCORE", 1));
  // One tone for each of the four checks that expect a code; the unreadable value is quietly 0, so
  // 0 + 1 gives 1.
  EXPECT_EQ(ErrorTones(), 4u);
}

TEST_F(ReadTest, ColumnAverageOfAnEmptyTableIsZero) {
  storage::CreateTableFile("empty.dbf");
  storage::DbfTable table = storage::Open("empty.dbf");
  // The placeholder field is of type C, which column sums refuse with code 7, so it is made
  // numeric first.
  table.RedefineFieldByName("NEWFIELD", "N", 'N', 4, 0);
  EXPECT_DOUBLE_EQ(table.ColumnAverage(1), 0);
  EXPECT_EQ(table.TakeError(), 0);
}

TEST_F(ReadTest, TwoTablesOnOneFileSeeEachOthersWrites) {
  MakeGames();
  storage::DbfTable first = storage::Open("games.dbf");
  storage::DbfTable second = storage::Open("games.dbf");
  first.GoToRecord(2);
  first.SetFieldByName("HOME", "KC");
  // The change has to reach the file before the second table moves to record 2, because that move
  // is what reads it.
  first.WriteRecord();
  second.GoToRecord(2);
  EXPECT_EQ(second.GetFieldByName("HOME"), "KC ");
}

TEST_F(ReadTest, DestroyedTableClosesItselfAndWritesItsChange) {
  MakeGames();
  {
    storage::DbfTable table = storage::Open("games.dbf");
    table.SetFieldByName("WEEK", "09");
    // The unsaved change travels with the move. Both objects end at the brace below, and the file
    // must then hold 09.
    storage::DbfTable moved = std::move(table);
  }
  storage::DbfTable table = storage::Open("games.dbf");
  EXPECT_EQ(table.GetFieldByName("WEEK"), "09");
  table.Close();
  table.Close();  // a second Close does nothing
  EXPECT_EQ(table.GetField(1), "");
}

TEST_F(ReadTest, ReadRecordRawLeavesPositionAndFlags) {
  MakeGames();
  storage::DbfTable table = storage::Open("games.dbf");
  // Only the buffer changes: the table still says record 1 while its fields show record 3.
  table.ReadRecordRaw(3);
  EXPECT_EQ(table.RecordNumber(), 1);
  EXPECT_EQ(table.GetFieldByName("WEEK"), "03");
}

TEST_F(ReadTest, FailedRecordReadSetsTwo) {
  MakeGames();
  storage::DbfTable table = storage::Open("games.dbf");
  // Installed after Open, so the first read it counts, and fails, is the one made by GoToRecord.
  storage::FaultyFileLayer faulty(storage::SystemFiles());
  storage::SetFileLayer(&faulty);
  faulty.FailAt(storage::FaultyFileLayer::Op::Read, 1);
  table.GoToRecord(2);
  // The faulty layer is destroyed before the table, being declared later, so it must be taken out
  // of use before the test ends.
  storage::SetFileLayer(nullptr);
  EXPECT_EQ(faulty.fired(storage::FaultyFileLayer::Op::Read), 1);
  // The position moves even though the read failed.
  EXPECT_EQ(table.RecordNumber(), 2);
  EXPECT_EQ(table.TakeError(), 2);
  EXPECT_EQ(ErrorTones(), 1u);
}

#if defined(__x86_64__) || defined(__i386__)
// The vtable slot of a virtual operation, read from the Itanium C++ ABI form of a pointer to a
// virtual member function: the slot's byte offset plus 1.
template <typename Member>
std::ptrdiff_t SlotOf(Member member) {
  struct {
    uintptr_t ptr;
    ptrdiff_t adjustment;
  } raw;
  // Guards the copy below, which reads the member pointer as two words.
  static_assert(sizeof(Member) == sizeof(raw));
  std::memcpy(&raw, &member, sizeof raw);
  // With 8-byte pointers a stored 17 gives (17 - 1) / 8 = slot 2. A function that is not virtual
  // stores its address instead, and the result would mean nothing.
  return static_cast<std::ptrdiff_t>((raw.ptr - 1) / sizeof(void*));
}

TEST(DbfTableSlots, The85OperationsHoldTheirSlotsInOrder) {
  using T = storage::DbfTable;
  // The list stands in slot order from 0. Inserting, removing or reordering a virtual operation
  // among these in the class shifts those after it and fails the test.
  const std::ptrdiff_t slots[] = {
      SlotOf(&T::FieldPlusFieldByName), SlotOf(&T::FieldPlusField), SlotOf(&T::AppendBlankRecords),
      SlotOf(&T::AppendRecord), SlotOf(&T::AddField), SlotOf(&T::AppendBlankRecord),
      SlotOf(&T::WriteBackIfModified), SlotOf(&T::ColumnAverageByName), SlotOf(&T::ColumnAverage),
      SlotOf(&T::RedefineFieldByName), SlotOf(&T::RedefineField), SlotOf(&T::CopyStructureTo),
      SlotOf(&T::BlankBuffer), SlotOf(&T::StampHeaderDate), SlotOf(&T::AtTop), SlotOf(&T::MarkDeleted),
      SlotOf(&T::AtEnd), SlotOf(&T::TableFileName), SlotOf(&T::TableDirectory), SlotOf(&T::ResetPosition),
      SlotOf(&T::FieldMinusByName), SlotOf(&T::FieldMinus), SlotOf(&T::IsDeleted),
      SlotOf(&T::DeleteFieldByName), SlotOf(&T::DeleteField), SlotOf(&T::FieldDivFieldByName),
      SlotOf(&T::FieldDivField), SlotOf(&T::Close), SlotOf(&T::FieldCount), SlotOf(&T::GetFieldByName),
      SlotOf(&T::GetField), SlotOf(&T::FieldName), SlotOf(&T::FieldLengthByName), SlotOf(&T::FieldLength),
      SlotOf(&T::FieldDecimalsByName), SlotOf(&T::FieldDecimals), SlotOf(&T::FieldTypeByName),
      SlotOf(&T::FieldType), SlotOf(&T::WriteRecord), SlotOf(&T::GoToRecord), SlotOf(&T::ReadRecordRaw),
      SlotOf(&T::GetFieldOfRecordByName), SlotOf(&T::GetFieldOfRecord), SlotOf(&T::ReadFieldDescriptors),
      SlotOf(&T::GoBottom), SlotOf(&T::GoTop), SlotOf(&T::FieldPlusByName), SlotOf(&T::FieldPlus),
      SlotOf(&T::TakeError), SlotOf(&T::LocateByName), SlotOf(&T::Locate), SlotOf(&T::LastUpdateText),
      SlotOf(&T::FieldTimesFieldByName), SlotOf(&T::FieldTimesByName), SlotOf(&T::FieldTimesField),
      SlotOf(&T::FieldTimes), SlotOf(&T::SkipNext), SlotOf(&T::Pack), SlotOf(&T::WriteRecordAt),
      SlotOf(&T::SkipPrevious), SlotOf(&T::Undelete), SlotOf(&T::RecordCount), SlotOf(&T::RecordNumber),
      SlotOf(&T::RecordLength), SlotOf(&T::ReadHeader), SlotOf(&T::SetFieldByName),
      SlotOf(&T::ReplaceAllByName), SlotOf(&T::SetNumberByName), SlotOf(&T::SetDateByName),
      SlotOf(&T::PutTextByName), SlotOf(&T::SetField), SlotOf(&T::ReplaceAll), SlotOf(&T::SetNumber),
      SlotOf(&T::SetDate), SlotOf(&T::PutText), SlotOf(&T::Commit), SlotOf(&T::Next),
      SlotOf(&T::FieldMinusFieldByName), SlotOf(&T::ColumnTotalByName), SlotOf(&T::FieldMinusField),
      SlotOf(&T::ColumnTotal), SlotOf(&T::WriteHeader), SlotOf(&T::WriteFieldDescriptors), SlotOf(&T::Zap),
      SlotOf(&T::ListStructure),
  };
  // Without this, an entry dropped from the end of the list would pass unnoticed, since the loop
  // checks only what is listed.
  static_assert(std::size(slots) == 85);
  for (size_t i = 0; i < std::size(slots); ++i) EXPECT_EQ(slots[i], static_cast<std::ptrdiff_t>(i)) << i;
}
#endif

}  // namespace
