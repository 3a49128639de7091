// Helpers shared by the engine's source files.
#pragma once
#include <string>

namespace storage {

// The whole text as a decimal number: optional sign, digits with an optional point and fraction,
// an optional exponent with E or e; nothing before or after it, not even a blank.
bool ReadWholeNumber(const std::string& text, double& value);

}  // namespace storage
