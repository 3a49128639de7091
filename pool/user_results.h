// The pool members' results: a choice between one member's whole season (the season results
// screen run on that member's pick table) and a table of every member for one week. Only reads.
#pragma once

namespace pool {

// The USER RESULTS screen: its three-way choice, then the chosen view. Returns with the viewport
// cleared.
void ShowUserResults();

}  // namespace pool
