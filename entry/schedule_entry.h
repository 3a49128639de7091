// The schedule screen: for one week, the teams without a game in two columns; a click on the home
// team and one on the visiting team store a new game in schedule.dbf. A week whose teams all
// have games (30, or 32 in a 32-team league) offers to delete the whole week instead.
#pragma once
#include <array>
#include <string>

#include "season/records.h"

namespace entry {

// Runs the screen for the week code and returns when the operator leaves it. Leaves its picture
// on the screen (the week selector clears the viewport when it starts).
void EnterSchedule(const std::string& week_code);

// The teams (index = team code of the league) that already have a game in the week's records.
season::TeamFlags TeamsWithGames(const std::string& week_code,
                                 const season::League& league = season::kLeague30);
// Removes every record of the week from schedule.dbf and packs the table.
void DeleteWeek(const std::string& week_code);

}  // namespace entry
