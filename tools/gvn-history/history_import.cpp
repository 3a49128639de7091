#include "tools/gvn-history/history_import.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <set>

#include "bonus/matchups.h"
#include "bonus/search_table.h"
#include "platform/files.h"
#include "platform/program_end.h"
#include "season/codes.h"
#include "season/records.h"
#include "season/tables.h"
#include "storage/dbf_table.h"
#include "storage/decimal.h"
#include "tools/gvn-history/csv_reader.h"

namespace history {

namespace {

struct Franchise {
  int code;
  const char* abbreviation;          // as the CSV names a favourite: today's abbreviation
  std::array<const char*, 3> names;  // as the CSV names the team in 1966-1996
  const char* other_abbreviation = nullptr;  // the Ravens' own, for the Baltimore years of code 1
};

constexpr std::array<Franchise, 30> kFranchises{{
    {1, "CLE", {"Cleveland Browns", "Baltimore Ravens"}, "BAL"},
    {2, "BUF", {"Buffalo Bills"}},
    {3, "CIN", {"Cincinnati Bengals"}},
    {4, "DEN", {"Denver Broncos"}},
    {5, "TEN", {"Houston Oilers"}},
    {6, "IND", {"Baltimore Colts", "Indianapolis Colts"}},
    {7, "JAX", {"Jacksonville Jaguars"}},
    {8, "KC", {"Kansas City Chiefs"}},
    {9, "MIA", {"Miami Dolphins"}},
    {10, "NE", {"Boston Patriots", "New England Patriots"}},
    {11, "NYJ", {"New York Jets"}},
    {12, "LVR", {"Oakland Raiders", "Los Angeles Raiders"}},
    {13, "PIT", {"Pittsburgh Steelers"}},
    {14, "LAC", {"San Diego Chargers"}},
    {15, "SEA", {"Seattle Seahawks"}},
    {16, "ARI", {"St. Louis Cardinals", "Phoenix Cardinals", "Arizona Cardinals"}},
    {17, "ATL", {"Atlanta Falcons"}},
    {18, "CAR", {"Carolina Panthers"}},
    {19, "CHI", {"Chicago Bears"}},
    {20, "DAL", {"Dallas Cowboys"}},
    {21, "DET", {"Detroit Lions"}},
    {22, "GB", {"Green Bay Packers"}},
    {23, "MIN", {"Minnesota Vikings"}},
    {24, "NO", {"New Orleans Saints"}},
    {25, "NYG", {"New York Giants"}},
    {26, "PHI", {"Philadelphia Eagles"}},
    {27, "LAR", {"Los Angeles Rams", "St. Louis Rams"}},
    {28, "SF", {"San Francisco 49ers"}},
    {29, "TB", {"Tampa Bay Buccaneers"}},
    {30, "WAS", {"Washington Redskins"}},
}};

// Playoff rounds in the order a season plays them.
constexpr std::array<const char*, 4> kRounds{{"Wildcard", "Division", "Conference", "Superbowl"}};
constexpr const char* kEvenGame = "PICK";

// The columns the importer reads, by their header names.
enum Column {
  kSeason, kWeek, kPlayoff, kHome, kHomeScore, kAwayScore, kAway, kFavourite, kSpread, kOverUnder, kColumnCount
};
constexpr std::array<const char*, kColumnCount> kColumnNames{{
    "schedule_season", "schedule_week", "schedule_playoff", "team_home", "score_home",
    "score_away", "team_away", "team_favorite_id", "spread_favorite", "over_under_line",
}};

std::optional<int> WholeNumber(std::string_view text, int low, int high) {
  const auto value = storage::ReadNumber(text, storage::NumberForm::WholeNumber);
  if (!value || *value < low || *value > high) return std::nullopt;
  return static_cast<int>(*value);
}

std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

// A game as read from its line; a playoff round still to be numbered.
struct ReadGame {
  PastGame game;
  bool playoff = false;
  int round = -1;  // index in kRounds, or -1 for a game with a week number
};

// Fills `read` from one record of an imported season; returns what is wrong, or nothing.
std::string ReadGameFields(const std::vector<std::string>& field, ReadGame& read) {
  PastGame& game = read.game;
  const std::string& playoff = field[kPlayoff];
  if (playoff != "TRUE" && playoff != "FALSE") return "the playoff flag " + Quoted(playoff) + " is not TRUE or FALSE";
  read.playoff = playoff == "TRUE";

  const std::string& week = field[kWeek];
  const auto* round = std::find(kRounds.begin(), kRounds.end(), week);
  if (round != kRounds.end()) {
    if (!read.playoff) return "the playoff round " + Quoted(week) + " is not marked as a playoff game";
    read.round = static_cast<int>(round - kRounds.begin());
  } else if (const auto number = WholeNumber(week, 1, 99)) {
    game.week = *number;
  } else {
    return "the week " + Quoted(week) + " is neither a week number nor a playoff round";
  }

  game.home = FranchiseOfTeam(field[kHome]);
  if (game.home == 0) return "the home team " + Quoted(field[kHome]) + " is not a franchise of the 30-team list";
  game.visitor = FranchiseOfTeam(field[kAway]);
  if (game.visitor == 0) return "the away team " + Quoted(field[kAway]) + " is not a franchise of the 30-team list";

  // The table keeps points in two digits.
  const auto home_score = WholeNumber(field[kHomeScore], 0, 99);
  const auto away_score = WholeNumber(field[kAwayScore], 0, 99);
  if (!home_score) return "the home score " + Quoted(field[kHomeScore]) + " is not a number 0-99";
  if (!away_score) return "the away score " + Quoted(field[kAwayScore]) + " is not a number 0-99";
  game.home_score = *home_score;
  game.visitor_score = *away_score;

  // A total left empty or blank is one that is not known.
  if (const std::string& total = field[kOverUnder]; total.find_first_not_of(' ') != std::string::npos) {
    const auto value = storage::ReadNumber(total);
    if (!value || *value < 0 || *value > 99.9) return "the over/under total " + Quoted(total) + " is not a number 0-99.9";
    game.over_under = *value;
  }

  const std::string& favourite = field[kFavourite];
  const std::string& spread = field[kSpread];
  if (favourite.empty()) return {};  // no line known
  const auto value = storage::ReadNumber(spread);
  if (favourite == kEvenGame) {
    if (!value || *value != 0) return "an even game (PICK) with the spread " + Quoted(spread);
    return {};
  }
  // A favourite gives points: its spread is written as a negative number, and fits in 99.9.
  if (!value || *value > 0 || *value < -99.9) {
    return "the favourite's spread " + Quoted(spread) + " is not a number from -99.9 to 0";
  }
  const int code = FranchiseOfAbbreviation(favourite);
  if (code != 0 && code == game.home) {
    game.home_spread = -*value;
  } else if (code != 0 && code == game.visitor) {
    game.visitor_spread = -*value;
  } else {
    return "the favourite " + Quoted(favourite) + " is neither of the two teams";
  }
  return {};
}

// The game's values in the order of the search fields; the engine brings the numbers to their
// fields' widths and decimals.
std::array<std::string, 8> FieldTexts(const PastGame& game) {
  char week[16];
  std::snprintf(week, sizeof week, "%02d", game.week);
  return {std::to_string(game.season), week, bonus::TeamCodeText(game.home), bonus::TeamCodeText(game.visitor),
          std::to_string(game.home_score), std::to_string(game.visitor_score),
          std::to_string(game.home_spread), std::to_string(game.visitor_spread)};
}

std::string LineError(int line, const std::string& what) { return "line " + std::to_string(line) + ": " + what; }

}  // namespace

int FranchiseOfTeam(std::string_view name) {
  for (const Franchise& franchise : kFranchises) {
    for (const char* known : franchise.names) {
      if (known != nullptr && name == known) return franchise.code;
    }
  }
  return 0;
}

int FranchiseOfAbbreviation(std::string_view abbreviation) {
  for (const Franchise& franchise : kFranchises) {
    if (abbreviation == franchise.abbreviation) return franchise.code;
    if (franchise.other_abbreviation != nullptr && abbreviation == franchise.other_abbreviation) return franchise.code;
  }
  return 0;
}

PastGames ReadPastGames(std::string_view csv_text, int first_season, int last_season) {
  PastGames result;
  const CsvText csv = ReadCsv(csv_text);
  if (!csv.error.empty()) {
    result.error = LineError(csv.error_line, csv.error);
    return result;
  }
  if (csv.records.empty()) {
    result.error = "line 1: the file is empty, it has no header line";
    return result;
  }
  const CsvRecord& header = csv.records.front();
  std::array<std::size_t, kColumnCount> column{};
  for (int c = 0; c < kColumnCount; ++c) {
    const auto found = std::find(header.fields.begin(), header.fields.end(), kColumnNames[c]);
    if (found == header.fields.end()) {
      result.error = LineError(header.line, "the header has no column " + std::string(kColumnNames[c]));
      return result;
    }
    column[c] = static_cast<std::size_t>(found - header.fields.begin());
  }

  std::vector<ReadGame> read_games;
  for (std::size_t r = 1; r < csv.records.size(); ++r) {
    const CsvRecord& record = csv.records[r];
    if (record.fields.size() != header.fields.size()) {
      result.error = LineError(record.line, std::to_string(record.fields.size()) + " fields where the header has " +
                                                std::to_string(header.fields.size()));
      return result;
    }
    std::vector<std::string> field(kColumnCount);
    for (int c = 0; c < kColumnCount; ++c) field[c] = record.fields[column[c]];
    const auto season = WholeNumber(field[kSeason], 1, 9999);
    if (!season) {
      result.error = LineError(record.line, "the season " + Quoted(field[kSeason]) + " is not a year");
      return result;
    }
    if (*season < first_season || *season > std::min(last_season, kLastNamedSeason)) continue;
    ReadGame read;
    read.game.season = *season;
    read.game.line = record.line;
    if (std::string what = ReadGameFields(field, read); !what.empty()) {
      result.error = LineError(record.line, what);
      return result;
    }
    read_games.push_back(read);
  }

  // Playoff rounds take the numbers after the season's last regular week, in round order.
  std::map<int, int> last_regular_week;
  std::map<int, std::set<int>> rounds_played;
  for (const ReadGame& read : read_games) {
    int& last = last_regular_week[read.game.season];
    if (!read.playoff) last = std::max(last, read.game.week);
    if (read.round >= 0) rounds_played[read.game.season].insert(read.round);
  }
  for (ReadGame& read : read_games) {
    if (read.round >= 0) {
      const std::set<int>& rounds = rounds_played[read.game.season];
      const auto place = static_cast<int>(std::distance(rounds.begin(), rounds.find(read.round)));
      read.game.week = last_regular_week[read.game.season] + 1 + place;
    }
    result.games.push_back(read.game);
  }
  return result;
}

namespace {

// Writes a new table beside `path` with `write` (which returns what failed, or nothing) and
// renames it to `path` once it is complete, so that a failure leaves an earlier table as it was.
std::string ReplaceTable(const std::string& path, const std::function<std::string(const std::string&)>& write) {
  namespace fs = std::filesystem;
  const std::string final_name = platform::NameForNewFile(path);
  const std::string part_name = final_name + ".new";
  std::error_code ignored;
  fs::remove(platform::ResolveExistingName(part_name), ignored);

  std::string problem;
  try {
    problem = write(part_name);
  } catch (const platform::ProgramEnd&) {
    problem = "cannot make the table " + part_name;
  }
  if (!problem.empty()) {
    fs::remove(platform::ResolveExistingName(part_name), ignored);
    return problem;
  }
  std::error_code renamed;
  fs::rename(platform::ResolveExistingName(part_name), final_name, renamed);
  if (renamed) {
    fs::remove(platform::ResolveExistingName(part_name), ignored);
    return "cannot rename " + part_name + " to " + final_name + ": " + renamed.message();
  }
  return {};
}

std::string EngineFailure(uint8_t error, const std::string& part_name) {
  return "the table engine failed with code " + std::to_string(error) + " writing " + part_name;
}

// A past game as a record of schedule.dbf.
season::Game ScheduleGame(const PastGame& past) {
  season::Game game =
      season::NewGame(season::TwoDigitCode(past.week), season::TwoDigitCode(past.home), season::TwoDigitCode(past.visitor));
  if (past.visitor_spread > 0) game.favorite = game.visitor;
  game.spread = season::SpreadText(std::max(past.home_spread, past.visitor_spread));
  game.over_under = season::SpreadText(past.over_under);
  game.home_score = season::TwoDigitCode(past.home_score);
  game.visitor_score = season::TwoDigitCode(past.visitor_score);
  return game;
}

}  // namespace

std::string WriteSearchTable(const std::string& path, const std::vector<PastGame>& games) {
  return ReplaceTable(path, [&](const std::string& part_name) -> std::string {
    CreateTableFile(part_name);
    DbfTable table = Open(part_name);  // ends with ProgramEnd when the file was not made
    const bonus::SearchField& first = bonus::kSearchFields.front();
    table.RedefineFieldByName("NewField", first.name, first.type, first.length, first.decimals);
    for (std::size_t f = 1; f < bonus::kSearchFields.size(); ++f) {
      const bonus::SearchField& field = bonus::kSearchFields[f];
      table.AddField(field.name, field.type, field.length, field.decimals);
    }
    for (const PastGame& game : games) {
      const std::array<std::string, 8> texts = FieldTexts(game);
      table.BlankBuffer();
      for (std::size_t f = 0; f < texts.size(); ++f) table.SetFieldByName(bonus::kSearchFields[f].name, texts[f]);
      table.AppendRecord();
    }
    table.Commit();  // the header with its record count, so that a failed write shows below
    const uint8_t error = table.TakeError();
    const int32_t count = table.RecordCount();
    table.Close();
    if (error != kDbfOk || count != static_cast<int32_t>(games.size())) return EngineFailure(error, part_name);
    return {};
  });
}

std::string WriteScheduleTable(const std::string& path, const std::vector<PastGame>& games) {
  return ReplaceTable(path, [&](const std::string& part_name) -> std::string {
    if (!season::CreateSeasonTable(part_name, season::kScheduleFields)) return "cannot make the table " + part_name;
    std::vector<season::Game> schedule;
    for (const PastGame& game : games) schedule.push_back(ScheduleGame(game));
    if (!season::AppendGames(part_name, schedule)) return "the table engine failed writing " + part_name;
    return {};
  });
}

}  // namespace history
