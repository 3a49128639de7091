// Date, number and text routines of the table engine; free functions without state except the
// two module settings.
#include <algorithm>
#include <optional>
#include <cmath>
#include <cstdio>

#include "platform/files.h"
#include "platform/speaker.h"
#include "storage/dbf_table.h"
#include "storage/decimal.h"
#include "storage/file_layer.h"

namespace storage {

// DateToText and TextToDate look at this on each call, so a text written under one setting and
// read under another can come back with its parts in the wrong places.
uint8_t DateFormat = 4;
// Silences ReportError only; a direct call of ErrorTone still sounds.
bool ErrorBeep = true;

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsBlankOrZero(char c) { return c == ' ' || c == '\0'; }

// A two-character date part: leading blanks, then digits only; at least one digit.
bool ReadDatePart(const std::string& text, size_t pos, uint16_t& value) {
  // Both characters must exist: a text of seven characters fails for the part at position 6.
  if (pos + 2 > text.size()) return false;
  size_t i = pos;
  while (i < pos + 2 && text[i] == ' ') ++i;
  // Two blanks are a failure here, not a zero as in ReadDbfDatePart.
  if (i == pos + 2) return false;
  unsigned result = 0;
  for (; i < pos + 2; ++i) {
    if (!IsDigit(text[i])) return false;
    result = result * 10 + static_cast<unsigned>(text[i] - '0');
  }
  value = static_cast<uint16_t>(result);
  return true;
}

// A part of a stored date: leading blanks, then digits to the end; anything else counts as 0.
uint16_t ReadDbfDatePart(const std::string& text, size_t pos, size_t length) {
  // substr throws when the position lies beyond the end, so short texts are answered here first.
  if (pos >= text.size()) return 0;
  const std::string part = text.substr(pos, length);
  size_t i = 0;
  while (i < part.size() && part[i] == ' ') ++i;
  if (i == part.size()) return 0;
  unsigned result = 0;
  for (; i < part.size(); ++i) {
    // One bad character discards the whole part: "19a6" gives 0, not 19.
    if (!IsDigit(part[i])) return 0;
    result = result * 10 + static_cast<unsigned>(part[i] - '0');
  }
  return static_cast<uint16_t>(result);
}

std::string TwoDigits(unsigned value) {
  char text[16];
  std::snprintf(text, sizeof text, "%02u", value);
  return text;
}

}  // namespace


// --- Dates ----------------------------------------------------------------------------------

int32_t DayNumber(const DateRec& date) {
  // Years are counted from March, which puts the leap day last, so no month needs a leap year
  // test. January and February become months 10 and 11 of the year before.
  int32_t m, y;
  if (date.Month > 2) {
    m = date.Month - 3;
    y = date.Year;
  } else {
    m = date.Month + 9;
    y = date.Year - 1;
  }
  const int32_t c = y / 100;
  const int32_t a = y % 100;
  // The integer divisions supply the leap days. 29 February 1996 has c 19, a 95, m 11: 693960 +
  // 34698 + 337 + 29 = 729024. 1 March 1996 has a 96, m 0: 693960 + 35064 + 0 + 1 = 729025, the
  // next number.
  return (146097 * c) / 4 + (1461 * a) / 4 + (153 * m + 2) / 5 + date.Day;
}

DateRec DateFromDayNumber(int32_t number) {
  // The inverse of DayNumber, peeling off centuries, years, then months. 64 bits keep the
  // multiplication by four from overflowing. For 729024, t is 2916095: century 19, then year 95
  // with day 366 of the March year, then month 11 and day 29.
  int64_t t = 4 * static_cast<int64_t>(number) - 1;
  int64_t year = 100 * (t / 146097);
  int64_t d = (t % 146097) / 4;
  t = 4 * d + 3;
  year += t / 1461;
  d = (t % 1461 + 4) / 4;
  t = 5 * d - 3;
  int64_t month = t / 153;
  const int64_t day = (t % 153 + 5) / 5;
  // Back from March-based months: 0 to 9 are March to December, while 10 and 11 are January and
  // February of the following calendar year.
  if (month < 10) {
    month += 3;
  } else {
    month -= 9;
    ++year;
  }
  return {static_cast<uint16_t>(day), static_cast<uint16_t>(month), static_cast<uint16_t>(year)};
}

int32_t DaysBetween(const DateRec& first, const DateRec& second) { return DayNumber(second) - DayNumber(first); }

void AddDays(DateRec& date, int32_t days) { date = DateFromDayNumber(DayNumber(date) + days); }

bool IsValidDate(const DateRec& date) {
  const DateRec first{1, 1, date.Year};
  const int32_t diff = DaysBetween(first, date);
  // Day 0 of January gives -1 and stops here. The upper limit is loose, since 31 December is at
  // most 365; the comparison below settles the rest.
  if (diff < 0 || diff > 366) return false;
  DateRec moved = first;
  AddDays(moved, diff);
  // A date that does not exist comes back as another one: 31 April returns as 1 May, so month and
  // day differ.
  return moved.Month == date.Month && moved.Day == date.Day;
}

std::string DateToText(const DateRec& date) {
  const std::string dd = TwoDigits(date.Day);
  const std::string mm = TwoDigits(date.Month);
  const std::string yy = TwoDigits(date.Year % 100u);
  switch (DateFormat) {
    case 1:
    case 5:
      return dd + "/" + mm + "/" + yy;
    case 2:
      return dd + "." + mm + "." + yy;
    case 3:
      return dd + "-" + mm + "-" + yy;
    case 99:
      return yy + "." + mm + "." + dd;
    default:
      return mm + "/" + dd + "/" + yy;
  }
}

void TextToDate(const std::string& text, DateRec& date) {
  uint16_t first = 0, second = 0, third = 0;
  // The parts start at 0, 3 and 6, and the characters between them are not checked, so any
  // separator is accepted. On failure only Day is set to 0; Month and Year keep their old values.
  if (!ReadDatePart(text, 0, first) || !ReadDatePart(text, 3, second) || !ReadDatePart(text, 6, third)) {
    date.Day = 0;
    return;
  }
  switch (DateFormat) {
    case 4:
      // DateRec is filled in the order day, month, year: "12/25/95" has 12 first, so it becomes
      // {25, 12, 95}.
      date = {second, first, third};
      break;
    case 99:
      date = {third, second, first};
      break;
    default:
      date = {first, second, third};
      break;
  }
  // Every two-digit year is taken as 19xx: 95 becomes 1995.
  date.Year = static_cast<uint16_t>(date.Year + 1900);
}

std::string DateToDbfText(const DateRec& date) {
  char text[32];
  // Year first and zero-padded, so four-digit years sort by date as plain text: 25 December 1995
  // is "19951225".
  std::snprintf(text, sizeof text, "%04u%02u%02u", static_cast<unsigned>(date.Year),
                static_cast<unsigned>(date.Month), static_cast<unsigned>(date.Day));
  return text;
}

void DbfTextToDate(const std::string& text, DateRec& date) {
  date.Year = ReadDbfDatePart(text, 0, 4);
  date.Month = ReadDbfDatePart(text, 4, 2);
  date.Day = ReadDbfDatePart(text, 6, 2);
}

std::string DbfTextToDisplay(const std::string& text) {
  DateRec date;
  // A blank stored date reads as three zeros and is displayed as "00/00/00" under the default
  // format.
  DbfTextToDate(text, date);
  return DateToText(date);
}

// --- Numbers and texts ------------------------------------------------------------------------

std::string RealToText(double value, int width, int decimals) {
  width = std::clamp(width, 0, 255);
  decimals = std::clamp(decimals, 0, 60);
  // Zero is written as 0, also when it comes as -0 (a negated zero, say): never "-0".
  if (value == 0) value = 0;
  // Halves round away from zero, as everywhere in the system; printf alone rounds them to even.
  const double scale = std::pow(10.0, decimals);
  // 0.125 with 2 decimals becomes 12.5, then 13, then 0.13, where printf alone would give "0.12".
  // Near 4.5e15 a double runs out of fraction bits, so larger scaled values are left to printf.
  if (std::isfinite(value) && std::fabs(value * scale) < 4.5e15) value = std::round(value * scale) / scale;
  // This first call only measures, because the text can outgrow the width; the extra byte below
  // holds the terminator and is cut off again.
  const int size = std::snprintf(nullptr, 0, "%*.*f", width, decimals, value);
  if (size <= 0) return {};
  std::string text(static_cast<size_t>(size) + 1, '\0');
  std::snprintf(text.data(), text.size(), "%*.*f", width, decimals, value);
  text.resize(static_cast<size_t>(size));
  return text;
}

std::string ZeroFilledText(double value, int width, int decimals) {
  // The sign takes one column and stays ahead of the zeros: -5 in width 4 gives "-005".
  if (value < 0) return "-" + ZeroFilledText(-value, width - 1, decimals);
  std::string text = RealToText(value, width, decimals);
  for (char& c : text) {
    if (c == ' ') c = '0';
  }
  return text;
}

bool TextToReal(const std::string& text, double& value) {
  std::string trimmed = Trim(text);
  if (trimmed.empty()) trimmed = "0";
  const std::optional<double> number = storage::ReadNumber(trimmed);
  // The value is written on failure too, so callers must use the result to tell a real 0 from
  // unreadable text.
  value = number.value_or(0);
  return number.has_value();
}

bool AllDigits(std::string_view text) {
  if (text.empty()) return false;
  for (char c : text)
    if (c < '0' || c > '9') return false;
  return true;
}

std::string TrimRight(const std::string& text) {
  size_t end = text.size();
  while (end > 1 && IsBlankOrZero(text[end - 1])) --end;
  return text.substr(0, end);
}

std::string TrimLeft(const std::string& text) {
  size_t start = 0;
  while (start < text.size() && IsBlankOrZero(text[start])) ++start;
  return text.substr(start);
}

// The order matters: TrimRight leaves one blank of an all-blank text and TrimLeft then removes it,
// giving the empty text that TextToReal counts as 0.
std::string Trim(const std::string& text) { return TrimLeft(TrimRight(text)); }

std::string UpperCase(const std::string& text) {
  std::string result = text;
  for (char& c : result) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return result;
}

// --- Tones and files --------------------------------------------------------------------------

void Tone(int frequency_hz) { platform::Sound(frequency_hz, 300); }

void ErrorTone() {
  Tone(1000);
  Tone(500);
}

void ReportError(int code) {
  // Codes of zero or below make no sound.
  if (ErrorBeep && code > 0) ErrorTone();
}

bool FileExists(const std::string& name) {
  if (name.empty()) return false;
  FileLayer& files = CurrentFileLayer();
  // The test is an open for reading and writing through the current layer, so a file that exists
  // but cannot be opened that way answers false.
  const int file = files.OpenReadWrite(platform::ResolveExistingName(name));
  if (file < 0) return false;
  files.Close(file);
  return true;
}

}  // namespace storage
