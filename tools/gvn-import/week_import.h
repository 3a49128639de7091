// What gvn-import changes, worked out from the game data's lines and the records as stored,
// apart from the files: a week's games for schedule.dbf, and every team's games played, points
// made and points allowed for teamstat.dbf.
//
// Every value is held to the rules of the screens that would otherwise take it: two different
// teams of football.dat's league (30 or 32), each at most once a week (counting the games already stored),
// a favourite that is one of them, a spread and a total of 0 to 99.9 with at most one decimal, a
// score of 0 to 99, a statistic with no more digits than its field holds. A line that breaks one
// is refused with its number and the reason, and then nothing is to be written at all.
#pragma once
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "season/codes.h"
#include "season/records.h"
#include "tools/gamedata/game_data.h"

namespace gvn_import {

// A line of the file that cannot be taken; line 0 for a refusal that is no line's (a team's
// statistics record that is missing, say).
struct Refusal {
  int line = 0;
  std::string reason;
  bool operator==(const Refusal&) const = default;
};

// The team codes of one season's names: a name that football.dat spells as it stands is that
// line's team; any other name of the same franchise (the Tennessee Titans for the Houston
// Oilers, the Cleveland Browns of 1995 for the Baltimore Ravens) is the line of the franchise.
class TeamCodes {
 public:
  TeamCodes(const season::TeamList& names, int season);
  int OfName(std::string_view name) const;  // 0 for a team of none of the league's lines
  int OfAbbreviation(std::string_view abbreviation) const;
  const season::League& league() const { return league_; }

 private:
  season::TeamList names_;
  season::League league_;
  int season_;
  std::array<int, season::kMaxTeamCount + 1> code_of_franchise_{};
};

// The lines of one season with the week each counts in: a regular week by its number, a playoff
// round numbered on from the season's last regular week. A line of the season whose week or
// playoff flag cannot be read is refused; lines of other seasons need only be sound CSV.
struct SeasonLine {
  int week = 0;
  const gamedata::GameLine* line = nullptr;
};
struct SeasonLines {
  std::vector<SeasonLine> lines;
  std::vector<Refusal> refusals;
};
SeasonLines LinesOfSeason(const gamedata::GameLines& file, int season);

// One change of the schedule or of the statistics, as gvn-import reports it.
struct ScheduleChanges {
  // The games to store: a changed game with its record number, a new one with record 0.
  std::vector<season::Game> games;
  std::vector<std::string> descriptions;  // one line per game stored
  int unchanged = 0;                      // games of the file already stored as it has them
  std::vector<Refusal> refusals;          // any refusal: nothing is to be stored
  // The day of every game of the week that the file dates ("YYYY-MM-DD"), changed or not, by
  // home and visitor: for the server's table of game days.
  struct Day {
    std::string home, visitor, date;
  };
  std::vector<Day> days;
};

// The week's games of the file against the week's games as stored. A game already stored (same
// week, home and visitor) is updated, any other added. A value the file leaves empty keeps what
// is stored, as Enter does on the screens: a game without a known line keeps its favourite and
// spread, a game not yet played its scores. An even game ("PICK") has the home team as favourite
// and spread 00.0. Scores are taken only `with_scores`. A game's date that names no day is
// refused; an empty one leaves the game without a day.
ScheduleChanges PlanWeek(const gamedata::GameLines& file, int season, int week, bool with_scores,
                         const season::TeamList& names, std::span<const season::Game> stored);

struct StatisticsChanges {
  // The teams whose values change, each with its games played, points made and points allowed
  // as they are to be stored; its other statistics as read.
  std::vector<season::TeamStatistics> teams;
  std::vector<std::string> descriptions;
  int unchanged = 0;
  std::vector<Refusal> refusals;
};

// Games played, points made and points allowed of every team from the season's scored games of
// weeks 1 to `through_week` (a line without scores is a game not yet played). `stored` holds
// each team's statistics record by team code (index 0 unused); a team without one is refused.
StatisticsChanges PlanPoints(const gamedata::GameLines& file, int season, int through_week,
                             const season::TeamList& names,
                             std::span<const std::optional<season::TeamStatistics>> stored);

}  // namespace gvn_import
