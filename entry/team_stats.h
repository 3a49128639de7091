// Team statistics: the chooser of the teams that are due (their update flag is "F") and the editor that
// takes one team's 25 statistics from the keyboard and saves them on YES.
#pragma once
#include <string>

namespace entry {

// "exit", "restore", or "edit" followed by the team code without a leading zero ("edit7").
// Leaves the viewport cleared.
std::string ChooseTeamForStats();
// Edits, and on YES saves, the statistics of the team whose code the text gives ("7").
// Leaves the viewport cleared.
void EditTeamStats(const std::string& team_code);

}  // namespace entry
