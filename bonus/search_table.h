// The table of past games that bonus searches, "search.dbf", and its work file "search.tmp".
// The history importer writes the table with exactly these fields; bonus reads them by name.
#pragma once
#include <array>

#include "season/tables.h"

namespace bonus {

inline constexpr const char* kSearchTable = "search.dbf";
inline constexpr const char* kWorkFile = "search.tmp";

// A field as the season tables describe theirs: name, type, length, decimals.
using SearchField = season::FieldSpec;

// In the order of a work file line, which is their texts side by side: 22 characters.
inline constexpr std::array<SearchField, 8> kSearchFields{{
    {"year", 'C', 4, 0},        // the season, four digits
    {"week", 'C', 2, 0},        // two digits; playoff rounds follow the last regular week
    {"home", 'C', 2, 0},        // team code text "01".."30"
    {"visitor", 'C', 2, 0},
    {"home_sc", 'N', 2, 0},     // points, right-aligned
    {"visitor_sc", 'N', 2, 0},
    {"home_sp", 'N', 4, 1},     // points by which the home team was favoured, 0 when it was not
    {"visitor_sp", 'N', 4, 1},
}};

inline constexpr int kYearField = 0;
inline constexpr int kHomeField = 2;
inline constexpr int kVisitorField = 3;

}  // namespace bonus
