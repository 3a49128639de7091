// Number and text routines of the table engine, for code that needs them without the tables.
#pragma once
#include <string>
#include <string_view>

namespace storage {

// Fixed-point text right-aligned in width with blanks turned into "0"; "-" first for negatives.
std::string ZeroFilledText(double value, int width, int decimals);
// Fixed-point text rounded to decimals, right-aligned in width (longer when it needs to be).
std::string RealToText(double value, int width, int decimals);
// Trimmed text as a number (empty counts as 0); false, and value 0, when it does not read whole.
bool TextToReal(const std::string& text, double& value);

// Trimming removes blanks and zero bytes; TrimRight never leaves less than one character.
std::string Trim(const std::string& text);
std::string TrimLeft(const std::string& text);
std::string TrimRight(const std::string& text);
std::string UpperCase(const std::string& text);  // a-z to A-Z, other bytes unchanged
// At least one byte, and every byte one of 0-9.
bool AllDigits(std::string_view text);

}  // namespace storage
