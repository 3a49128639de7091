/*
 * Reads a text as one number in two passes: a scan settles whether the characters fit the form,
 * then std::from_chars turns the same characters into a double. The reader that skips blanks trims
 * the front and hands the rest to the strict one.
 */
#include "storage/decimal.h"

#include <charconv>

namespace storage {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Moves i past a run of digits and returns how many there were.
size_t SkipDigits(std::string_view text, size_t& i) {
  const size_t start = i;
  while (i < text.size() && IsDigit(text[i])) ++i;
  return i - start;
}

}  // namespace

std::optional<double> ReadNumber(std::string_view text, NumberForm form) {
  size_t i = 0;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    negative = text[i] == '-';
    ++i;
  }
  const size_t start = i;
  size_t digits = SkipDigits(text, i);
  if (form == NumberForm::Decimal) {
    if (i < text.size() && text[i] == '.') {
      ++i;
      digits += SkipDigits(text, i);
    }
    // Asking for a digit first leaves the e of ".e5" unread, and the check below then refuses the
    // text.
    if (digits > 0 && i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
      ++i;
      if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
      if (SkipDigits(text, i) == 0) return std::nullopt;
    }
  }
  // Words that from_chars itself would take, such as inf and nan, end here because the scan finds
  // no digit in them.
  if (digits == 0 || i != text.size()) return std::nullopt;
  // from_chars takes no sign of its own here, so "+5" and "-5" read alike.
  double number = 0;
  const char* first = text.data() + start;
  const char* last = text.data() + text.size();
  const auto result = std::from_chars(first, last, number);
  if (result.ec != std::errc() || result.ptr != last) return std::nullopt;
  return negative ? -number : number;
}

std::optional<double> ReadNumberAfterBlanks(std::string_view text, NumberForm form) {
  const size_t start = text.find_first_not_of(' ');
  if (start == std::string_view::npos) return std::nullopt;
  return ReadNumber(text.substr(start), form);
}

}  // namespace storage
