// The pool members' results: a choice between one member's whole season (the season results
// screen run on that member's pick table) and a table of every member for one week. Only reads.
#pragma once
#include <string>
#include <string_view>

namespace pool {

// The USER RESULTS screen: its three-way choice, then the chosen view. Returns with the viewport
// cleared.
void ShowUserResults();

// How the all-users table names a member: the first letter, a blank, and the name from its last
// blank on ("JOHN SMITH" shows as "J  SMITH"); a name without a blank shows whole.
std::string ResultsName(std::string_view name);

}  // namespace pool
