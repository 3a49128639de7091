#include "tools/gamedata/game_data.h"

#include <algorithm>
#include <climits>
#include <span>

#include "storage/decimal.h"
#include "tools/gamedata/csv_reader.h"

namespace gamedata {
namespace {

std::string LineError(int line, const std::string& what) {
  return "line " + std::to_string(line) + ": " + what;
}

constexpr int kAnySeason = INT_MIN;
constexpr int kEverySeason = INT_MAX;

// A franchise's team code in each league: its line of the 30-team list of 1996 and of the
// 32-team list of 2025 (0: not a team of that league).
struct Codes {
  int league30;
  int league32;
};

// A team name or abbreviation of the data, the seasons it is used for and the franchise it
// names then.
struct Spelling {
  const char* text;
  int first_season, last_season;
  Codes codes;
};

// The organisation that played in Cleveland until 1995 moved to Baltimore in 1996 (the Ravens);
// the 30-team list keeps its Cleveland games under the Ravens' code. The league's own record
// keeps that history in Cleveland, with the Browns of 1999 on, and so does the 32-team list.
constexpr Spelling kTeamNames[] = {
    {"Cleveland Browns", kAnySeason, 1995, {1, 4}},
    {"Cleveland Browns", 1999, kEverySeason, {0, 4}},
    {"Baltimore Ravens", kAnySeason, kEverySeason, {1, 1}},
    {"Buffalo Bills", kAnySeason, kEverySeason, {2, 2}},
    {"Cincinnati Bengals", kAnySeason, kEverySeason, {3, 3}},
    {"Denver Broncos", kAnySeason, kEverySeason, {4, 5}},
    {"Houston Oilers", kAnySeason, kEverySeason, {5, 16}},
    {"Tennessee Oilers", kAnySeason, kEverySeason, {5, 16}},
    {"Tennessee Titans", kAnySeason, kEverySeason, {5, 16}},
    {"Houston Texans", kAnySeason, kEverySeason, {0, 6}},
    {"Baltimore Colts", kAnySeason, kEverySeason, {6, 7}},
    {"Indianapolis Colts", kAnySeason, kEverySeason, {6, 7}},
    {"Jacksonville Jaguars", kAnySeason, kEverySeason, {7, 8}},
    {"Kansas City Chiefs", kAnySeason, kEverySeason, {8, 9}},
    {"Miami Dolphins", kAnySeason, kEverySeason, {9, 12}},
    {"Boston Patriots", kAnySeason, kEverySeason, {10, 13}},
    {"New England Patriots", kAnySeason, kEverySeason, {10, 13}},
    {"New York Jets", kAnySeason, kEverySeason, {11, 14}},
    {"Oakland Raiders", kAnySeason, kEverySeason, {12, 10}},
    {"Los Angeles Raiders", kAnySeason, kEverySeason, {12, 10}},
    {"Las Vegas Raiders", kAnySeason, kEverySeason, {12, 10}},
    {"Pittsburgh Steelers", kAnySeason, kEverySeason, {13, 15}},
    {"San Diego Chargers", kAnySeason, kEverySeason, {14, 11}},
    {"Los Angeles Chargers", kAnySeason, kEverySeason, {14, 11}},
    {"Seattle Seahawks", kAnySeason, kEverySeason, {15, 30}},
    {"St. Louis Cardinals", kAnySeason, kEverySeason, {16, 17}},
    {"Phoenix Cardinals", kAnySeason, kEverySeason, {16, 17}},
    {"Arizona Cardinals", kAnySeason, kEverySeason, {16, 17}},
    {"Atlanta Falcons", kAnySeason, kEverySeason, {17, 18}},
    {"Carolina Panthers", kAnySeason, kEverySeason, {18, 19}},
    {"Chicago Bears", kAnySeason, kEverySeason, {19, 20}},
    {"Dallas Cowboys", kAnySeason, kEverySeason, {20, 21}},
    {"Detroit Lions", kAnySeason, kEverySeason, {21, 22}},
    {"Green Bay Packers", kAnySeason, kEverySeason, {22, 23}},
    {"Minnesota Vikings", kAnySeason, kEverySeason, {23, 25}},
    {"New Orleans Saints", kAnySeason, kEverySeason, {24, 26}},
    {"New York Giants", kAnySeason, kEverySeason, {25, 27}},
    {"Philadelphia Eagles", kAnySeason, kEverySeason, {26, 28}},
    {"Los Angeles Rams", kAnySeason, kEverySeason, {27, 24}},
    {"St. Louis Rams", kAnySeason, kEverySeason, {27, 24}},
    {"San Francisco 49ers", kAnySeason, kEverySeason, {28, 29}},
    {"Tampa Bay Buccaneers", kAnySeason, kEverySeason, {29, 31}},
    {"Washington Redskins", kAnySeason, kEverySeason, {30, 32}},
    {"Washington Football Team", kAnySeason, kEverySeason, {30, 32}},
    {"Washington Commanders", kAnySeason, kEverySeason, {30, 32}},
};

// The data names a favourite by the franchise's abbreviation of today, the Ravens by theirs,
// and in two seasons by a misspelling ("LV" 2023, "NJY" 2024). "HOU" is the Oilers until 1996
// and the Texans from 2002; the 30-team list takes the Oilers by "TEN" alone, as it always has.
constexpr Spelling kAbbreviations[] = {
    {"CLE", kAnySeason, kEverySeason, {1, 4}},  {"BAL", kAnySeason, kEverySeason, {1, 1}},
    {"BUF", kAnySeason, kEverySeason, {2, 2}},  {"CIN", kAnySeason, kEverySeason, {3, 3}},
    {"DEN", kAnySeason, kEverySeason, {4, 5}},  {"TEN", kAnySeason, kEverySeason, {5, 16}},
    {"HOU", kAnySeason, 1996, {0, 16}},         {"HOU", 2002, kEverySeason, {0, 6}},
    {"IND", kAnySeason, kEverySeason, {6, 7}},  {"JAX", kAnySeason, kEverySeason, {7, 8}},
    {"KC", kAnySeason, kEverySeason, {8, 9}},   {"MIA", kAnySeason, kEverySeason, {9, 12}},
    {"NE", kAnySeason, kEverySeason, {10, 13}}, {"NYJ", kAnySeason, kEverySeason, {11, 14}},
    {"NJY", kAnySeason, kEverySeason, {11, 14}}, {"LVR", kAnySeason, kEverySeason, {12, 10}},
    {"LV", kAnySeason, kEverySeason, {12, 10}}, {"PIT", kAnySeason, kEverySeason, {13, 15}},
    {"LAC", kAnySeason, kEverySeason, {14, 11}}, {"SEA", kAnySeason, kEverySeason, {15, 30}},
    {"ARI", kAnySeason, kEverySeason, {16, 17}}, {"ATL", kAnySeason, kEverySeason, {17, 18}},
    {"CAR", kAnySeason, kEverySeason, {18, 19}}, {"CHI", kAnySeason, kEverySeason, {19, 20}},
    {"DAL", kAnySeason, kEverySeason, {20, 21}}, {"DET", kAnySeason, kEverySeason, {21, 22}},
    {"GB", kAnySeason, kEverySeason, {22, 23}}, {"MIN", kAnySeason, kEverySeason, {23, 25}},
    {"NO", kAnySeason, kEverySeason, {24, 26}}, {"NYG", kAnySeason, kEverySeason, {25, 27}},
    {"PHI", kAnySeason, kEverySeason, {26, 28}}, {"LAR", kAnySeason, kEverySeason, {27, 24}},
    {"SF", kAnySeason, kEverySeason, {28, 29}}, {"TB", kAnySeason, kEverySeason, {29, 31}},
    {"WAS", kAnySeason, kEverySeason, {30, 32}},
};

int CodeIn(const Codes& codes, const season::League& league) {
  return league == season::kLeague32 ? codes.league32 : codes.league30;
}

// The code of the first entry that spells `text` and covers the season (any season: the first
// entry that spells it).
int CodeOf(std::span<const Spelling> entries, std::string_view text, std::optional<int> season,
           const season::League& league) {
  for (const Spelling& entry : entries) {
    if (text != entry.text) continue;
    if (season && (*season < entry.first_season || *season > entry.last_season)) continue;
    return CodeIn(entry.codes, league);
  }
  return 0;
}

}  // namespace

GameLines ReadGameLines(std::string_view csv_text, std::optional<int> season) {
  GameLines result;
  const std::string year = season ? std::to_string(*season) : std::string();
  size_t header_fields = 0;
  std::array<size_t, kColumnCount> position{};
  std::string fault;  // the first fault of the file's lines, which ends the reading
  const CsvText csv = VisitCsv(csv_text, [&](int number, std::span<const std::string_view> fields) {
    if (!fault.empty()) return;
    if (header_fields == 0) {
      header_fields = fields.size();
      for (size_t c = 0; c < kColumnCount && fault.empty(); ++c) {
        const auto found = std::find(fields.begin(), fields.end(), kColumnNames[c]);
        if (found == fields.end()) fault = LineError(number, "the header has no column " + std::string(kColumnNames[c]));
        position[c] = static_cast<size_t>(found - fields.begin());
      }
      return;
    }
    if (fields.size() != header_fields) {
      fault = LineError(number, std::to_string(fields.size()) + " fields where the header has " +
                                    std::to_string(header_fields));
      return;
    }
    if (season && fields[position[static_cast<size_t>(Column::Season)]] != year) return;
    GameLine& line = result.lines.emplace_back();
    line.line = number;
    for (size_t c = 0; c < kColumnCount; ++c) line.fields[c] = fields[position[c]];
  });
  if (fault.empty() && !csv.error.empty()) {
    fault = LineError(csv.error_line, csv.error);
  } else if (fault.empty() && header_fields == 0) {
    fault = LineError(1, "the file is empty, it has no header line");
  }
  if (!fault.empty()) result = GameLines{{}, fault};
  return result;
}

std::optional<int> WholeNumber(std::string_view field, int low, int high) {
  const auto value = storage::ReadNumber(field, storage::NumberForm::WholeNumber);
  if (!value || *value < low || *value > high) return std::nullopt;
  return static_cast<int>(*value);
}

std::string Quoted(std::string_view field) { return "\"" + std::string(field) + "\""; }

int PlayoffRound(std::string_view week) {
  const auto* round = std::find(kPlayoffRounds.begin(), kPlayoffRounds.end(), week);
  return round == kPlayoffRounds.end() ? -1 : static_cast<int>(round - kPlayoffRounds.begin());
}

void SeasonWeeks::NoteRegularWeek(int week) { last_regular_week_ = std::max(last_regular_week_, week); }

void SeasonWeeks::NoteRound(int round) {
  if (round >= 0 && round < static_cast<int>(played_.size())) played_[static_cast<size_t>(round)] = true;
}

int SeasonWeeks::WeekOfRound(int round) const {
  int week = last_regular_week_ + 1;
  for (int earlier = 0; earlier < round && earlier < static_cast<int>(played_.size()); ++earlier)
    if (played_[static_cast<size_t>(earlier)]) ++week;
  return week;
}

int FranchiseOfTeam(std::string_view name, int season, const season::League& league) {
  return CodeOf(kTeamNames, name, season, league);
}

int FranchiseOfTeam(std::string_view name, const season::League& league) {
  return CodeOf(kTeamNames, name, std::nullopt, league);
}

int FranchiseOfAbbreviation(std::string_view abbreviation, int season, const season::League& league) {
  return CodeOf(kAbbreviations, abbreviation, season, league);
}

}  // namespace gamedata
