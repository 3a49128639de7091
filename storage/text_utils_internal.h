// Helpers shared by the engine's source files.
#pragma once
#include <cstdint>
#include <string>

#include "storage/dbf_table.h"

namespace storage {

// A field definition as stored: C, D and L without decimals, D 8 long, L 1 long, the name upper
// case, cut to 11 characters and zero-padded.
DbfField NormalisedField(const std::string& name, char type, uint8_t length, uint8_t decimals);

}  // namespace storage
