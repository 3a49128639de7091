/*
 * Checks the date, number and text helpers of storage, mostly through tables of cases run in a
 * loop. DateFormat is one setting shared by all these tests, and the plain TEST cases have no
 * fixture to reset it, so those that change it put back 4 at their end. The tone and file tests
 * run on TableTest instead, whose SetUp sets DateFormat and ErrorBeep afresh and whose headless
 * machine logs the tones.
 */
#include <gtest/gtest.h>

#include <optional>

#include "storage/decimal.h"
#include "table_fixture.h"

namespace {

// Day 1 is 1 March of year 0, so a leap day falls at the end of a counted year. 1 March 2000 is
// 2000 * 365 + 485 leap days later, number 730486, and 1 January lies 60 days before it: 730426.
TEST(DayNumberTest, KnownDaysAndInverse) {
  EXPECT_EQ(storage::DayNumber({1, 3, 0}), 1);
  EXPECT_EQ(storage::DayNumber({1, 1, 2000}), 730426);
  EXPECT_EQ(storage::DateFromDayNumber(1), (storage::DateRec{1, 3, 0}));
  EXPECT_EQ(storage::DateFromDayNumber(730426), (storage::DateRec{1, 1, 2000}));
  // Exact inverses from year 1 on, through every kind of leap-year boundary.
  for (int32_t n = storage::DayNumber({1, 1, 1}); n < storage::DayNumber({31, 12, 2500}); n += 13) {
    // Steps of 13 days land in every month at least twice, without trying each day.
    EXPECT_EQ(storage::DayNumber(storage::DateFromDayNumber(n)), n);
  }
}

// The first day is not counted: 31 days of January and 29 of February give 60, or 59 in 2023.
// Going back 366 days from 1 March 2024 passes 29 February 2024 and so ends on the same day of
// 2023.
TEST(DayNumberTest, DaysBetweenAndAddDays) {
  EXPECT_EQ(storage::DaysBetween({1, 1, 2024}, {1, 3, 2024}), 60);
  EXPECT_EQ(storage::DaysBetween({1, 1, 2023}, {1, 3, 2023}), 59);
  storage::DateRec date{28, 2, 2024};
  storage::AddDays(date, 2);
  EXPECT_EQ(date, (storage::DateRec{1, 3, 2024}));
  storage::AddDays(date, -366);
  EXPECT_EQ(date, (storage::DateRec{1, 3, 2023}));
}

TEST(IsValidDateTest, Cases) {
  // Years divisible by 100 are leap years only when 400 divides them too, hence 1900 fails and
  // 2000 passes.
  struct Case {
    storage::DateRec date;
    bool valid;
  } cases[] = {
      {{29, 2, 2024}, true}, {{29, 2, 2023}, false}, {{31, 4, 2024}, false}, {{0, 5, 2024}, false},
      {{1, 0, 2024}, false}, {{1, 13, 2024}, false}, {{31, 12, 2023}, true}, {{29, 2, 1900}, false},
      {{29, 2, 2000}, true}, {{32, 1, 2024}, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(storage::IsValidDate(c.date), c.valid) << c.date.Day << "." << c.date.Month << "." << c.date.Year;
  }
}

TEST(DateTextTest, DisplayForms) {
  // Format 4 puts the month first, 1, 2, 3 and 5 the day, and 99 the year. Only two digits of the
  // year are shown, so 2005 ends in 05.
  struct Case {
    uint8_t format;
    storage::DateRec date;
    const char* text;
  } cases[] = {
      {4, {25, 12, 1985}, "12/25/85"}, {4, {1, 1, 2005}, "01/01/05"}, {4, {5, 3, 2024}, "03/05/24"},
      {1, {5, 3, 2024}, "05/03/24"},   {5, {5, 3, 2024}, "05/03/24"}, {2, {5, 3, 2024}, "05.03.24"},
      {3, {5, 3, 2024}, "05-03-24"},   {99, {5, 3, 2024}, "24.03.05"},
  };
  for (const Case& c : cases) {
    storage::DateFormat = c.format;
    // The cast prints the format as a number; a uint8_t would be streamed as a character.
    EXPECT_EQ(storage::DateToText(c.date), c.text) << int(c.format);
  }
  storage::DateFormat = 4;
}

TEST(DateTextTest, ReadingDisplayText) {
  struct Case {
    const char* text;
    storage::DateRec date;
  } cases[] = {
      {"12/25/85", {25, 12, 1985}},
      {"12-25-85", {25, 12, 1985}},  // separators are not examined
      {" 1/ 5/85", {5, 1, 1985}},    // leading blanks inside a part
      {"1/5/85", {0, 7, 7}},         // fails: only the day is set, to 0
      {"12/25/8", {0, 7, 7}},        // too short
      {"1x/25/85", {0, 7, 7}},
  };
  storage::DateFormat = 4;
  for (const Case& c : cases) {
    // The sevens show which parts were written: for "1x/25/85" the day and year are readable, yet
    // month and year stay 7.
    storage::DateRec date{7, 7, 7};
    storage::TextToDate(c.text, date);
    EXPECT_EQ(date, c.date) << c.text;
  }
  storage::DateRec date;
  storage::DateFormat = 99;
  storage::TextToDate("85.12.25", date);
  EXPECT_EQ(date, (storage::DateRec{25, 12, 1985}));
  // The dots here are read under a format that displays slashes.
  storage::DateFormat = 1;
  storage::TextToDate("25.12.85", date);
  EXPECT_EQ(date, (storage::DateRec{25, 12, 1985}));
  storage::DateFormat = 4;
}

// The display checks need DateFormat 4, which this test does not set itself. Unlike TextToDate, a
// bad month in the stored form becomes 0 while day and year are still read.
TEST(DateTextTest, StoredForm) {
  EXPECT_EQ(storage::DateToDbfText({5, 3, 2024}), "20240305");
  storage::DateRec date;
  storage::DbfTextToDate("20240305", date);
  EXPECT_EQ(date, (storage::DateRec{5, 3, 2024}));
  storage::DbfTextToDate("2024xx05", date);
  EXPECT_EQ(date, (storage::DateRec{5, 0, 2024}));
  EXPECT_EQ(storage::DbfTextToDisplay("20240305"), "03/05/24");
  EXPECT_EQ(storage::DbfTextToDisplay("        "), "00/00/00");
  EXPECT_EQ(storage::DbfTextToDisplay(""), "00/00/00");
}

// The width is a minimum and counts the sign and the point: -7 in width 3 is "-07", and 3.5 in
// width 5 gets two zeros. 12.25 and -2.5 are exact in binary, so they are true halves and would
// catch rounding to even.
TEST(NumberTextTest, ZeroFilledAndReal) {
  EXPECT_EQ(storage::ZeroFilledText(7, 2, 0), "07");
  EXPECT_EQ(storage::ZeroFilledText(-7, 3, 0), "-07");
  EXPECT_EQ(storage::ZeroFilledText(5, 2, 0), "05");
  EXPECT_EQ(storage::ZeroFilledText(3.5, 5, 1), "003.5");
  EXPECT_EQ(storage::ZeroFilledText(123, 2, 0), "123");  // not cut
  EXPECT_EQ(storage::RealToText(12.34, 5, 1), " 12.3");
  EXPECT_EQ(storage::RealToText(12.25, 5, 1), " 12.3");  // halves away from zero
  EXPECT_EQ(storage::RealToText(-2.5, 3, 0), " -3");
  EXPECT_EQ(storage::RealToText(7, 0, 0), "7");
  EXPECT_EQ(storage::RealToText(123456, 3, 0), "123456");
  EXPECT_EQ(storage::RealToText(-0.0, 3, 0), "  0");  // a negated zero is still zero
  EXPECT_EQ(storage::ZeroFilledText(-0.0, 4, 1), "00.0");
}

TEST(NumberTextTest, TextToReal) {
  struct Case {
    const char* text;
    bool reads;
    double value;
  } cases[] = {
      {"   ", true, 0},      {"", true, 0},         {" 12.5 ", true, 12.5}, {"-3", true, -3},
      {"+4", true, 4},       {"1e3", true, 1000},   {"2.5E-1", true, 0.25}, {"12,5", false, 0},
      {"abc", false, 0},     {"1 2", false, 0},     {"1e", false, 0},       {"-", false, 0},
  };
  for (const Case& c : cases) {
    // Starting from 99 proves that a refused text also writes 0, so only the result tells "abc"
    // from a blank field.
    double value = 99;
    EXPECT_EQ(storage::TextToReal(c.text, value), c.reads) << c.text;
    EXPECT_DOUBLE_EQ(value, c.value) << c.text;
  }
}

// Leading blanks only are passed over; the rest follows the number grammar of its form.
TEST(NumberTextTest, ReadNumberAfterBlanks) {
  using storage::NumberForm;
  // An empty value means no number at all. Blank text therefore gives nothing here, where
  // TextToReal gives 0, and a trailing blank is refused too.
  struct Case {
    const char* text;
    NumberForm form;
    std::optional<double> value;
  } cases[] = {
      {"  42.5", NumberForm::Decimal, 42.5}, {"  12", NumberForm::WholeNumber, 12},
      {" -3", NumberForm::WholeNumber, -3},  {"7", NumberForm::Decimal, 7},
      {"  12.0", NumberForm::WholeNumber, {}}, {"   ", NumberForm::Decimal, {}},
      {"", NumberForm::Decimal, {}},         {" 7 ", NumberForm::Decimal, {}},
      {"\t5", NumberForm::Decimal, {}},      {" - 3", NumberForm::Decimal, {}},
  };
  for (const Case& c : cases) EXPECT_EQ(storage::ReadNumberAfterBlanks(c.text, c.form), c.value) << '"' << c.text << '"';
}

TEST(TrimTest, BlanksAndZeroBytes) {
  // The length is given because a plain literal would end at its first zero byte.
  const std::string zeros("AB\0\0 ", 5);
  EXPECT_EQ(storage::Trim("   "), "");
  // TrimRight keeps one blank of an all-blank text, while Trim leaves none.
  EXPECT_EQ(storage::TrimRight("   "), " ");
  EXPECT_EQ(storage::TrimLeft("  a b  "), "a b  ");
  EXPECT_EQ(storage::TrimRight("  a b  "), "  a b");
  EXPECT_EQ(storage::Trim(zeros), "AB");
  EXPECT_EQ(storage::Trim(std::string("\0 x", 3)), "x");
  EXPECT_EQ(storage::UpperCase("week_1 \xe9"), "WEEK_1 \xe9");
}

class ToneTest : public TableTest {};

TEST_F(ToneTest, ReportErrorSoundsTheErrorToneForCodesOnly) {
  storage::ReportError(0);
  EXPECT_TRUE(Tones().empty());
  storage::ReportError(9);
  EXPECT_EQ(Tones(), (std::vector<platform::Tone>{{1000, 300}, {500, 300}}));
  storage::ErrorBeep = false;
  // Still the two tones of the call before: Tones() counts from the start of the test, so the
  // silenced call added none.
  storage::ReportError(9);
  EXPECT_EQ(Tones().size(), 2u);
}

TEST_F(ToneTest, FileExists) {
  EXPECT_FALSE(storage::FileExists(""));
  EXPECT_FALSE(storage::FileExists("missing.dbf"));
  WriteFile("here.dbf", Text("x"));
  EXPECT_TRUE(storage::FileExists("here.dbf"));
  EXPECT_TRUE(storage::FileExists("HERE.DBF"));
  WriteFile("locked.dbf", Text("x"));
  std::filesystem::permissions("locked.dbf", std::filesystem::perms::owner_read);
  // Root may write whatever the permission bits say, so the check would fail there.
  if (geteuid() != 0) {
    EXPECT_FALSE(storage::FileExists("locked.dbf"));  // not open for writing
  }
}

}  // namespace
