// The schedule screen: for one week, the teams without a game in two columns; a click on the home
// team and one on the visiting team store a new game in schedule.dbf. A week whose 30 teams all
// have games offers to delete the whole week instead.
#pragma once
#include <array>
#include <string>

namespace entry {

// Runs the screen for the week code and returns when the operator leaves it. Leaves its picture
// on the screen (the week selector clears the viewport when it starts).
void EnterSchedule(const std::string& week_code);

// The teams (index = team code, 1-30) that already have a game in the week's records.
std::array<bool, 31> TeamsWithGames(const std::string& week_code);
// Removes every record of the week from schedule.dbf and packs the table.
void DeleteWeek(const std::string& week_code);

}  // namespace entry
