// The page's part for the pool formats a season has on beside the picks against the spread:
// each format's standings best first, the survivors left, and the winners of every week that has
// ended. A season that plays the picks against the spread alone has no such part.
#pragma once
#include <string>

#include "season/format_standings.h"
#include "season/formats.h"
#include "tools/gvn-report/pool_report.h"

namespace gvn_report {

// Reads formats.dbf and each format's table of the season directory (the current one) into the
// report, with the standings of its members worked out (the tiebreak's game the week's last by
// its day in the server's game days, where they are kept); a table that cannot be read throws
// std::runtime_error naming it, as the other season files do.
void ReadFormats(PoolReport& report);

// The part of the page; empty when no format but the picks against the spread is on.
std::string FormatsSection(const PoolReport& report);

}  // namespace gvn_report
