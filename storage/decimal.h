// The one grammar of a decimal number in a text, shared by the table engine (numeric fields,
// TextToReal) and the season files (the decimal conversion, whole-number counts).
#pragma once
#include <optional>
#include <string_view>

namespace storage {

enum class NumberForm {
  Decimal,      // optional sign, digits with an optional point and fraction, optional exponent
  WholeNumber,  // optional sign and digits only
};

// The whole text read as one number of the form: at least one digit, nothing before or after
// it, not even a blank. Nothing when the text is not such a number or its value is out of the
// range of a double.
std::optional<double> ReadNumber(std::string_view text, NumberForm form = NumberForm::Decimal);

// ReadNumber of what follows the leading blanks, the way the season data's fields are read
// (right-aligned numbers); a text of blanks only is no number.
std::optional<double> ReadNumberAfterBlanks(std::string_view text, NumberForm form = NumberForm::Decimal);

}  // namespace storage
