/*
 * Works out which schedule and statistics records a season's game lines would change, touching no
 * file itself. LinesOfSeason first gives each readable line its week; PlanWeek then checks one
 * week's lines against the stored games, while PlanPoints adds up each team's scores over the
 * weeks so far. Both turn team names into codes through TeamCodes and gather faults through one
 * LineCheck per line, which appends to the refusals of the result. Reading goes on after a fault
 * so that the rest of the file is checked too, and DropChanges empties the result at the end if
 * anything was refused.
 */
#include "tools/gvn-import/week_import.h"

#include <algorithm>
#include <array>

#include "storage/decimal.h"
#include "storage/text.h"
#include "tools/gvn-serve/game_days.h"

namespace gvn_import {
namespace {

using gamedata::Column;
using gamedata::Quoted;
using gamedata::WholeNumber;
using season::Game;


// A code that TeamNameOf cannot resolve still gets a readable text, "team " and the code as it
// stands, so that a message can name it.
std::string TeamName(const season::TeamList& names, const std::string& code_text) {
  const std::optional<std::string> name = season::TeamNameOf(names, code_text);
  return name ? storage::Trim(*name) : "team " + code_text;
}

// Collects the refusals of one line, so that every fault of the file is reported at once.
class LineCheck {
 public:
  LineCheck(std::vector<Refusal>& refusals, int line) : refusals_(refusals), line_(line) {}
  void Refuse(const std::string& reason) {
    refusals_.push_back({line_, reason});
    // Kept for this line alone: the shared list may already hold refusals of earlier lines, so its
    // size would not tell whether this line failed.
    refused_ = true;
  }
  bool refused() const { return refused_; }

 private:
  std::vector<Refusal>& refusals_;
  int line_;
  bool refused_ = false;
};

// The two team codes of a line, or 0 for a team that is refused.
struct LineTeams {
  int home = 0, visitor = 0;
};
LineTeams ReadTeams(const gamedata::GameLine& line, const TeamCodes& codes, int season, LineCheck& check) {
  LineTeams teams{codes.OfName(line[Column::Home]), codes.OfName(line[Column::Away])};
  const std::string in_season = " is not one of the " + std::to_string(codes.league().team_count) +
                                " teams of football.dat in " + std::to_string(season);
  if (teams.home == 0) check.Refuse("the home team " + Quoted(line[Column::Home]) + in_season);
  if (teams.visitor == 0) check.Refuse("the away team " + Quoted(line[Column::Away]) + in_season);
  // Two unknown teams both have code 0, so equal codes count only when they are real ones.
  if (teams.home != 0 && teams.home == teams.visitor) check.Refuse("a team cannot play itself");
  return teams;
}

// What a line says of its game; an empty optional keeps what is stored.
struct LineValues {
  std::optional<std::string> favourite, spread, total, home_score, visitor_score;
};

// Checks the total even when the favourite or the spread was refused. With neither favourite nor
// spread given, both stay unset and the stored values survive.
void ReadLineOfBetting(const gamedata::GameLine& line, const TeamCodes& codes, const LineTeams& teams,
                       LineValues& values, LineCheck& check) {
  const std::string& favourite = line[Column::Favourite];
  const std::string& spread = line[Column::Spread];
  if (favourite == gamedata::kEvenGame) {
    // PICK goes with an empty spread or one that reads as zero; a spread of -3 contradicts it and
    // is refused.
    const auto value = storage::ReadNumber(spread);
    if (!spread.empty() && (!value || *value != 0)) {
      check.Refuse("an even game (PICK) with the spread " + Quoted(spread));
    } else {
      values.favourite = season::TwoDigitCode(teams.home);
      values.spread = "00.0";
    }
  } else if (!favourite.empty()) {
    const int code = codes.OfAbbreviation(favourite);
    if (code == 0 || (code != teams.home && code != teams.visitor)) {
      // If a team of the line is unknown, ReadTeams has already refused it, and the favourite may
      // be that very team, so no second refusal is added.
      if (teams.home != 0 && teams.visitor != 0)
        check.Refuse("the favourite " + Quoted(favourite) + " is neither of the two teams");
    } else {
      values.favourite = season::TwoDigitCode(code);
    }
    // The favourite gives the points: the data writes its spread as a negative number.
    const auto value = storage::ReadNumber(spread);
    std::optional<std::string> stored;
    // The sign is dropped once the value is known to be zero or less: "-3.5" passes and goes to
    // StoredSpread as "3.5", while "3.5" is above zero and is refused.
    if (value && *value <= 0) stored = season::StoredSpread(spread.starts_with('-') ? spread.substr(1) : spread);
    if (!stored) {
      check.Refuse("the favourite's spread " + Quoted(spread) +
                   " is not a number from -99.9 to 0 with at most one decimal");
    } else {
      values.spread = stored;
    }
  } else if (!spread.empty()) {
    check.Refuse("a spread of " + Quoted(spread) + " without a favourite");
  }

  const std::string& total = line[Column::OverUnder];
  if (!total.empty()) {
    values.total = season::StoredSpread(total);
    if (!values.total) check.Refuse("the total " + Quoted(total) + " is not a number from 0 to 99.9 with at most one decimal");
  }
}

// Both scores or neither (a game not played yet); each 0 to 99, as the score screen takes them.
void ReadScores(const gamedata::GameLine& line, LineValues& values, LineCheck& check) {
  const std::string& home = line[Column::HomeScore];
  const std::string& away = line[Column::AwayScore];
  if (home.empty() && away.empty()) return;
  // From here at least one score is given, so both are converted and each failure is reported on
  // its own.
  values.home_score = season::StoredScore(home);
  values.visitor_score = season::StoredScore(away);
  if (!values.home_score) check.Refuse("the home score " + Quoted(home) + " is not a number 0-99");
  if (!values.visitor_score) check.Refuse("the away score " + Quoted(away) + " is not a number 0-99");
}

// An unset optional leaves the field alone, which is how an empty cell of the file keeps the
// stored value.
void Apply(const std::optional<std::string>& value, std::string& field) {
  if (value) field = *value;
}

// "spread 00.0 -> 03.5" for each field that changes.
std::string Differences(const season::TeamList& names, const Game& before, const Game& after) {
  struct Shown {
    const char* what;
    const std::string Game::*field;
    // True where the field holds a team code, which is then shown as the team's name.
    bool team;
  };
  static constexpr Shown kShown[] = {
      {"favourite", &Game::favorite, true}, {"spread", &Game::spread, false},
      {"total", &Game::over_under, false},  {"home score", &Game::home_score, false},
      {"away score", &Game::visitor_score, false},
  };
  std::string text;
  for (const Shown& shown : kShown) {
    const std::string& was = before.*shown.field;
    const std::string& is = after.*shown.field;
    if (was == is) continue;
    if (!text.empty()) text += ", ";
    text += std::string(shown.what) + " " + (shown.team ? TeamName(names, was) : was) + " -> " +
            (shown.team ? TeamName(names, is) : is);
  }
  return text;
}

// "favourite Baltimore Ravens, spread 01.0, total 40.0, score 19-14" for a game to be added.
std::string Values(const season::TeamList& names, const Game& game, const LineValues& values) {
  std::string text = "favourite " + TeamName(names, game.favorite) + ", spread " + game.spread + ", total " + game.over_under;
  // Testing the home score is enough: a line where only one of the two scores converts is refused
  // before it gets here.
  if (values.home_score) text += ", score " + game.home_score + "-" + game.visitor_score;
  return text;
}

// Running sums for one team. They start at 0, so a team without a scored game ends with three
// zeros.
struct PointsTotals {
  int played = 0, made = 0, allowed = 0;
};
// The statistics the points fill, in the order they are reported.
struct PointsStatistic {
  season::Statistic statistic;
  // The sum that fills the statistic, so that PlanPoints can treat all the entries in one loop.
  int PointsTotals::*total;
  const char* what;
};
constexpr PointsStatistic kPointsStatistics[] = {
    {season::Statistic::GamesPlayed, &PointsTotals::played, "games played"},
    {season::Statistic::PointsMade, &PointsTotals::made, "points made"},
    {season::Statistic::PointsAllowed, &PointsTotals::allowed, "points allowed"},
};

// A refusal anywhere leaves nothing to store or report but the refusals.
template <typename Changes>
void DropChanges(Changes& changes) {
  // Starting from a fresh object also clears the count of unchanged records and, for a schedule,
  // the days.
  Changes kept;
  kept.refusals = std::move(changes.refusals);
  changes = std::move(kept);
}

// Compares the five fields that PlanWeek may overwrite. A further field applied there must be
// compared here as well, or a game that differs in it alone would count as unchanged and not be
// stored.
bool SameStoredValues(const Game& a, const Game& b) {
  return a.favorite == b.favorite && a.spread == b.spread && a.over_under == b.over_under &&
         a.home_score == b.home_score && a.visitor_score == b.visitor_score;
}

}  // namespace

TeamCodes::TeamCodes(const season::TeamList& names, int season)
    : names_(names), league_(season::LeagueOf(names)), season_(season) {
  // Index 0 of code_of_franchise_ stays 0, so the lookups return 0 for franchise 0 without a test
  // of their own. If two lines of the list belong to one franchise, the lower code keeps it.
  for (int code = 1; code <= league_.team_count; ++code) {
    const int franchise = gamedata::FranchiseOfTeam(storage::Trim(names_[code]), league_);
    if (franchise != 0 && code_of_franchise_[franchise] == 0) code_of_franchise_[franchise] = code;
  }
}

int TeamCodes::OfName(std::string_view name) const {
  // A blank entry in the team list would otherwise match an empty name.
  if (name.empty()) return 0;
  // The list's own spelling is tried first; only a name it lacks goes through the franchise, which
  // is looked up for this season.
  for (int code = 1; code <= league_.team_count; ++code)
    if (storage::Trim(names_[code]) == name) return code;
  return code_of_franchise_[gamedata::FranchiseOfTeam(name, season_, league_)];
}

int TeamCodes::OfAbbreviation(std::string_view abbreviation) const {
  return code_of_franchise_[gamedata::FranchiseOfAbbreviation(abbreviation, season_, league_)];
}

// Two passes are needed: a round's week depends on the last regular week, which is known only once
// the whole season has been read. The result points into `file`, which must outlive it.
SeasonLines LinesOfSeason(const gamedata::GameLines& file, int season) {
  SeasonLines result;
  struct Read {
    const gamedata::GameLine* line;
    int week;   // a regular week's number, or 0 for a round
    int round;  // -1 for a week with a number
  };
  std::vector<Read> reads;
  gamedata::SeasonWeeks weeks;
  const std::string year = std::to_string(season);
  for (const gamedata::GameLine& line : file.lines) {
    if (line[Column::Season] != year) continue;
    LineCheck check(result.refusals, line.line);
    const std::string& playoff = line[Column::Playoff];
    if (playoff != "TRUE" && playoff != "FALSE") check.Refuse("the playoff flag " + Quoted(playoff) + " is not TRUE or FALSE");
    const std::string& week = line[Column::Week];
    const int round = gamedata::PlayoffRound(week);
    const std::optional<int> number = round >= 0 ? std::nullopt : WholeNumber(week, 1, 99);
    if (round < 0 && !number) check.Refuse("the week " + Quoted(week) + " is neither a week number nor a playoff round");
    // A refused line is left out before it can affect the numbering of the rounds.
    if (check.refused()) continue;
    // A numbered week flagged as a playoff keeps its number but is not noted as a regular week.
    if (number && playoff == "FALSE") weeks.NoteRegularWeek(*number);
    weeks.NoteRound(round);
    reads.push_back({&line, number.value_or(0), round});
  }
  for (const Read& read : reads)
    result.lines.push_back({read.round >= 0 ? weeks.WeekOfRound(read.round) : read.week, read.line});
  return result;
}

// Expects `stored` to hold this week's games only: a stored game is matched by home and visitor,
// without a look at its week.
ScheduleChanges PlanWeek(const gamedata::GameLines& file, int season, int week, bool with_scores,
                         const season::TeamList& names, std::span<const Game> stored) {
  ScheduleChanges changes;
  SeasonLines lines = LinesOfSeason(file, season);
  changes.refusals = std::move(lines.refusals);
  const TeamCodes codes(names, season);
  const std::string week_code = season::SeasonWeekCode(week);

  // Where each team already plays this week: the line of the file, and the stored game.
  std::array<int, season::kMaxTeamCount + 1> line_of_team{};
  // Counts lines that are refused further down too, so the refusal for an absent week appears only
  // when no readable line belongs to it.
  int lines_of_week = 0;
  for (const SeasonLine& season_line : lines.lines) {
    if (season_line.week != week) continue;
    ++lines_of_week;
    const gamedata::GameLine& line = *season_line.line;
    LineCheck check(changes.refusals, line.line);
    const LineTeams teams = ReadTeams(line, codes, season, check);
    LineValues values;
    ReadLineOfBetting(line, codes, teams, values, check);
    // Without `with_scores` the score cells are not even checked, so a bad score does not block
    // the import.
    if (with_scores) ReadScores(line, values, check);
    // The clash checks need two different real codes; a team paired with itself would be reported
    // as already playing on its own line. The refusals are recorded by now.
    if (teams.home == 0 || teams.visitor == 0 || teams.home == teams.visitor) continue;

    const std::string home = season::TwoDigitCode(teams.home), visitor = season::TwoDigitCode(teams.visitor);
    const Game* same = nullptr;
    // Home and visitor must both match. The same teams the other way round are a different game,
    // which the check below refuses.
    for (const Game& game : stored)
      if (game.home == home && game.visitor == visitor) {
        same = &game;
        break;
      }
    for (const int team : {teams.home, teams.visitor}) {
      const std::string code = season::TwoDigitCode(team);
      if (line_of_team[team] != 0) {
        check.Refuse("the " + storage::Trim(names[team]) + " already play on line " +
                     std::to_string(line_of_team[team]) + " in week " + week_code);
      }
      // Set even after a clash, so a third line with the same team is refused with the number of
      // the second.
      line_of_team[team] = line.line;
      for (const Game& game : stored) {
        // The matched game is skipped by address, so a second stored record of the same pairing
        // still counts as another game.
        if (&game == same || (game.home != code && game.visitor != code)) continue;
        check.Refuse("the " + storage::Trim(names[team]) + " already have a game in week " + week_code +
                     " of schedule.dbf: " + TeamName(names, game.home) + " - " + TeamName(names, game.visitor));
        break;
      }
    }
    const std::string& date = line[gamedata::Column::Date];
    const std::optional<std::string> day = gvn_serve::GameDayOfDate(date);
    if (!date.empty() && !day) check.Refuse("the date " + gamedata::Quoted(date) + " is not a day");
    if (check.refused()) continue;
    // Comes before the test for changes, because an unchanged game needs its day as well.
    if (day) changes.days.push_back({home, visitor, *day});

    // A new game starts from NewGame's values, which stay wherever the file gives none.
    const Game before = same ? *same : season::NewGame(week_code, home, visitor);
    Game after = before;
    Apply(values.favourite, after.favorite);
    Apply(values.spread, after.spread);
    Apply(values.total, after.over_under);
    Apply(values.home_score, after.home_score);
    Apply(values.visitor_score, after.visitor_score);
    const std::string match = "week " + week_code + ": " + TeamName(names, home) + " - " + TeamName(names, visitor);
    if (!same) {
      changes.descriptions.push_back("add " + match + ", " + Values(names, after, values));
    } else if (!SameStoredValues(before, after)) {
      changes.descriptions.push_back("update " + match + " (record " + std::to_string(before.record) +
                                     "), " + Differences(names, before, after));
    } else {
      ++changes.unchanged;
      continue;
    }
    changes.games.push_back(after);
  }
  // Without this, a week the file lacks would give an empty result with no reason.
  if (lines_of_week == 0) {
    changes.refusals.push_back({0, "the file has no game of week " + std::to_string(week) + " of " +
                                       std::to_string(season)});
  }
  if (!changes.refusals.empty()) DropChanges(changes);
  return changes;
}

// The sums are built afresh from the file and replace the stored values instead of being added to
// them, so a repeated import of the same file counts no game again.
StatisticsChanges PlanPoints(const gamedata::GameLines& file, int season, int through_week,
                             const season::TeamList& names,
                             std::span<const std::optional<season::TeamStatistics>> stored) {
  StatisticsChanges changes;
  SeasonLines lines = LinesOfSeason(file, season);
  changes.refusals = std::move(lines.refusals);
  const TeamCodes codes(names, season);

  std::array<PointsTotals, season::kMaxTeamCount + 1> totals{};
  for (const SeasonLine& season_line : lines.lines) {
    if (season_line.week > through_week) continue;
    const gamedata::GameLine& line = *season_line.line;
    LineCheck check(changes.refusals, line.line);
    LineValues values;
    ReadScores(line, values, check);
    // The order matters: an unplayed game is passed over before its teams are checked, while a
    // line with a bad score goes on to ReadTeams so that faults in its teams are reported too.
    if (!check.refused() && !values.home_score) continue;  // not played yet
    const LineTeams teams = ReadTeams(line, codes, season, check);
    if (check.refused()) continue;
    const int home_points = season::WholeValue(*values.home_score);
    const int away_points = season::WholeValue(*values.visitor_score);
    // A 19-14 home win adds 19 made and 14 allowed to the home team, 14 made and 19 allowed to the
    // visitor.
    totals[teams.home].played += 1, totals[teams.home].made += home_points, totals[teams.home].allowed += away_points;
    totals[teams.visitor].played += 1, totals[teams.visitor].made += away_points, totals[teams.visitor].allowed += home_points;
  }

  for (int code = 1; code <= codes.league().team_count; ++code) {
    const std::string name = storage::Trim(names[code]);
    // Codes start at 1 and index `stored` directly, so it needs one more element than the league
    // has teams.
    if (static_cast<size_t>(code) >= stored.size() || !stored[code]) {
      changes.refusals.push_back({0, "teamstat.dbf has no record " + std::to_string(code) + " for the " + name});
      continue;
    }
    // A copy, so that the statistics not filled here go back as they were read.
    season::TeamStatistics team = *stored[code];
    std::string differences;
    for (const PointsStatistic& filled : kPointsStatistics) {
      const size_t index = static_cast<size_t>(filled.statistic);
      const std::string text = std::to_string(totals[code].*filled.total);
      // The comparison is of text, so padding has to go first; a stored "07" still differs from
      // "7" and is rewritten.
      const std::string was = storage::Trim(team.value(filled.statistic));
      const std::string what = filled.what;
      // A number is refused rather than cut: 104 does not go into a field with room for 2 digits.
      // The loop goes on, so the team's other statistics are checked too.
      if (text.size() > team.digit_room[index]) {
        changes.refusals.push_back({0, "the " + what + " of the " + name + ", " + text +
                                           ", need more digits than teamstat.dbf's field holds (" +
                                           std::to_string(team.digit_room[index]) + ")"});
        continue;
      }
      if (was == text) continue;
      if (!differences.empty()) differences += ", ";
      // A blank field is not the same as "0", so a team yet to play can show "games played blank
      // -> 0".
      differences += std::string(what) + " " + (was.empty() ? "blank" : was) + " -> " + text;
      team.value(filled.statistic) = text;
    }
    if (differences.empty()) {
      ++changes.unchanged;
      continue;
    }
    changes.descriptions.push_back("update " + name + " (record " + std::to_string(team.record) + "), " + differences);
    changes.teams.push_back(team);
  }
  if (!changes.refusals.empty()) DropChanges(changes);
  return changes;
}

}  // namespace gvn_import
