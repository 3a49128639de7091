#include "tools/gamedata/game_data.h"

#include <algorithm>
#include <climits>

#include "storage/decimal.h"
#include "tools/gamedata/csv_reader.h"

namespace gamedata {
namespace {

std::string LineError(int line, const std::string& what) {
  return "line " + std::to_string(line) + ": " + what;
}

struct TeamName {
  const char* name;
  int franchise;
  int last_season;  // the name means this franchise up to this season
};
constexpr int kEverySeason = INT_MAX;

constexpr TeamName kTeamNames[] = {
    {"Cleveland Browns", 1, 1995},  // moved to Baltimore in 1996; the Browns of 1999 are new
    {"Baltimore Ravens", 1, kEverySeason},
    {"Buffalo Bills", 2, kEverySeason},
    {"Cincinnati Bengals", 3, kEverySeason},
    {"Denver Broncos", 4, kEverySeason},
    {"Houston Oilers", 5, kEverySeason},
    {"Tennessee Oilers", 5, kEverySeason},
    {"Tennessee Titans", 5, kEverySeason},
    {"Baltimore Colts", 6, kEverySeason},
    {"Indianapolis Colts", 6, kEverySeason},
    {"Jacksonville Jaguars", 7, kEverySeason},
    {"Kansas City Chiefs", 8, kEverySeason},
    {"Miami Dolphins", 9, kEverySeason},
    {"Boston Patriots", 10, kEverySeason},
    {"New England Patriots", 10, kEverySeason},
    {"New York Jets", 11, kEverySeason},
    {"Oakland Raiders", 12, kEverySeason},
    {"Los Angeles Raiders", 12, kEverySeason},
    {"Las Vegas Raiders", 12, kEverySeason},
    {"Pittsburgh Steelers", 13, kEverySeason},
    {"San Diego Chargers", 14, kEverySeason},
    {"Los Angeles Chargers", 14, kEverySeason},
    {"Seattle Seahawks", 15, kEverySeason},
    {"St. Louis Cardinals", 16, kEverySeason},
    {"Phoenix Cardinals", 16, kEverySeason},
    {"Arizona Cardinals", 16, kEverySeason},
    {"Atlanta Falcons", 17, kEverySeason},
    {"Carolina Panthers", 18, kEverySeason},
    {"Chicago Bears", 19, kEverySeason},
    {"Dallas Cowboys", 20, kEverySeason},
    {"Detroit Lions", 21, kEverySeason},
    {"Green Bay Packers", 22, kEverySeason},
    {"Minnesota Vikings", 23, kEverySeason},
    {"New Orleans Saints", 24, kEverySeason},
    {"New York Giants", 25, kEverySeason},
    {"Philadelphia Eagles", 26, kEverySeason},
    {"Los Angeles Rams", 27, kEverySeason},
    {"St. Louis Rams", 27, kEverySeason},
    {"San Francisco 49ers", 28, kEverySeason},
    {"Tampa Bay Buccaneers", 29, kEverySeason},
    {"Washington Redskins", 30, kEverySeason},
    {"Washington Football Team", 30, kEverySeason},
    {"Washington Commanders", 30, kEverySeason},
};

// The data names a favourite by the franchise's abbreviation of today, and the Ravens by theirs.
struct Abbreviation {
  const char* text;
  int franchise;
};
constexpr Abbreviation kAbbreviations[] = {
    {"CLE", 1},  {"BAL", 1},  {"BUF", 2},  {"CIN", 3},  {"DEN", 4},  {"TEN", 5},  {"IND", 6},
    {"JAX", 7},  {"KC", 8},   {"MIA", 9},  {"NE", 10},  {"NYJ", 11}, {"LVR", 12}, {"PIT", 13},
    {"LAC", 14}, {"SEA", 15}, {"ARI", 16}, {"ATL", 17}, {"CAR", 18}, {"CHI", 19}, {"DAL", 20},
    {"DET", 21}, {"GB", 22},  {"MIN", 23}, {"NO", 24},  {"NYG", 25}, {"PHI", 26}, {"LAR", 27},
    {"SF", 28},  {"TB", 29},  {"WAS", 30},
};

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

int FranchiseOfTeam(std::string_view name, int season) {
  for (const TeamName& known : kTeamNames)
    if (name == known.name && season <= known.last_season) return known.franchise;
  return 0;
}

int FranchiseOfTeam(std::string_view name) { return FranchiseOfTeam(name, INT_MIN); }

int FranchiseOfAbbreviation(std::string_view abbreviation) {
  for (const Abbreviation& known : kAbbreviations)
    if (abbreviation == known.text) return known.franchise;
  return 0;
}

}  // namespace gamedata
