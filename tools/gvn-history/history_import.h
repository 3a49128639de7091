// The history importer: past games read from a CSV of scores and betting lines (one game a line:
// date, season, week, playoff flag, home team, home score, away score, away team, the
// favourite's abbreviation, the favourite's spread, the over/under total, ...) and written as
// bonus's "search.dbf", or one season as a schedule in the layout of gvn_135's schedule.dbf.
//
// Teams are taken by franchise, so a team that moved keeps its code: the Oilers, Colts,
// Cardinals, Raiders and Rams wherever they played. In the 30-team list code 1 is the
// organisation that plays in Baltimore from 1996 as the Ravens, which played in Cleveland as the
// Browns until 1995: its Cleveland games are stored under code 1, as are its Baltimore games of
// 1996. In the 32-team list the Cleveland games are the Browns' (code 4) and the Ravens begin in
// 1996; every season to 2025 has names it knows.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "season/codes.h"

namespace history {

inline constexpr int kFirstSeason = 1966;
inline constexpr int kLastSeason = 1995;
// The last season whose teams all have names the franchise list knows.
inline constexpr int kLastNamedSeason = 1996;
// The same for the 32-team list, and the last season of its history (the last complete one).
inline constexpr int kLastNamedSeason32 = 2025;
inline constexpr int kLastSeason32 = 2024;

// The last season with names in a league's list, and the last of its default history.
int LastNamedSeason(const season::League& league);
int LastHistorySeason(const season::League& league);

struct PastGame {
  int season = 0;
  // The regular season's week; a playoff round is numbered on from the season's last regular
  // week, the rounds that season had in their order (wild card, division, conference, final).
  int week = 0;
  int home = 0, visitor = 0;  // team codes of the league's list (1-30 or 1-32)
  int home_score = 0, visitor_score = 0;
  // Points by which the side was favoured; 0 for the other side, for an even game and where no
  // line is known.
  double home_spread = 0, visitor_spread = 0;
  double over_under = 0;  // the closing total; 0 where none is known
  int line = 0;  // where the game stands in the CSV
};

struct PastGames {
  std::vector<PastGame> games;  // in file order; nothing when there is an error
  std::string error;            // empty, or "line N: what is wrong"
};

// Every game of the seasons first_season to last_season (at most the league's last named season),
// regular season and playoffs, with the teams' codes of that league. Lines of other seasons need only be sound CSV with a readable season; a
// line of the imported seasons that cannot be taken whole (an unknown team, a score that is not
// 0-99, a favourite that is neither team, a total that is not 0-99.9, ...) is an error naming its
// line.
PastGames ReadPastGames(std::string_view csv_text, int first_season = kFirstSeason,
                        int last_season = kLastSeason,
                        const season::League& league = season::kLeague30);

// Writes the games as a new table beside `path` and renames it to `path` once it is complete,
// so that a failure leaves an earlier table as it was. Returns an empty text, or what failed.
std::string WriteSearchTable(const std::string& path, const std::vector<PastGame>& games);

// The games as a season's schedule in the layout of schedule.dbf, written the same way: week,
// teams and scores in two digits, the favourite the side that gave points (the home team for an
// even game or one without a line, with the spread 00.0), the total 00.0 where none is known,
// and no injury or weather adjustment ("00").
std::string WriteScheduleTable(const std::string& path, const std::vector<PastGame>& games);

}  // namespace history
