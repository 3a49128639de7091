// The season results of one pick table: the computer's (comp_pks.dbf) or a pool member's, scored
// against the final scores of schedule.dbf, week by week for weeks 1 to 30 in the ten result
// categories, with the season's totals. Only reads.
#pragma once
#include <string>

namespace screens {

inline constexpr const char* kComputer = "comp";

// Who is kComputer for the computer's picks, or a line of the user list: the member's file key and
// then the name. A line whose key does not name a pick table (the list is a text file anyone can
// edit), or whose table is missing, gets an error box instead of the screen. Returns after a
// click with the viewport cleared.
void ShowSeasonResults(const std::string& who);

}  // namespace screens
