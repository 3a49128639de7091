// A calendar date. The machine's today and the table engine's dates are this one type.
#pragma once
#include <cstdint>

namespace platform {

struct DateRec {
  uint16_t Day = 0;
  uint16_t Month = 0;
  uint16_t Year = 0;  // full year, e.g. 1995
  bool operator==(const DateRec&) const = default;
};

}  // namespace platform
