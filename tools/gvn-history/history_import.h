// The history importer: past games read from a CSV of scores and betting lines (one game a line:
// date, season, week, playoff flag, home team, home score, away score, away team, the
// favourite's abbreviation, the favourite's spread, ...) and written as bonus's "search.dbf".
//
// Teams are taken by franchise, so a team that moved keeps its code: the Oilers, Colts,
// Cardinals, Raiders and Rams wherever they played. Code 1 is the organisation that plays in
// Baltimore from 1996 as the Ravens, which played in Cleveland as the Browns until 1995: its
// Cleveland games are stored under code 1.
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace history {

inline constexpr int kFirstSeason = 1966;
inline constexpr int kLastSeason = 1995;

struct PastGame {
  int season = 0;
  // The regular season's week; a playoff round is numbered on from the season's last regular
  // week, the rounds that season had in their order (wild card, division, conference, final).
  int week = 0;
  int home = 0, visitor = 0;  // team codes 1-30 of bonus's list
  int home_score = 0, visitor_score = 0;
  // Points by which the side was favoured; 0 for the other side, for an even game and where no
  // line is known.
  double home_spread = 0, visitor_spread = 0;
  int line = 0;  // where the game stands in the CSV
};

struct PastGames {
  std::vector<PastGame> games;  // in file order; nothing when there is an error
  std::string error;            // empty, or "line N: what is wrong"
};

// Every game of the seasons kFirstSeason to kLastSeason, regular season and playoffs. Lines of
// other seasons need only be sound CSV with a readable season; a line of the imported seasons
// that cannot be taken whole (an unknown team, a score that is not 0-99, a favourite that is
// neither team, ...) is an error naming its line.
PastGames ReadPastGames(std::string_view csv_text);

// The franchise code of a team name as the CSV spells it in those seasons ("Houston Oilers" 5),
// and of a favourite's abbreviation ("TEN" 5); 0 for a name it does not know.
int FranchiseOfTeam(std::string_view name);
int FranchiseOfAbbreviation(std::string_view abbreviation);

// Writes the games as a new table beside `path` and renames it to `path` once it is complete,
// so that a failure leaves an earlier table as it was. Returns an empty text, or what failed.
std::string WriteSearchTable(const std::string& path, const std::vector<PastGame>& games);

}  // namespace history
