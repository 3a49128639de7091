// What the pool's web page shows, worked out from the season directory apart from the page: the
// week's games, the computer's and every member's picks of the week scored against the final
// scores, the week's results as the all-users screen has them, and each one's season, its
// standing and its running record. Scoring is the program's own (season/scoring.h).
#pragma once
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "season/codes.h"
#include "season/format_standings.h"
#include "season/formats.h"
#include "season/records.h"
#include "season/scoring.h"

namespace gvn_report {

// Wins, losses and pushes of a set of result categories.
struct Record {
  int32_t wins = 0, losses = 0, pushes = 0;
  int32_t decided() const { return wins + losses; }
  // Wins among the decided picks (a push is neither), as a share 0-1; nothing before any.
  std::optional<double> share() const;
  bool operator==(const Record&) const = default;
};
// The record of the categories first to first + count - 1 of a tally.
Record RecordOf(const season::Tally& tally, int first, int count);
inline Record AgainstSpread(const season::Tally& t) { return RecordOf(t, 0, season::kRatingCount); }
inline Record OverUnder(const season::Tally& t) {
  return RecordOf(t, season::kFirstOverUnderCategory, season::kRatingCount);
}
inline Record AllPicks(const season::Tally& t) { return RecordOf(t, 0, season::kCategoryCount); }

// "12-7-1" and "63.2%" ("-" before any decided pick).
std::string RecordText(const Record& record);
std::string ShareText(const Record& record);

// The computer or one member of the pool.
struct Entrant {
  std::string name;          // the user list's name, as it stands; "Computer" for the computer
  std::string results_name;  // as the all-users screen shows a member ("A  SMITH")
  std::string file_key;      // a member's, as the user list has it; empty for the computer
  bool computer = false;
  bool has_table = false;    // the pick table is there to read
  std::vector<season::Pick> week_picks;  // the report's week, in table order
  season::ResultsRow week;               // those picks scored
  season::SeasonResults season;          // the season's weeks 1-30 and their totals
};

struct PoolReport {
  std::string week_code;
  int season_year = 0;  // the year the season began (SeasonYearOf the schedule); 0 when unknown
  season::TeamList teams;
  std::vector<season::Game> week_games;  // in record order
  std::vector<season::Game> games;       // the whole schedule, to score picks against
  std::vector<Entrant> entrants;         // the computer first, then the members in list order
  season::FormatSet formats;             // the pool formats on
  season::FormatStandings format_standings;  // of the members, in the order of the entrants
};

// The year a season began, from the date its schedule was last written ("MM/DD/YY", as a
// table's header holds it) and this year: the two-digit year is the last such year up to this
// one, and a date in January or February belongs to the season begun the year before, whose
// playoffs are then played. 0 for a text that is not such a date.
int SeasonYearOf(const std::string& update_text, int this_year);

// Reads the season directory (the current one): football.dat, schedule.dbf, comp_pks.dbf, the
// user list, every member's pick table, and the pool formats' tables. A member whose file key names no table, or whose
// table is missing, is still listed, without picks.
PoolReport ReadPoolReport(const std::string& week_code);

// The entrants best first: by the share of all their decided picks, then by more wins, then by
// fewer losses; entrants alike keep their order (the computer before the members). Entrants
// without a decided pick come last.
std::vector<size_t> StandingsOrder(const std::vector<Entrant>& entrants);

// Each entrant's running record, wins less losses over all its picks, after each of the weeks
// 1 to last_week.
std::vector<int32_t> RunningRecord(const Entrant& entrant, int last_week);
// The last season week that any entrant has a scored pick in; 0 when none has.
int LastScoredWeek(const std::vector<Entrant>& entrants);

// What a pick shows: the team picked against the spread (its short name without the blank in
// front, "Bills") or the side of the total ("Over", "Under"), and the rating: "pick", "★★", or
// "not rated"; an empty text for no pick.
std::string SpreadPickText(const season::Pick& pick, const season::TeamList& teams);
std::string TotalPickText(const season::Pick& pick);
std::string RatingText(const std::string& star);
// "won", "lost", "push" for a scored pick, else empty.
std::string OutcomeText(const std::optional<season::PickResult>& result);

}  // namespace gvn_report
