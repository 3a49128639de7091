#include "tools/gvn-history/history_import.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>

#include "bonus/matchups.h"
#include "bonus/search_table.h"
#include "platform/files.h"
#include "season/codes.h"
#include "season/records.h"
#include "season/tables.h"
#include "storage/dbf_table.h"
#include "storage/decimal.h"
#include "storage/file_layer.h"
#include "tools/gamedata/game_data.h"

namespace history {

namespace {

using gamedata::Column;
using gamedata::Quoted;
using gamedata::WholeNumber;


// A game as read from its line; a playoff round still to be numbered.
struct ReadGame {
  PastGame game;
  bool playoff = false;
  int round = -1;  // the playoff round (gamedata::PlayoffRound), or -1 for a game with a week number
};

// Fills `read` from one record of an imported season; returns what is wrong, or nothing.
std::string ReadGameFields(const gamedata::GameLine& field, const season::League& league, ReadGame& read) {
  PastGame& game = read.game;
  const std::string& playoff = field[Column::Playoff];
  if (playoff != "TRUE" && playoff != "FALSE") return "the playoff flag " + Quoted(playoff) + " is not TRUE or FALSE";
  read.playoff = playoff == "TRUE";

  const std::string& week = field[Column::Week];
  if (const int round = gamedata::PlayoffRound(week); round >= 0) {
    if (!read.playoff) return "the playoff round " + Quoted(week) + " is not marked as a playoff game";
    read.round = round;
  } else if (const auto number = WholeNumber(week, 1, 99)) {
    game.week = *number;
  } else {
    return "the week " + Quoted(week) + " is neither a week number nor a playoff round";
  }

  const std::string list = " is not a franchise of the " + std::to_string(league.team_count) + "-team list";
  game.home = gamedata::FranchiseOfTeam(field[Column::Home], game.season, league);
  if (game.home == 0) return "the home team " + Quoted(field[Column::Home]) + list;
  game.visitor = gamedata::FranchiseOfTeam(field[Column::Away], game.season, league);
  if (game.visitor == 0) return "the away team " + Quoted(field[Column::Away]) + list;

  // The table keeps points in two digits.
  const auto home_score = WholeNumber(field[Column::HomeScore], 0, 99);
  const auto away_score = WholeNumber(field[Column::AwayScore], 0, 99);
  if (!home_score) return "the home score " + Quoted(field[Column::HomeScore]) + " is not a number 0-99";
  if (!away_score) return "the away score " + Quoted(field[Column::AwayScore]) + " is not a number 0-99";
  game.home_score = *home_score;
  game.visitor_score = *away_score;

  // A total left empty or blank is one that is not known.
  if (const std::string& total = field[Column::OverUnder]; total.find_first_not_of(' ') != std::string::npos) {
    const auto value = storage::ReadNumber(total);
    if (!value || *value < 0 || *value > 99.9) return "the over/under total " + Quoted(total) + " is not a number 0-99.9";
    game.over_under = *value;
  }

  const std::string& favourite = field[Column::Favourite];
  const std::string& spread = field[Column::Spread];
  if (favourite.empty()) return {};  // no line known
  const auto value = storage::ReadNumber(spread);
  if (favourite == gamedata::kEvenGame) {
    if (!value || *value != 0) return "an even game (PICK) with the spread " + Quoted(spread);
    return {};
  }
  // A favourite gives points: its spread is written as a negative number, and fits in 99.9.
  if (!value || *value > 0 || *value < -99.9) {
    return "the favourite's spread " + Quoted(spread) + " is not a number from -99.9 to 0";
  }
  const int code = gamedata::FranchiseOfAbbreviation(favourite, game.season, league);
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

int LastNamedSeason(const season::League& league) {
  return league == season::kLeague32 ? kLastNamedSeason32 : kLastNamedSeason;
}

int LastHistorySeason(const season::League& league) {
  return league == season::kLeague32 ? kLastSeason32 : kLastSeason;
}

PastGames ReadPastGames(std::string_view csv_text, int first_season, int last_season,
                        const season::League& league) {
  PastGames result;
  const gamedata::GameLines csv = gamedata::ReadGameLines(csv_text);
  if (!csv.error.empty()) {
    result.error = csv.error;
    return result;
  }

  std::vector<ReadGame> read_games;
  for (const gamedata::GameLine& line : csv.lines) {
    const auto season = WholeNumber(line[Column::Season], 1, 9999);
    if (!season) {
      result.error = LineError(line.line, "the season " + Quoted(line[Column::Season]) + " is not a year");
      return result;
    }
    if (*season < first_season || *season > std::min(last_season, LastNamedSeason(league))) continue;
    ReadGame read;
    read.game.season = *season;
    read.game.line = line.line;
    if (std::string what = ReadGameFields(line, league, read); !what.empty()) {
      result.error = LineError(line.line, what);
      return result;
    }
    read_games.push_back(read);
  }

  // Playoff rounds take the numbers after the season's last regular week, in round order.
  std::map<int, gamedata::SeasonWeeks> weeks;
  for (const ReadGame& read : read_games) {
    gamedata::SeasonWeeks& season = weeks[read.game.season];
    if (!read.playoff) season.NoteRegularWeek(read.game.week);
    season.NoteRound(read.round);
  }
  for (ReadGame& read : read_games) {
    if (read.round >= 0) {
      read.game.week = weeks[read.game.season].WeekOfRound(read.round);
      // The table keeps weeks in two digits too; a round after week 99 would be stored cut.
      if (read.game.week > 99) {
        result.games.clear();
        result.error = LineError(read.game.line, "the playoff round " + Quoted(gamedata::kPlayoffRounds[read.round]) +
                                                     " would be week " + std::to_string(read.game.week) +
                                                     ", past the two digits of a week");
        return result;
      }
    }
    result.games.push_back(read.game);
  }
  return result;
}

namespace {

// Writes a new table beside `path` with `write` (which returns what failed, or nothing) and
// renames it to `path` once it is complete, so that a failure leaves an earlier table as it was.
std::string ReplaceTable(const std::string& path, const std::function<std::string(const std::string&)>& write) {
  std::string problem;
  const storage::ReplaceOutcome outcome = storage::ReplaceFile(platform::NameForNewFile(path), [&](const std::string& part_name, int) {
    problem = write(part_name);
    return problem.empty();
  });
  if (!problem.empty()) return problem;
  return outcome.Describe();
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
    storage::CreateTableFile(part_name);
    storage::OpenedTable opened = storage::TryOpen(part_name);
    if (!opened.table) return "cannot make the table " + part_name + ": " + std::string(storage::OpenCodeMeaning(opened.code));
    storage::DbfTable& table = *opened.table;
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
    if (error != storage::kDbfOk || count != static_cast<int32_t>(games.size())) return EngineFailure(error, part_name);
    return {};
  });
}

std::string WriteScheduleTable(const std::string& path, const std::vector<PastGame>& games) {
  return ReplaceTable(path, [&](const std::string& part_name) -> std::string {
    if (!season::BuildSeasonTable(part_name, season::kScheduleFields)) return "cannot make the table " + part_name;
    std::vector<season::Game> schedule;
    for (const PastGame& game : games) schedule.push_back(ScheduleGame(game));
    if (!season::AppendGames(part_name, schedule)) return "the table engine failed writing " + part_name;
    return {};
  });
}

}  // namespace history
