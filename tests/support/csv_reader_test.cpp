// The test reader of comma-separated files: quoting, line ends, short and long records.
#include "tests/support/csv_reader.h"

#include <gtest/gtest.h>

#include "tests/support/files.h"
#include "tests/support/season_directory.h"

namespace {

using Records = std::vector<std::vector<std::string>>;
using CsvReader = gvn_test::SeasonDirectory;

// Each case is compared whole, so a stray or lost field fails as well as a wrong text. An empty
// line gives no record, but a line of two quotes gives one record with one empty field, and a
// comma before the line end still opens a last empty field.
TEST_F(CsvReader, SplitsRecordsAndFields) {
  const struct {
    const char* what;
    std::string text;
    Records records;
  } cases[] = {
      {"LF line ends", "a,b\nc,d\n", {{"a", "b"}, {"c", "d"}}},
      {"CR LF line ends", "a,b\r\nc,d\r\n", {{"a", "b"}, {"c", "d"}}},
      {"no line end after the last record", "a,b\r\nc,d", {{"a", "b"}, {"c", "d"}}},
      {"empty fields", ",x,\n", {{"", "x", ""}}},
      {"empty lines are passed over", "a\n\n\r\nb\n", {{"a"}, {"b"}}},
      {"a quoted comma", "\"Buffalo, NY\",3\n", {{"Buffalo, NY", "3"}}},
      {"doubled quotes", "\"say \"\"hi\"\"\",x\n", {{"say \"hi\"", "x"}}},
      {"line ends inside quotes", "\"one\r\ntwo\nthree\",x\n", {{"one\r\ntwo\nthree", "x"}}},
      {"an empty quoted field", "\"\"\n\"\",\"\"\n", {{""}, {"", ""}}},
      {"a quote inside an unquoted field", "6'2\",x\n", {{"6'2\"", "x"}}},
      {"a lone CR is kept", "a\rb,c\n", {{"a\rb", "c"}}},
      {"a quote left open runs to the end", "a,\"b,c\nd", {{"a", "b,c\nd"}}},
      {"nothing", "", {}},
  };
  // The case's description names the failing row.
  for (const auto& c : cases) EXPECT_EQ(gvn_test::ParseCsv(c.text), c.records) << c.what;
}

// The 1996 row has one field for three columns and gets two empty texts; the 1997 row has four and
// loses "extra". A header alone gives no records, just as empty text does.
TEST_F(CsvReader, RecordsAreNamedByTheHeaderAndFilledToItsLength) {
  const auto records = gvn_test::CsvRecords("season,home,score\r\n1995,Buffalo Bills,22\r\n1996\r\n1997,x,1,extra\r\n");
  ASSERT_EQ(records.size(), 3u);
  EXPECT_EQ(records[0], (gvn_test::CsvRecord{{"season", "1995"}, {"home", "Buffalo Bills"}, {"score", "22"}}));
  EXPECT_EQ(records[1], (gvn_test::CsvRecord{{"season", "1996"}, {"home", ""}, {"score", ""}}));
  EXPECT_EQ(records[2], (gvn_test::CsvRecord{{"season", "1997"}, {"home", "x"}, {"score", "1"}}));
  EXPECT_TRUE(gvn_test::CsvRecords("").empty());
  EXPECT_TRUE(gvn_test::CsvRecords("only,a,header\n").empty());
}

// A missing file must give no value, not an empty list. The quoted "2" in the second file shows
// that its text goes through the same parsing.
TEST_F(CsvReader, AFileThatCannotBeReadGivesNothing) {
  EXPECT_FALSE(gvn_test::ReadCsvFile("missing.csv").has_value());
  gvn_test::WriteFile("two.csv", "a,b\r\n1,\"2\"\r\n");
  const auto records = gvn_test::ReadCsvFile("two.csv");
  ASSERT_TRUE(records.has_value());
  ASSERT_EQ(records->size(), 1u);
  EXPECT_EQ(records->front(), (gvn_test::CsvRecord{{"a", "1"}, {"b", "2"}}));
}

}  // namespace
