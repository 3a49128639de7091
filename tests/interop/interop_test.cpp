// Tables written by the engine are read by other dBASE readers from Debian, and tables those
// tools write are read by the engine, value for value.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/storage/table_fixture.h"
#include "tests/support/run_command.h"

namespace {

// Runs a fixed command line (no outside input in it) and returns its standard output.
std::string RunTool(const std::string& command) { return gvn_test::RunCommand(command + " 2>/dev/null").out; }

// The tests assert on this, so a machine without the tool fails the test rather than skipping it.
bool HasTool(const std::string& path) { return std::filesystem::exists(path); }

// The engine and the outside tools meet through files given by bare name, so both must work in the
// same current directory.
class InteropTest : public TableTest {
 protected:
  // NAME C10, SCORE N6.2, PLAYED D, DONE L. Four records appended, one deleted and packed away,
  // then one more marked deleted and left in the file.
  void WriteEngineTable() {
    storage::CreateTableFile("games.dbf");
    storage::DbfTable table = storage::Open("games.dbf");
    // The new table already has a field called NewField; it is turned into the first real column,
    // so that the file ends up with exactly four.
    table.RedefineFieldByName("NewField", "Name", 'C', 10, 0);
    table.AddField("Score", 'N', 6, 2);
    table.AddField("Played", 'D', 8, 0);
    table.AddField("Done", 'L', 1, 0);
    struct Row {
      const char* name;
      const char* score;
      // Filled as day, month, year: {8, 9, 2024} is expected back from the tools as 20240908.
      storage::DateRec played;
      // Mixed spellings on purpose of the check: the tests expect "n" to come out as F and "y" as
      // T.
      const char* done;
    } rows[] = {{"Giants", "12.5", {8, 9, 2024}, "T"},
                {"Removed", "1", {1, 1, 2024}, "F"},
                {"Jets", "-3.25", {25, 12, 1985}, "n"},
                {"Bears", "0", {29, 2, 2024}, "y"}};
    for (const Row& row : rows) {
      table.BlankBuffer();
      table.SetFieldByName("NAME", row.name);
      // Goes in as a number, so the field's two decimals decide the text: 12.5 is read back as
      // 12.50 and 0 as 0.00.
      table.SetNumberByName("SCORE", std::stod(row.score));
      table.SetDateByName("PLAYED", row.played);
      table.SetFieldByName("DONE", row.done);
      table.AppendRecord();
    }
    // Jets is still record 3 here, because Removed has not been packed away yet. The text names
    // the same day the row already gave, so the tests see 25 December 1985 only if the typed form
    // is understood as month first.
    table.GoToRecord(3);
    table.SetFieldByName("PLAYED", "12/25/85");  // typed dates read two-digit years as 19xx
    table.GoToRecord(2);
    table.MarkDeleted();
    // Drops record 2 and moves the later ones up: Giants 1, Jets 2, Bears 3. The next
    // GoToRecord(3) therefore means Bears, where before the pack it meant Jets.
    table.Pack();
    table.GoToRecord(3);  // Bears stays in the file, marked deleted
    table.MarkDeleted();
    table.Close();
    // Looked at after Close, when all the steps are done. A failed ASSERT leaves this helper
    // alone; the test that called it carries on.
    ASSERT_EQ(table.TakeError(), 0);
  }
};

// dbfdump counts from 0, so its Record: 2 is the engine's record 3. The exact text also pins the
// padding of names to ten characters, the absence of the packed record and the deletion mark on
// Bears.
TEST_F(InteropTest, ShapelibReadsTheEngineTable) {
  ASSERT_TRUE(HasTool("/usr/bin/dbfdump")) << "shapelib is missing: run scripts/deps";
  WriteEngineTable();
  EXPECT_EQ(RunTool("/usr/bin/dbfdump -m -r games.dbf"),
            "\nRecord: 0\nNAME: Giants    \nSCORE: 12.50 \nPLAYED: 20240908\nDONE: T\n\n"
            "Record: 1\nNAME: Jets      \nSCORE: -3.25 \nPLAYED: 19851225\nDONE: F\n\n"
            "Record: 2\nNAME: Bears     \nSCORE: 0.00  \nPLAYED: 20240229\nDONE: T\n(DELETED)\n");
  // Looks for the column names alone; their types and widths are not compared here.
  const std::string header = RunTool("/usr/bin/dbfdump -h games.dbf");
  for (const char* field : {"NAME", "SCORE", "PLAYED", "DONE"}) {
    EXPECT_NE(header.find(field), std::string::npos) << header;
  }
}

TEST_F(InteropTest, GdalReadsTheEngineTable) {
  ASSERT_TRUE(HasTool("/usr/bin/ogrinfo")) << "gdal-bin is missing: run scripts/deps";
  WriteEngineTable();
  const std::string info = RunTool("/usr/bin/ogrinfo -al -q games.dbf");
  const char* expected[] = {"NAME (String) = Giants", "SCORE (Real) = 12.50", "PLAYED (Date) = 2024/09/08",
                            "DONE (String) = T", "NAME (String) = Jets", "SCORE (Real) = -3.25",
                            "PLAYED (Date) = 1985/12/25", "DONE (String) = F"};
  // Each search starts where the previous value was found, so the values must appear in record and
  // field order. After a miss the position is npos, and the remaining searches fail as well.
  size_t at = 0;
  for (const char* value : expected) {
    at = info.find(value, at);
    EXPECT_NE(at, std::string::npos) << value << "\n" << info;
  }
  EXPECT_EQ(info.find("Removed"), std::string::npos) << info;
  EXPECT_EQ(info.find("Bears"), std::string::npos) << info;  // deleted records are skipped
}

// This reader still lists deleted records, so Bears appears with True in front, unlike in the GDAL
// test. The score is formatted to two decimals to keep the comparison independent of how Python
// prints a float.
TEST_F(InteropTest, PythonDbfReadsTheEngineTable) {
  ASSERT_TRUE(HasTool("/usr/bin/python3")) << "python3 is missing";
  WriteEngineTable();
  const std::string out = RunTool(
      "/usr/bin/python3 -c \"import dbf\n"
      "t = dbf.Table('games.dbf')\n"
      "t.open()\n"
      "for r in t:\n"
      "    print(dbf.is_deleted(r), r.name.strip(), '%.2f' % r.score, r.played, r.done)\n"
      "t.close()\"");
  EXPECT_EQ(out,
            "False Giants 12.50 2024-09-08 True\n"
            "False Jets -3.25 1985-12-25 False\n"
            "True Bears 0.00 2024-02-29 True\n");
}

TEST_F(InteropTest, EngineReadsShapelibTables) {
  ASSERT_TRUE(HasTool("/usr/bin/dbfcreate")) << "shapelib is missing: run scripts/deps";
  // RunTool discards the tools' error output, so a failed command shows up in the record count
  // below.
  RunTool("/usr/bin/dbfcreate shp.dbf -s NAME 10 -n SCORE 6 2 -n COUNT 4 0");
  RunTool("/usr/bin/dbfadd shp.dbf Giants 12.5 7");
  RunTool("/usr/bin/dbfadd shp.dbf Jets -3.25 1200");
  storage::DbfTable table = storage::Open("shp.dbf");
  ASSERT_EQ(table.RecordCount(), 2);
  EXPECT_EQ(table.FieldCount(), 3);
  EXPECT_EQ(table.FieldTypeByName("score"), 'N');
  EXPECT_EQ(table.FieldDecimalsByName("score"), 2);
  // No record has been chosen yet: the test relies on Open leaving the table at its first record.
  // Text is trimmed because fields come back with their padding.
  EXPECT_EQ(storage::Trim(table.GetFieldByName("name")), "Giants");
  EXPECT_DOUBLE_EQ(table.FieldPlusByName("score", 0), 12.5);
  EXPECT_EQ(storage::Trim(table.GetFieldByName("count")), "7");
  table.SkipNext();
  EXPECT_EQ(storage::Trim(table.GetFieldByName("NAME")), "Jets");
  EXPECT_DOUBLE_EQ(table.FieldPlusByName("SCORE", 0), -3.25);
  EXPECT_EQ(storage::Trim(table.GetFieldByName("COUNT")), "1200");
  EXPECT_EQ(table.TakeError(), 0);
}

TEST_F(InteropTest, EngineReadsPythonDbfTables) {
  ASSERT_TRUE(HasTool("/usr/bin/python3")) << "python3 is missing";
  RunTool("/usr/bin/python3 -c \"import dbf, datetime\n"
      "t = dbf.Table('py.dbf', 'name C(10); score N(6,2); played D; done L', dbf_type='db3')\n"
      "t.open(dbf.READ_WRITE)\n"
      "t.append(('Giants', 12.5, datetime.date(2024, 9, 8), True))\n"
      "t.append(('Jets', -3.25, datetime.date(1985, 12, 25), False))\n"
      "t.append(('Gone', 1, datetime.date(2000, 1, 1), True))\n"
      "dbf.delete(t[2])\n"
      "t.close()\"");
  // The script's own errors are discarded, so a missing file is the sign that Python or its dbf
  // module failed.
  ASSERT_TRUE(std::filesystem::exists("py.dbf"));
  storage::DbfTable table = storage::Open("py.dbf");
  ASSERT_EQ(table.RecordCount(), 3);
  ASSERT_EQ(table.FieldCount(), 4);
  // Some versions of python3-dbf store lower-case names; they are found all the same.
  EXPECT_EQ(storage::UpperCase(table.FieldName(1)), "NAME");
  // The engine numbers fields from 1, hence 3 for the third column, and finds them whatever the
  // case.
  EXPECT_EQ(table.FieldIndex("Played"), 3);
  EXPECT_EQ(table.FieldType(2), 'N');
  EXPECT_EQ(table.FieldType(3), 'D');
  EXPECT_EQ(table.FieldType(4), 'L');
  // Dates are expected as month/day/two-digit year, so 1 January 2000 reads 01/01/00.
  const char* expected[][4] = {{"Giants", "12.5", "09/08/24", "T"},
                               {"Jets", "-3.25", "12/25/85", "F"},
                               {"Gone", "1", "01/01/00", "T"}};
  for (int r = 0; r < 3; ++r) {
    table.GoToRecord(r + 1);
    // Python's t[2] counts from 0 and is the engine's record 3, which is r == 2 in this loop.
    EXPECT_EQ(table.IsDeleted(), r == 2);
    EXPECT_EQ(storage::Trim(table.GetField(1)), expected[r][0]);
    // Compared as numbers, so padding and trailing zeros in the stored text do not matter.
    EXPECT_DOUBLE_EQ(table.FieldPlus(2, 0), std::stod(expected[r][1]));
    EXPECT_EQ(table.GetField(3), expected[r][2]);
    EXPECT_EQ(table.GetField(4), expected[r][3]);
  }
  EXPECT_EQ(table.TakeError(), 0);
}

// A dBASE III+ table with a memo file, as python3-dbf writes it: reading it changes neither file,
// and after a write python3-dbf still opens it, the memo version byte kept.
TEST_F(InteropTest, AMemoTableOfPythonDbfStaysReadable) {
  ASSERT_TRUE(HasTool("/usr/bin/python3")) << "python3 is missing";
  RunTool("/usr/bin/python3 -c \"import dbf\n"
      "t = dbf.Table('memo.dbf', 'name C(10); notes M; score N(4,0)', dbf_type='db3')\n"
      "t.open(dbf.READ_WRITE)\n"
      "t.append(('Giants', 'a long note about the Giants', 12))\n"
      "t.append(('Jets', 'another note', 7))\n"
      "t.close()\"");
  ASSERT_TRUE(std::filesystem::exists("memo.dbf"));
  // Taken before the engine opens the table, as the reference for both the reading and the writing
  // part.
  const Bytes table_bytes = ReadFile<Bytes>("memo.dbf");
  const Bytes memo_bytes = ReadFile<Bytes>("memo.dbt");
  ASSERT_EQ(table_bytes[0], 0x83);
  {
    // The block ends the table's life before the files are compared, so anything written on
    // destruction would be noticed too.
    storage::DbfTable table = storage::Open("memo.dbf");
    EXPECT_EQ(storage::Trim(table.GetFieldByName("name")), "Giants");
    table.GoBottom();
    EXPECT_EQ(storage::Trim(table.GetFieldByName("Score")), "7");
  }
  EXPECT_EQ(ReadFile<Bytes>("memo.dbf"), table_bytes);
  EXPECT_EQ(ReadFile<Bytes>("memo.dbt"), memo_bytes);
  {
    // Nothing calls Close here. The edit has to reach the file by the time the block ends, since
    // Python reads it afterwards.
    storage::DbfTable table = storage::Open("memo.dbf");
    table.GoBottom();
    table.SetFieldByName("name", "Bears");
    table.SetFieldByName("score", "21");
  }
  EXPECT_EQ(ReadFile<Bytes>("memo.dbf")[0], 0x83);
  // The edit touched a name and a score, so the memo file must be the same byte for byte.
  EXPECT_EQ(ReadFile<Bytes>("memo.dbt"), memo_bytes);
  // Printing the notes shows that the edited record still leads to its memo: "another note" now
  // stands beside Bears and 21.
  const std::string out = RunTool(
      "/usr/bin/python3 -c \"import dbf\n"
      "t = dbf.Table('memo.dbf')\n"
      "t.open()\n"
      "for r in t:\n"
      "    print(r.name.strip(), r.notes, int(r.score))\n"
      "t.close()\"");
  EXPECT_EQ(out, "Giants a long note about the Giants 12\nBears another note 21\n");
}

// GDAL keeps the case of the names it is given; the engine finds them in any case, and reading
// leaves the file as GDAL wrote it.
TEST_F(InteropTest, EngineFindsTheLowerCaseNamesOfGdalTables) {
  ASSERT_TRUE(HasTool("/usr/bin/ogr2ogr")) << "gdal-bin is missing: run scripts/deps";
  WriteFile("stats.csv", Text("team_name,Pass_Yds\nGiants,120\nJets,-3\n"));
  RunTool("/usr/bin/ogr2ogr -f 'ESRI Shapefile' stats.dbf stats.csv");
  ASSERT_TRUE(std::filesystem::exists("stats.dbf"));
  // Kept to show at the end that lookups in another case do not rewrite the names in the file.
  const Bytes written = ReadFile<Bytes>("stats.dbf");
  {
    storage::DbfTable table = storage::Open("stats.dbf");
    EXPECT_EQ(table.FieldName(1), "team_name");
    EXPECT_EQ(storage::Trim(table.GetFieldByName("TEAM_NAME")), "Giants");
    EXPECT_EQ(storage::Trim(table.GetFieldByName("pass_yds")), "120");
    table.SkipNext();
    EXPECT_EQ(storage::Trim(table.GetFieldByName("Team_Name")), "Jets");
    EXPECT_EQ(storage::Trim(table.GetFieldByName("PASS_YDS")), "-3");
    EXPECT_EQ(table.TakeError(), 0);
  }
  EXPECT_EQ(ReadFile<Bytes>("stats.dbf"), written);
}

}  // namespace
