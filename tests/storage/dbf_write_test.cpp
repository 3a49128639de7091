/*
 * Exercises the writing side of the dbf storage layer: creating tables, changing their structure,
 * setting fields, appending, packing, zapping and copying. A typical test lays down a table byte
 * by byte, drives it through storage::DbfTable, then compares the file on disk with an expected
 * image built from the same header and descriptor helpers. Failure tests put a FaultyFileLayer
 * under the storage code with SetFileLayer, make a chosen read, write or create fail, and check
 * the error code, the tones and what the file still holds. That layer is process-wide state, so
 * each such test resets it with nullptr before the layer object goes out of scope.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <filesystem>
#include <functional>

#include "platform/headless.h"
#include "platform/run_program.h"
#include "storage/file_layer.h"
#include "table_fixture.h"

namespace {

using Op = storage::FaultyFileLayer::Op;

class WriteTest : public TableTest {
 protected:
  // One C field NAME of length 1 holding the given letters, "*" first marking a deleted record.
  void MakeLetters(const std::vector<std::string>& records) {
    // The header length 65 is 32 header bytes, one 32-byte descriptor and the 0x0D terminator. The
    // record length 2 is the mark byte plus one letter.
    Bytes file = Concat({Header(static_cast<int32_t>(records.size()), 65, 2), Descriptor("NAME", 'C', 1, 1, 0),
                         Bytes{0x0D}});
    for (const std::string& r : records) {
      // The mark byte comes first in a record: "A" is stored as blank and A, "*B" as it stands, so
      // both take two bytes.
      const Bytes record = r[0] == '*' ? Text("*" + r.substr(1)) : Text(" " + r);
      file.insert(file.end(), record.begin(), record.end());
    }
    file.push_back(0x1A);
    WriteFile("letters.dbf", file);
  }
  // Builds an expected file image in memory. Unlike MakeLetters it takes records as stored, mark
  // byte included (" A", not "A"), and the closing 0x1A is optional because a zapped table has
  // none.
  static Bytes LettersFile(const std::vector<std::string>& stored, bool end_byte) {
    Bytes file = Concat({Header(static_cast<int32_t>(stored.size()), 65, 2), Descriptor("NAME", 'C', 1, 1, 0),
                         Bytes{0x0D}});
    for (const std::string& r : stored) {
      const Bytes record = Text(r);
      file.insert(file.end(), record.begin(), record.end());
    }
    if (end_byte) file.push_back(0x1A);
    return file;
  }
};

TEST_F(WriteTest, CreateTableFileWritesExactly65Bytes) {
  storage::CreateTableFile("new.dbf");
  // The placeholder field of 10 characters gives a record length of 11 with the mark byte. A new
  // table has no 0x1A after the terminator.
  EXPECT_EQ(ReadFile<Bytes>("new.dbf"), Concat({Header(0, 65, 11), Descriptor("NEWFIELD", 'C', 1, 10, 0), Bytes{0x0D}}));
  // An existing file is overwritten.
  WriteFile("old.dbf", Bytes(500, 'x'));
  // The upper-case name has to reach the lower-case file, and its 500 old bytes must be cut to 65,
  // not merely written over at the front.
  storage::CreateTableFile("OLD.DBF");
  EXPECT_EQ(ReadFile<Bytes>("old.dbf").size(), 65u);
}

TEST_F(WriteTest, DefiningFieldsFromThePlaceholder) {
  storage::CreateTableFile("sched.dbf");
  {
    storage::DbfTable table = storage::Open("sched.dbf");
    // An empty table still holds NEWFIELD, so the first real field replaces it and further ones
    // are added. Had AddField been used for Week as well, the placeholder would remain as field 1.
    table.RedefineFieldByName("NewField", "Week", 'C', 2, 0);
    table.AddField("Home", 'C', 2, 0);
    EXPECT_EQ(table.RecordLength(), 5);
    EXPECT_EQ(table.FieldCount(), 2);
    table.Close();
  }
  // Names are stored in upper case. HOME starts at offset 3, after the mark byte and the two bytes
  // of WEEK, and the header grows to 32 + 2 * 32 + 1 = 97.
  EXPECT_EQ(ReadFile<Bytes>("sched.dbf"), Concat({Header(0, 97, 5), Descriptor("WEEK", 'C', 1, 2, 0),
                                            Descriptor("HOME", 'C', 3, 2, 0), Bytes{0x0D}}));
}

// Names are answered from memory once asked; a structure change or a close must not leave an
// old answer there.
TEST_F(WriteTest, NamesAskedBeforeAStructureChangeAreLookedUpAgain) {
  storage::CreateTableFile("t.dbf");
  storage::DbfTable table = storage::Open("t.dbf");
  // This first lookup puts the name in memory; the same question after the redefinition must give
  // 0, the answer for an unknown name.
  EXPECT_EQ(table.FieldIndex("NewField"), 1);
  table.RedefineFieldByName("NewField", "Week", 'C', 2, 0);
  EXPECT_EQ(table.FieldIndex("NewField"), 0);
  EXPECT_EQ(table.FieldIndex("week"), 1);
  // Exactly 11 characters, the longest name a descriptor holds, so nothing is cut here.
  table.AddField("Eleven_Char", 'C', 2, 0);
  table.AddField("Home", 'C', 2, 0);
  // Spellings short and long, with blanks and zero bytes around them, asked twice each.
  for (int pass = 0; pass < 2; ++pass) {
    EXPECT_EQ(table.FieldIndex("HOME"), 3);
    EXPECT_EQ(table.FieldIndex("eleven_char"), 2);
    EXPECT_EQ(table.FieldIndex("  eleven_char  "), 2);
    // The explicit length 17 (10 characters and 7 zero bytes) is needed because a plain literal
    // would end at the first zero byte.
    EXPECT_EQ(table.FieldIndex(std::string("   home   \0\0\0\0\0\0\0", 17)), 3);
    // Twelve characters: a lookup does not cut the name to 11, so this must not match ELEVEN_CHAR.
    // A shorter prefix such as HOM must not match either.
    EXPECT_EQ(table.FieldIndex("eleven_chars"), 0);
    EXPECT_EQ(table.FieldIndex("HOM"), 0);
  }
  // Removing field 1 moves HOME from 3 to 2, so a remembered number would now be wrong even though
  // the name still exists.
  table.DeleteField(1);
  EXPECT_EQ(table.FieldIndex("week"), 0);
  EXPECT_EQ(table.FieldIndex("HOME"), 2);
  // The failed lookups above returned 0 without setting an error code.
  EXPECT_EQ(table.TakeError(), 0);
  table.Close();
  EXPECT_EQ(table.FieldIndex("HOME"), 0);
}

TEST_F(WriteTest, FieldDefinitionsAreNormalised) {
  storage::CreateTableFile("t.dbf");
  storage::DbfTable table = storage::Open("t.dbf");
  // The given length and decimals are overruled by the type: a D field is 8 long and an L field 1,
  // both without decimals. A C field keeps its length but loses its decimals, and N keeps both.
  table.AddField("when", 'D', 3, 2);
  table.AddField("flag", 'L', 9, 1);
  table.AddField("amount", 'N', 6, 2);
  table.AddField("a_very_long_name", 'C', 4, 3);
  EXPECT_EQ(table.FieldLength(2), 8);
  EXPECT_EQ(table.FieldDecimals(2), 0);
  EXPECT_EQ(table.FieldLength(3), 1);
  EXPECT_EQ(table.FieldDecimals(4), 2);
  EXPECT_EQ(table.FieldDecimals(5), 0);
  EXPECT_EQ(table.FieldName(5), "A_VERY_LONG");
  // The 11 is the mark byte plus the placeholder's 10 characters, which is still field 1.
  EXPECT_EQ(table.RecordLength(), 11 + 8 + 1 + 6 + 4);
  EXPECT_EQ(table.TakeError(), 0);
  table.Close();
  const Bytes file = ReadFile<Bytes>("t.dbf");
  ASSERT_EQ(file.size(), 32u + 5 * 32 + 1);
  // Picks out the fifth descriptor. Its offset is 1 + 10 + 8 + 1 + 6 = 26, which shows that
  // offsets are computed from the corrected lengths, not the ones passed in.
  EXPECT_EQ(Bytes(file.begin() + 32 + 4 * 32, file.begin() + 32 + 5 * 32), Descriptor("A_VERY_LONG", 'C', 26, 4, 0));
}

// Pins which check wins when several apply. A missing field (9) is reported before a bad type
// (15), and a bad type before records being present (14). Type letters are case-sensitive.
TEST_F(WriteTest, StructureChangeRefusals) {
  MakeTable("t.dbf", {{"A", 2}}, {{"x"}});
  storage::CreateTableFile("empty.dbf");
  storage::DbfTable empty = storage::Open("empty.dbf");
  storage::DbfTable full = storage::Open("t.dbf");
  // Taken while the table is open, to prove at the end that no refused change reached the disk.
  const Bytes before = ReadFile<Bytes>("t.dbf");
  struct Case {
    const char* what;
    storage::DbfTable* table;
    std::function<void(storage::DbfTable&)> change;
    uint8_t code;
  } cases[] = {
      {"bad type", &empty, [](storage::DbfTable& t) { t.AddField("X", 'X', 2, 0); }, 15},
      {"lower-case type", &empty, [](storage::DbfTable& t) { t.AddField("X", 'c', 2, 0); }, 15},
      {"records present", &full, [](storage::DbfTable& t) { t.AddField("X", 'C', 2, 0); }, 14},
      {"records and bad type", &full, [](storage::DbfTable& t) { t.AddField("X", 'Q', 2, 0); }, 15},
      {"redefine with records", &full, [](storage::DbfTable& t) { t.RedefineField(1, "X", 'C', 2, 0); }, 14},
      {"redefine bad type", &empty, [](storage::DbfTable& t) { t.RedefineField(1, "X", 'Z', 2, 0); }, 15},
      {"redefine no field", &empty, [](storage::DbfTable& t) { t.RedefineFieldByName("NOPE", "X", 'Z', 2, 0); }, 9},
      {"delete with records", &full, [](storage::DbfTable& t) { t.DeleteField(1); }, 14},
      {"delete no field", &empty, [](storage::DbfTable& t) { t.DeleteField(2); }, 9},
  };
  // The tone count runs on over the whole test, so each case expects one more than the last: one
  // tone for each refusal.
  size_t tones = 0;
  for (const Case& c : cases) {
    c.change(*c.table);
    EXPECT_EQ(c.table->TakeError(), c.code) << c.what;
    EXPECT_EQ(ErrorTones(), ++tones) << c.what;
  }
  EXPECT_EQ(empty.FieldCount(), 1);
  EXPECT_EQ(empty.FieldName(1), "NEWFIELD");
  EXPECT_EQ(full.FieldCount(), 1);
  EXPECT_EQ(ReadFile<Bytes>("t.dbf"), before);
}

TEST_F(WriteTest, AddFieldRefusesThe256thField) {
  storage::CreateTableFile("wide.dbf");
  storage::DbfTable table = storage::Open("wide.dbf");
  // Starts at 2 because the placeholder is field 1, so 254 additions reach the limit of 255.
  for (int i = 2; i <= 255; ++i) table.AddField("F" + std::to_string(i), 'C', 1, 0);
  EXPECT_EQ(table.FieldCount(), 255);
  table.AddField("ONEMORE", 'C', 1, 0);
  EXPECT_EQ(table.TakeError(), 16);
  EXPECT_EQ(table.FieldCount(), 255);
  table.Close();
  // Opening again shows that the refused field left no trace in the file and that the 255 fields
  // were all written.
  storage::DbfTable again = storage::Open("wide.dbf");
  EXPECT_EQ(again.FieldCount(), 255);
  EXPECT_EQ(again.FieldName(255), "F255");
}

TEST_F(WriteTest, DeleteFieldMovesTheRestDownAndCutsTheFile) {
  storage::CreateTableFile("t.dbf");
  {
    storage::DbfTable table = storage::Open("t.dbf");
    table.AddField("B", 'C', 3, 0);
    table.AddField("C", 'N', 4, 1);
    // Deleting the first field shifts both others: B moves to offset 1 and C to 1 + 3 = 4. The
    // file shrinks from 129 bytes to 97, so an uncut tail would show in the comparison below.
    table.DeleteFieldByName("newfield");
    EXPECT_EQ(table.FieldCount(), 2);
    EXPECT_EQ(table.RecordLength(), 8);
    table.Close();
  }
  EXPECT_EQ(ReadFile<Bytes>("t.dbf"), Concat({Header(0, 97, 8), Descriptor("B", 'C', 1, 3, 0),
                                        Descriptor("C", 'N', 4, 4, 1), Bytes{0x0D}}));
}

// Text is converted to the field's type and then fitted to its width. For N51, width 5 with one
// decimal, 12.34 becomes " 12.3", while 123456 becomes 123456.0 and is cut on the right to
// "12345". Leading blanks in a number are accepted, trailing ones are not, and a date needs two
// digits in each part.
TEST_F(WriteTest, SetFieldConvertsByType) {
  storage::CreateTableFile("t.dbf");
  storage::DbfTable table = storage::Open("t.dbf");
  table.RedefineField(1, "C4", 'C', 4, 0);
  table.AddField("N51", 'N', 5, 1);
  table.AddField("F30", 'F', 3, 0);
  table.AddField("L", 'L', 1, 0);
  table.AddField("D", 'D', 8, 0);
  table.AppendBlankRecord();
  struct Case {
    const char* field;
    const char* text;
    const char* stored;  // nullptr: refused with code 10, field unchanged
  } cases[] = {
      {"C4", "ABCDEFG", "ABCD"}, {"C4", "AB", "AB  "},       {"C4", "", "    "},
      {"N51", "12.34", " 12.3"}, {"N51", "  -7", " -7.0"},    {"N51", "abc", nullptr},
      {"N51", "", nullptr},      {"N51", "   ", nullptr},     {"N51", "12 ", nullptr},
      {"N51", "1e2", "100.0"},   {"N51", "123456", "12345"}, {"F30", "2.5", "  3"},
      {"L", "y", "T"},           {"L", "t", "T"},             {"L", "n", "F"},
      {"L", "F", "F"},           {"L", "yes", nullptr},       {"L", "x", nullptr},
      {"D", "12/25/85", "19851225"}, {"D", "02/30/24", nullptr}, {"D", "1/5/85", nullptr},
  };
  for (const Case& c : cases) {
    // PutText stores without conversion, so it can blank a numeric or date field, which SetField
    // would refuse for empty text. Each case thus starts from a value that the previous one did
    // not leave.
    table.PutTextByName(c.field, "");
    const std::string before = table.GetFieldByName(c.field);
    table.SetFieldByName(c.field, c.text);
    const uint8_t code = table.TakeError();
    if (c.stored == nullptr) {
      EXPECT_EQ(code, 10) << c.field << " " << c.text;
      // A refusal must leave the field as it was, not blanked or half written.
      EXPECT_EQ(table.GetFieldByName(c.field), before) << c.field << " " << c.text;
    } else {
      EXPECT_EQ(code, 0) << c.field << " " << c.text;
      std::string expected = c.stored;
      // GetField returns dates in display form, so the stored 19851225 has to be turned into
      // 12/25/85 before comparing.
      if (std::string(c.field) == "D") expected = storage::DbfTextToDisplay(expected);
      EXPECT_EQ(table.GetFieldByName(c.field), expected) << c.field << " " << c.text;
    }
  }
  table.SetFieldByName("nosuch", "x");
  EXPECT_EQ(table.TakeError(), 9);
}

TEST_F(WriteTest, PutTextPadsWithAtMost69Blanks) {
  storage::CreateTableFile("t.dbf");
  storage::DbfTable table = storage::Open("t.dbf");
  table.RedefineField(1, "LONG", 'C', 100, 0);
  table.AppendBlankRecord();
  table.PutText(1, "AB");
  // Two letters, 69 blanks and then 29 zero bytes make up the 100: the padding stops at its limit
  // and does not run to the end of the field.
  EXPECT_EQ(table.GetField(1), "AB" + std::string(69, ' ') + std::string(29, '\0'));
  table.PutText(1, std::string(31, 'x'));
  // With 31 characters the 69 blanks just reach the end, 31 + 69 = 100, so no zero bytes remain.
  EXPECT_EQ(table.GetField(1), std::string(31, 'x') + std::string(69, ' '));
  table.PutText(2, "x");
  EXPECT_EQ(table.TakeError(), 9);
}

TEST_F(WriteTest, SetNumberAndSetDateChecks) {
  storage::CreateTableFile("t.dbf");
  storage::DbfTable table = storage::Open("t.dbf");
  table.RedefineField(1, "N", 'N', 4, 1);
  table.AddField("D", 'D', 8, 0);
  table.AppendBlankRecord();
  // With one decimal the number needs five characters and the field has four, so the last digit is
  // lost and no error is expected.
  table.SetNumber(1, 123.45);
  EXPECT_EQ(table.GetField(1), "123.");  // cut on the right
  table.SetNumber(2, 1);
  EXPECT_EQ(table.TakeError(), 7);
  // The order is day, month, year. 2024 is a leap year, so the 29th of February is valid here and
  // refused with 8 for 2023 below.
  table.SetDate(2, {29, 2, 2024});
  table.WriteRecord();
  table.GoToRecord(1);
  EXPECT_EQ(table.GetField(2), "02/29/24");
  table.SetDate(2, {29, 2, 2023});
  EXPECT_EQ(table.TakeError(), 8);
  // A valid date put into a numeric field gives 10, whereas a number put into a date field gave 7
  // above.
  table.SetDate(1, {1, 1, 2024});
  EXPECT_EQ(table.TakeError(), 10);
  table.SetDate(1, {30, 2, 2024});  // both wrong: the later check decides
  EXPECT_EQ(table.TakeError(), 8);
  table.SetDateByName("nosuch", {1, 1, 2024});
  EXPECT_EQ(table.TakeError(), 9);
}

TEST_F(WriteTest, AppendRecordKeepsTheOldRecordAndEndsWith1A) {
  MakeLetters({"A", "B", "C"});
  storage::DbfTable table = storage::Open("letters.dbf");
  table.GoToRecord(2);
  // The change exists only in the record buffer. AppendRecord writes that buffer as record 4, and
  // record 2 keeps its B on disk.
  table.SetField(1, "X");
  table.AppendRecord();
  EXPECT_EQ(table.RecordCount(), 4);
  EXPECT_EQ(table.RecordNumber(), 4);
  // The header counts the new record at once, before the table is closed.
  EXPECT_EQ(ReadFile<Bytes>("letters.dbf"), LettersFile({" A", " B", " C", " X"}, true));
  table.Close();
  EXPECT_EQ(ReadFile<Bytes>("letters.dbf"), LettersFile({" A", " B", " C", " X"}, true));
}

// The append that would cross the file-size limit fails like a short write, and the program goes
// on; without the signal ignored, the process would be killed by SIGXFSZ.
uint8_t append_error = 0;
// RunProgram is handed a function without arguments or result, so the outcome comes back to the
// test through these two variables.
int32_t appended = 0;
void AppendUntilAWriteFails() {
  storage::DbfTable table = storage::Open("letters.dbf");
  // The bound of 1000 ends the loop even if no write ever fails; the test then sees 1000 records
  // and reports it.
  for (int i = 0; i < 1000 && !table.HasError(); ++i) table.AppendRecord();
  append_error = table.TakeError();
  appended = table.RecordCount();
  table.Close();
}

// With 65 header bytes and 2 bytes a record, 1024 bytes hold about 479 records, which is why the
// count must lie well between 100 and 1000.
TEST_F(WriteTest, AWriteOverTheFileSizeLimitFailsWithSixAndTheProgramGoesOn) {
  MakeLetters({"A"});
  rlimit previous{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &previous), 0);
  rlimit limited = previous;
  // Just the soft limit is lowered, so the process may raise it again afterwards.
  limited.rlim_cur = 1024;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limited), 0);
  platform::HeadlessMachine machine;
  const int status = platform::RunProgram(machine, AppendUntilAWriteFails);
  // Restored before the first check, so that anything written later in this process is not held to
  // 1024 bytes.
  setrlimit(RLIMIT_FSIZE, &previous);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(append_error, storage::kDbfShortWrite);
  EXPECT_GT(appended, 100);
  EXPECT_LT(appended, 1000);
}

// The live records of a table as a person would count them: every record not marked deleted.
std::vector<std::string> LiveRecords(const std::string& name) {
  // Opening is part of the check: it finishes or drops a journal left by an interrupted pack. Call
  // this with the normal file layer in place, or the recovery would meet the injected failures
  // too.
  storage::DbfTable table = storage::Open(name);
  std::vector<std::string> live;
  for (int32_t n = 1; n <= table.RecordCount(); ++n) {
    table.GoToRecord(n);
    // A record that cannot be read ends the list early, so the comparison in the calling test
    // fails and the loop does not run on.
    if (table.HasError()) break;
    if (!table.IsDeleted()) live.push_back(table.GetField(1));
  }
  table.Close();
  return live;
}

// A program killed at any write of a pack: every write from that one on fails, as if the
// process had ended there. The next Open then finds each kept record exactly once.
TEST_F(WriteTest, APackCutShortAtAnyWriteDoublesAndLosesNoRecord) {
  const std::vector<std::string> records = {"A", "*B", "C", "D", "*E", "*F", "G", "H", "*I", "J"};
  const std::vector<std::string> kept = {"A", "C", "D", "G", "H", "J"};
  MakeLetters(records);
  // A first run without any failure counts the writes of a full pack, so the loop below tries each
  // one as the point of death and follows along if the number of writes changes.
  storage::FaultyFileLayer counting(storage::SystemFiles());
  storage::SetFileLayer(&counting);
  {
    storage::DbfTable table = storage::Open("letters.dbf");
    table.Pack();
  }
  storage::SetFileLayer(nullptr);
  // The journal's records and its trailer, the moved records, the end mark, the header.
  const int writes = counting.calls(storage::FaultyFileLayer::Op::Write);
  // Guards against a loop that proves nothing because hardly any write was counted.
  ASSERT_GE(writes, 5);
  for (int killed_at = 1; killed_at <= writes; ++killed_at) {
    SCOPED_TRACE("writes stop at the " + std::to_string(killed_at) + "th");
    MakeLetters(records);
    storage::FaultyFileLayer killed(storage::SystemFiles());
    // The last argument makes every later write fail too, not just this one, as for a process that
    // has ended.
    killed.FailAt(storage::FaultyFileLayer::Op::Write, killed_at, true);
    storage::SetFileLayer(&killed);
    {
      storage::DbfTable table = storage::Open("letters.dbf");
      table.Pack();
    }
    storage::SetFileLayer(nullptr);
    // This has to come before the two checks below, since the open inside it settles the journal
    // and may still complete the table.
    EXPECT_EQ(LiveRecords("letters.dbf"), kept);
    EXPECT_FALSE(std::filesystem::exists("letters.dbf.pak"));
    // After the next open the table is as a finished pack leaves it, or still unpacked.
    const Bytes after = ReadFile<Bytes>("letters.dbf");
    std::vector<std::string> stored;
    for (const std::string& r : records) stored.push_back(r[0] == '*' ? r : " " + r);
    // Just two images are allowed: six kept records in 65 + 12 + 1 = 78 bytes, or all ten in 65 +
    // 20 + 1 = 86. Anything between them would be a half-moved table.
    EXPECT_TRUE(after == LettersFile({" A", " C", " D", " G", " H", " J"}, true) ||
                after == LettersFile(stored, true))
        << ::testing::PrintToString(after);
  }
}

TEST_F(WriteTest, AJournalThatDoesNotFitTheTableIsDroppedAndTheTableLeftAlone) {
  MakeLetters({"A", "*B", "C"});
  const Bytes table_bytes = ReadFile<Bytes>("letters.dbf");
  // Three unusable journals: a short text, an empty file and 40 bytes of filler. The same table
  // serves all three, since each round must leave it unchanged.
  for (const Bytes& journal : {Text("not a journal"), Bytes{}, Text(std::string(40, 'x'))}) {
    WriteFile("letters.dbf.pak", journal);
    EXPECT_EQ(LiveRecords("letters.dbf"), (std::vector<std::string>{"A", "C"}));
    EXPECT_FALSE(std::filesystem::exists("letters.dbf.pak"));
    EXPECT_EQ(ReadFile<Bytes>("letters.dbf"), table_bytes);
  }
}

// The same for an append: the header counts the record only once its bytes are in the file.
TEST_F(WriteTest, AnAppendCutShortAtAnyWriteCountsOnlyAWholeRecord) {
  for (int killed_at = 1; killed_at <= 4; ++killed_at) {
    SCOPED_TRACE(killed_at);
    MakeLetters({"A", "B", "C"});
    storage::FaultyFileLayer killed(storage::SystemFiles());
    killed.FailAt(storage::FaultyFileLayer::Op::Write, killed_at, true);
    storage::SetFileLayer(&killed);
    bool confirmed = false;
    {
      storage::DbfTable table = storage::Open("letters.dbf");
      // Changes the buffer of record 1, which the append then writes as record 4; record 1 must
      // still read A afterwards.
      table.SetField(1, "D");
      table.AppendRecord();
      // Asked before the table is closed, so it reflects the append itself.
      confirmed = !table.HasError();
    }
    storage::SetFileLayer(nullptr);
    // A record is counted only whole; one whose append was confirmed is always there.
    const std::vector<std::string> before{"A", "B", "C"}, after{"A", "B", "C", "D"};
    const std::vector<std::string> live = LiveRecords("letters.dbf");
    // A confirmed append must show D. An unconfirmed one may show either list, but never a fourth
    // record with other content.
    EXPECT_TRUE(live == after || (!confirmed && live == before)) << ::testing::PrintToString(live);
  }
}

TEST_F(WriteTest, AppendBlankRecordThenAppendRecordGivesTwoRecords) {
  storage::CreateTableFile("t.dbf");
  storage::DbfTable table = storage::Open("t.dbf");
  table.RedefineField(1, "NAME", 'C', 1, 0);
  table.AppendBlankRecord();
  // Only the buffer changes here, so the blank record just appended stays blank on disk and Q goes
  // into a second record.
  table.SetField(1, "Q");
  table.AppendRecord();
  table.AppendBlankRecords(2);
  // A count of zero must add nothing; the file ends with exactly the two blanks from the call
  // before.
  table.AppendBlankRecords(0);
  table.Close();
  EXPECT_EQ(ReadFile<Bytes>("t.dbf"), LettersFile({"  ", " Q", "  ", "  "}, true));
}

TEST_F(WriteTest, PackRemovesDeletedRecords) {
  // The cases put deleted records at the end, at the start, everywhere and nowhere, and include a
  // table without records. The last two must come out unchanged.
  struct Case {
    std::vector<std::string> records;
    std::vector<std::string> kept;
  } cases[] = {
      {{"A", "*B", "C", "*D"}, {" A", " C"}},
      {{"*A", "B", "*C", "D"}, {" B", " D"}},
      {{"*A"}, {}},
      {{"*A", "*B"}, {}},
      {{"A", "B"}, {" A", " B"}},
      {{}, {}},
  };
  for (const Case& c : cases) {
    MakeLetters(c.records);
    {
      storage::DbfTable table = storage::Open("letters.dbf");
      table.Pack();
      EXPECT_EQ(table.RecordCount(), static_cast<int32_t>(c.kept.size()));
      EXPECT_EQ(table.TakeError(), 0);
    }
    // Read after the inner scope has closed the table. The 0x1A is expected even when no record is
    // left, unlike after Zap.
    EXPECT_EQ(ReadFile<Bytes>("letters.dbf"), LettersFile(c.kept, true)) << c.records.size();
  }
}

// A table of some megabytes, read in more than one piece: the kept records keep their order and
// bytes across the pieces, and a read that fails in a later piece still changes nothing.
TEST_F(WriteTest, PackOfALargeTableKeepsEveryLiveRecordInOrder) {
  constexpr int kRecords = 12000;
  constexpr uint8_t kLength = 200;
  // The number followed by a letter that depends on it, such as 27 and then b's, makes each record
  // recognisable, so a shifted or swapped piece shows up in the comparison.
  auto record = [](int n, bool deleted) {
    std::string text = std::to_string(n);
    text.resize(kLength, static_cast<char>('a' + n % 26));
    return Text((deleted ? "*" : " ") + text);
  };
  // Deletes the first record, every third and the last. That is 4001 of 12000, leaving 7999, and
  // it forces nearly every kept record to move.
  auto deleted = [](int n) { return n == 1 || n % 3 == 0 || n == kRecords; };
  Bytes table_bytes = Concat({Header(kRecords, 65, kLength + 1), Descriptor("TEXT", 'C', 1, kLength, 0), Bytes{0x0D}});
  // Starts behind the 32 header bytes because the number of kept records is known only after the
  // loop; the header is put in front then.
  Bytes packed = Bytes(table_bytes.begin() + 32, table_bytes.end());
  int kept = 0;
  for (int n = 1; n <= kRecords; ++n) {
    const Bytes r = record(n, deleted(n));
    table_bytes.insert(table_bytes.end(), r.begin(), r.end());
    if (!deleted(n)) {
      packed.insert(packed.end(), r.begin(), r.end());
      ++kept;
    }
  }
  table_bytes.push_back(0x1A);
  packed.push_back(0x1A);
  packed = Concat({Header(kept, 65, kLength + 1), packed});

  WriteFile("large.dbf", table_bytes);
  storage::FaultyFileLayer faulty(storage::SystemFiles());
  storage::SetFileLayer(&faulty);
  {
    storage::DbfTable table = storage::Open("large.dbf");
    // Set after Open so that the count begins with the reads of the pack: the first piece succeeds
    // and the second fails.
    faulty.FailAt(Op::Read, 2);
    table.Pack();
    EXPECT_EQ(faulty.fired(Op::Read), 1);
    EXPECT_EQ(table.TakeError(), storage::kDbfShortRead);
    EXPECT_EQ(table.RecordCount(), kRecords);
  }
  storage::SetFileLayer(nullptr);
  // The first piece had already been read when the failure came, yet no byte of the table may have
  // changed.
  EXPECT_EQ(ReadFile<Bytes>("large.dbf"), table_bytes);

  storage::DbfTable table = storage::Open("large.dbf");
  table.Pack();
  EXPECT_EQ(table.TakeError(), 0);
  // A pack leaves the last kept record current. That is number 11999 of the old table, because
  // 12000 was deleted.
  EXPECT_EQ(table.RecordNumber(), kept);
  EXPECT_EQ(storage::Trim(table.GetField(1)).substr(0, 5), std::to_string(kRecords - 1));
  table.Close();
  EXPECT_EQ(ReadFile<Bytes>("large.dbf"), packed);
}

TEST_F(WriteTest, PackCountsAMarkSetOnTheCurrentRecord) {
  MakeLetters({"A"});
  storage::DbfTable table = storage::Open("letters.dbf");
  // No WriteRecord follows, so the pack itself has to take the mark in the buffer into account.
  table.MarkDeleted();
  EXPECT_TRUE(table.IsDeleted());
  table.Pack();
  table.Close();
  EXPECT_EQ(ReadFile<Bytes>("letters.dbf"), LettersFile({}, true));
}

TEST_F(WriteTest, PackOfAnEmptyTableWithAMarkedBufferKeepsTheCountAtZero) {
  MakeLetters({});
  storage::DbfTable table = storage::Open("letters.dbf");
  table.MarkDeleted();  // nothing to write it to: no current record
  table.Pack();
  EXPECT_EQ(table.RecordCount(), 0);
  table.Close();
  EXPECT_EQ(ReadFile<Bytes>("letters.dbf"), LettersFile({}, true));
}

TEST_F(WriteTest, UndeleteAndReplaceAll) {
  MakeLetters({"*A", "B", "C"});
  storage::DbfTable table = storage::Open("letters.dbf");
  // Clears the mark in the buffer of record 1. If moving to record 2 did not save it, the first
  // record would not come out with a blank mark at the end.
  table.Undelete();
  table.GoToRecord(2);
  table.ReplaceAll(1, "Z");
  // ReplaceAll goes through the records but must return to the one that was current.
  EXPECT_EQ(table.RecordNumber(), 2);
  table.ReplaceAll(1, "");
  table.ReplaceAll(2, "Z");
  EXPECT_EQ(table.TakeError(), 9);
  table.Close();
  EXPECT_EQ(ReadFile<Bytes>("letters.dbf"), LettersFile({"  ", "  ", "  "}, true));
}

TEST_F(WriteTest, ZapLeavesJustTheHeader) {
  MakeLetters({"A", "B"});
  storage::DbfTable table = storage::Open("letters.dbf");
  table.Zap();
  // Zero stands for no current record, which is what makes the WriteRecord below do nothing.
  EXPECT_EQ(table.RecordNumber(), 0);
  table.WriteRecord();  // no current record: writes nothing
  table.Close();
  EXPECT_EQ(ReadFile<Bytes>("letters.dbf"), LettersFile({}, false));
}

TEST_F(WriteTest, CommitWritesHeaderAndRecordAndStampsTheDate) {
  Bytes file = Concat({Header(1, 65, 2), Descriptor("NAME", 'C', 1, 1, 0), Bytes{0x0D}, Text(" A"), Bytes{0x1A}});
  // Bytes 1 to 3 are year, month and day, here 2 January 1990. The old date makes it visible that
  // Commit replaces it.
  file[1] = 90;
  file[2] = 1;
  file[3] = 2;
  WriteFile("letters.dbf", file);
  storage::DbfTable table = storage::Open("letters.dbf");
  EXPECT_EQ(table.LastUpdateText(), "01/02/90");
  table.SetField(1, "B");
  table.Commit();
  // Compared before any Close, so the header and the record must already be on disk. LettersFile
  // carries the current test date, not the 1990 one.
  EXPECT_EQ(ReadFile<Bytes>("letters.dbf"), LettersFile({" B"}, true));
}

TEST_F(WriteTest, ReservedBytesAndVersionOnClose) {
  Bytes header = Header(1, 65, 2);
  header[0] = 0x83;
  // Distinct values in each reserved byte show both a lost byte and one that has moved.
  for (int i = 12; i < 32; ++i) header[i] = static_cast<uint8_t>(i);
  Bytes descriptor = Descriptor("NAME", 'C', 77, 1, 0);  // a wrong offset in the file
  for (int i = 18; i < 32; ++i) descriptor[i] = static_cast<uint8_t>(0xA0 + i);
  WriteFile("t.dbf", Concat({header, descriptor, Bytes{0x0D}, Text(" A"), Bytes{0x1A}}));
  {
    storage::DbfTable table = storage::Open("t.dbf");
    EXPECT_EQ(table.GetField(1), "A");  // offset recomputed
    table.CopyStructureTo("Copy.dbf");
  }
  // Read, never written: the file is as it was, its version byte and wrong offset included.
  EXPECT_EQ(ReadFile<Bytes>("t.dbf"), Concat({header, descriptor, Bytes{0x0D}, Text(" A"), Bytes{0x1A}}));
  // The copy has the version byte, today's date, no records, the computed offset and the
  // reserved bytes.
  Bytes copy_header = header;
  // The date is 5 March 2024, with the year counted from 1900, and the zero clears the low byte of
  // the record count.
  copy_header[1] = 124, copy_header[2] = 3, copy_header[3] = 5, copy_header[4] = 0;
  Bytes copy_descriptor = descriptor;
  // Byte 12 is the low byte of the offset: 77 becomes 1, the place right after the mark byte.
  copy_descriptor[12] = 1;
  EXPECT_EQ(ReadFile<Bytes>("copy.dbf"), Concat({copy_header, copy_descriptor, Bytes{0x0D}}));
}

// Descriptors read from a file come back byte for byte in a copy of its structure, reserved
// bytes and 11-character names included; only the offset is replaced by the computed one.
TEST_F(WriteTest, DescriptorsSurviveACopyOfTheStructure) {
  auto with_reserved = [](Bytes descriptor, uint8_t first) {
    for (size_t i = 18; i < 32; ++i) descriptor[i] = static_cast<uint8_t>(first + i);
    return descriptor;
  };
  // The lengths 200 and 255 would turn negative in a signed byte. The offsets stored in the file
  // are deliberately wrong, and the right ones add up as 1, 201, 456, 464 and 465.
  struct Case {
    Bytes stored;
    std::string name;
    char type;
    uint8_t length;
    uint8_t decimals;
    uint32_t offset;  // computed from the lengths before
  } cases[] = {
      {with_reserved(Descriptor("ELEVENCHARS", 'C', 0, 200, 0), 0x40), "ELEVENCHARS", 'C', 200, 0, 1},
      {Descriptor("SCORE", 'N', 0xFFFFFFFF, 255, 3), "SCORE", 'N', 255, 3, 201},
      {Descriptor("PLAYED", 'D', 456, 8, 0), "PLAYED", 'D', 8, 0, 456},
      {with_reserved(Descriptor("DONE", 'L', 7, 1, 0), 0x80), "DONE", 'L', 1, 0, 464},
      {Descriptor("RATE", 'F', 0, 12, 4), "RATE", 'F', 12, 4, 465},
  };
  Bytes descriptors;
  Bytes copied;
  for (const Case& c : cases) {
    descriptors.insert(descriptors.end(), c.stored.begin(), c.stored.end());
    Bytes expected = c.stored;
    // The offset is stored low byte first: 456 becomes C8 01 00 00 in hexadecimal.
    for (int i = 0; i < 4; ++i) expected[12 + i] = static_cast<uint8_t>(c.offset >> (8 * i));
    copied.insert(copied.end(), expected.begin(), expected.end());
  }
  const uint16_t header_length = 32 + 5 * 32 + 1;
  const uint16_t record_length = 1 + 200 + 255 + 8 + 1 + 12;
  WriteFile("t.dbf", Concat({Header(0, header_length, record_length), descriptors, Bytes{0x0D}}));
  {
    storage::DbfTable table = storage::Open("t.dbf");
    for (int field = 1; field <= 5; ++field) {
      const Case& c = cases[field - 1];
      EXPECT_EQ(table.FieldName(field), c.name);
      EXPECT_EQ(table.FieldType(field), c.type) << c.name;
      EXPECT_EQ(table.FieldLength(field), c.length) << c.name;
      EXPECT_EQ(table.FieldDecimals(field), c.decimals) << c.name;
    }
    table.CopyStructureTo("copy.dbf");
    EXPECT_EQ(table.TakeError(), 0);
  }
  EXPECT_EQ(ReadFile<Bytes>("copy.dbf"), Concat({Header(0, header_length, record_length), copied, Bytes{0x0D}}));
}

TEST_F(WriteTest, ListStructure) {
  storage::CreateTableFile("t.dbf");
  storage::DbfTable table = storage::Open("t.dbf");
  table.AddField("Amount", 'N', 6, 2);
  ::testing::internal::CaptureStdout();
  table.ListStructure();
  // Names are printed with all 11 bytes of the descriptor, so NEWFIELD is followed by 3 zero bytes
  // and AMOUNT by 5. They are added as separate strings because a literal would end at the first
  // one.
  EXPECT_EQ(::testing::internal::GetCapturedStdout(),
            "FieldNo  FieldName   Type  Length  Decimal \n"
            "-------  ---------   ----  ------  ------- \n"
            "   1      NEWFIELD" + std::string(3, '\0') + "  C     10       0\n"
            "   2      AMOUNT" + std::string(5, '\0') + "  N      6       2\n");
}

// Writes that fall short: records keep the buffer and set 6 without a tone; the header tones.
TEST_F(WriteTest, ShortWrites) {
  MakeLetters({"A", "B"});
  storage::FaultyFileLayer faulty(storage::SystemFiles());
  storage::SetFileLayer(&faulty);
  storage::DbfTable table = storage::Open("letters.dbf");
  table.SetField(1, "X");
  // FailAt counts from this call, so 1 means the next write: the changed record that GoToRecord
  // must save before it reads record 2.
  faulty.FailAt(Op::Write, 1);
  table.GoToRecord(2);
  EXPECT_EQ(faulty.fired(Op::Write), 1);
  EXPECT_EQ(table.RecordNumber(), 1);  // the unsaved change was not read over
  EXPECT_EQ(ErrorTones(), 0u);
  EXPECT_EQ(table.TakeError(), 6);
  EXPECT_EQ(table.GetField(1), "X");
  faulty.FailAt(Op::Write, 1);
  table.WriteHeader();
  EXPECT_EQ(table.TakeError(), 6);
  EXPECT_EQ(ErrorTones(), 1u);
  faulty.FailAt(Op::Write, 1);
  table.AppendRecord();
  EXPECT_EQ(table.TakeError(), 6);
  EXPECT_EQ(table.RecordCount(), 2);  // a record that was not written is not counted
  faulty.FailAt(Op::Create, 1);
  table.CopyStructureTo("copy.dbf");
  EXPECT_EQ(table.TakeError(), 13);
  faulty.FailAt(Op::Create, 1);
  storage::CreateTableFile("new.dbf");
  EXPECT_FALSE(std::filesystem::exists("new.dbf"));
  // One tone from the header and one from each of the two failed creates. The failed append added
  // none, as it is a record write.
  EXPECT_EQ(ErrorTones(), 3u);
  storage::SetFileLayer(nullptr);
}

// A descriptor or terminator write that falls short sets 6 and sounds the tone, as a header
// write does, and nothing is written after it.
TEST_F(WriteTest, ShortDescriptorWritesSetTheCode) {
  // The failing write is counted by hand from the order of writes. Redefining B, for example,
  // writes the header, A, B and then the terminator, so the terminator is the 4th.
  struct Case {
    const char* what;
    std::function<void(storage::DbfTable&)> change;
    int failing_write;  // counted from the change; the writes before it succeed
  } cases[] = {
      {"rewrite, first descriptor", [](storage::DbfTable& t) { t.WriteFieldDescriptors(); }, 1},
      {"rewrite, terminator", [](storage::DbfTable& t) { t.WriteFieldDescriptors(); }, 3},
      // AddField writes the header, then the descriptors A, B and the new C.
      {"added field, its descriptor", [](storage::DbfTable& t) { t.AddField("C", 'C', 4, 0); }, 4},
      {"redefined field, terminator", [](storage::DbfTable& t) { t.RedefineField(2, "B", 'N', 5, 1); }, 4},
      {"deleted field, the moved descriptor", [](storage::DbfTable& t) { t.DeleteField(1); }, 2},
      // The copy writes its header, then the descriptors A and B and the terminator.
      {"copy, first descriptor", [](storage::DbfTable& t) { t.CopyStructureTo("copy.dbf"); }, 2},
      {"copy, terminator", [](storage::DbfTable& t) { t.CopyStructureTo("copy.dbf"); }, 4},
  };
  size_t tones = 0;
  for (const Case& c : cases) {
    // Built anew for each case, since the failed change before may have left half a structure. It
    // has no records because structure changes are refused otherwise.
    MakeTable("t.dbf", {{"A", 2}, {"B", 3}}, {});
    storage::FaultyFileLayer faulty(storage::SystemFiles());
    storage::SetFileLayer(&faulty);
    {
      storage::DbfTable table = storage::Open("t.dbf");
      faulty.FailAt(Op::Write, c.failing_write);
      const int writes_before = faulty.calls(Op::Write);
      c.change(table);
      EXPECT_EQ(faulty.fired(Op::Write), 1) << c.what;
      // The failing write must also be the last one: had the code gone on, the difference would be
      // larger than failing_write.
      EXPECT_EQ(faulty.calls(Op::Write) - writes_before, c.failing_write) << c.what;
      EXPECT_EQ(table.TakeError(), 6) << c.what;
      EXPECT_EQ(ErrorTones(), ++tones) << c.what;
      table.Close();
    }
    storage::SetFileLayer(nullptr);
  }
}

TEST_F(WriteTest, PackStoppedByAFailureLeavesTheFileUncut) {
  MakeLetters({"*A", "B", "C", "D"});
  const Bytes before = ReadFile<Bytes>("letters.dbf");
  storage::FaultyFileLayer faulty(storage::SystemFiles());
  storage::SetFileLayer(&faulty);
  storage::DbfTable table = storage::Open("letters.dbf");
  faulty.FailAt(Op::Read, 1);  // the read of the records brings two of the four
  table.Pack();
  EXPECT_EQ(faulty.fired(Op::Read), 1);
  EXPECT_EQ(table.RecordCount(), 4);
  // Two of the four records were read, so record 3 is the first one missing and becomes the
  // current one.
  EXPECT_EQ(table.RecordNumber(), 3);  // the record that did not read
  EXPECT_EQ(table.TakeError(), 2);
  storage::SetFileLayer(nullptr);
  const Bytes after = ReadFile<Bytes>("letters.dbf");
  EXPECT_EQ(after.size(), before.size());
  // Byte 4 is the low byte of the record count in the header. Together with the unchanged size it
  // shows that the table was not shortened.
  EXPECT_EQ(after[4], 4);
}

}  // namespace
