/*
 * Settles the command from its options, works out what the CSV would change in one season table,
 * and writes the changes through a copy of that table. CheckCommand must follow the parse, since
 * it picks the kind and the file that RunImport relies on. RunImport reads the CSV, enters the
 * season directory and has one of three planners return an Outcome: the report lines, and closures
 * that hold the changes. Those closures are called only once refusals and the dry run have been
 * dealt with. ChangeThroughCopy then gives the store closure the name of the copy to work on.
 */
#include "tools/gvn-import/import_command.h"

#include <array>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <ostream>
#include <string_view>

#include "platform/files.h"
#include "season/codes.h"
#include "season/records.h"
#include "storage/dbf_table.h"
#include "storage/decimal.h"
#include "storage/file_layer.h"
#include "tools/common/table_check.h"
#include "tools/gamedata/game_data.h"
#include "tools/gvn-import/stats_import.h"
#include "tools/gvn-import/week_import.h"
#include "tools/gvn-serve/game_days.h"

namespace gvn_import {
namespace {

namespace fs = std::filesystem;

// The whole file in one read: the data file is read on every run, so it is copied only once.
bool ReadFile(const std::string& path, std::string& text) {
  // Opened at its end so that tellg gives the size; binary mode keeps that size equal to the bytes
  // that read delivers.
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  if (!in) return false;
  const std::streamoff size = in.tellg();
  // tellg answers -1 when it fails, which would turn into a huge unsigned size in resize.
  if (size < 0) return false;
  text.resize(static_cast<size_t>(size));
  in.seekg(0);
  // Fewer bytes than the measured size set the stream's fail bit, so a short read is a failure and
  // not a shorter text. The caller's text has been resized by then and is of no use after false.
  return static_cast<bool>(in.read(text.data(), size));
}

// Works in the season directory for as long as it lives, then goes back.
class WorkIn {
 public:
  explicit WorkIn(const std::string& dir) {
    // An empty name stands for the current directory: nothing changes, and the empty previous_
    // tells the destructor that there is nothing to undo.
    if (dir.empty()) return;
    previous_ = fs::current_path(error_);
    if (!error_) fs::current_path(dir, error_);
    // Whichever of the two steps failed, the process is still where it was, so the destructor must
    // not move it.
    if (error_) previous_.clear();
  }
  ~WorkIn() {
    // The overload with an error code is used because an exception leaving a destructor would end
    // the program.
    std::error_code ignored;
    if (!previous_.empty()) fs::current_path(previous_, ignored);
  }
  // A copy would go back a second time when it is destroyed.
  WorkIn(const WorkIn&) = delete;
  WorkIn& operator=(const WorkIn&) = delete;
  bool failed() const { return static_cast<bool>(error_); }

 private:
  fs::path previous_;
  std::error_code error_;
};

// Prints each refusal on a line of its own, then their count. A refusal whose line is 0 belongs to
// no single line of the CSV and is printed with the file name alone.
void ReportRefusals(const std::string& csv, const std::vector<Refusal>& refusals, std::ostream& err) {
  for (const Refusal& refusal : refusals) {
    err << "gvn-import: " << csv;
    if (refusal.line > 0) err << ", line " << refusal.line;
    err << ": " << refusal.reason << "\n";
  }
  err << "gvn-import: " << refusals.size() << (refusals.size() == 1 ? " refusal" : " refusals")
      << "; nothing was written\n";
}

// The season file the command needs, present in the directory (in any case) and readable as a
// table; what is wrong otherwise. football.dat and teamstat.dbf come with the system, the
// schedule is made by gvn_135's first start.
std::string MissingFile(const char* name) {
  // Only existence is tested here; whether the table to be changed can be read is asked later, in
  // RunImport.
  if (fs::exists(platform::ResolveExistingName(name))) return {};
  const bool made_by_gvn_135 = std::string_view(name) == season::kScheduleFile;
  return std::string("the season directory has no ") + name +
         (made_by_gvn_135 ? " (gvn_135 makes it when it first starts there)"
                          : " (a file shipped with the system: setup installs it)");
}

// What a planner hands to RunImport. The closures own the changes they were built from, so they
// stay valid after the planner has returned. When there are refusals, neither closure is called.
struct Outcome {
  // One text for each change. Their number is the count reported, and when there are none the
  // table is not rewritten.
  std::vector<std::string> descriptions;
  int unchanged = 0;
  std::vector<Refusal> refusals;
  const char* table = "";
  const char* unit = "";  // what a change is a change of
  std::function<bool(const std::string&)> store;  // writes the changes into a copy's name
  // Once the table is as the file has it: the side files to bring up to date; an error text, or
  // nothing when they were written.
  std::function<std::string()> after_table;
};

// The days of the week's games put into the server's table of game days, the other games'
// days kept; not written when it holds them already.
std::string StoreGameDays(const std::string& week_code, const std::vector<ScheduleChanges::Day>& days) {
  gvn_serve::GameDays stored = gvn_serve::ReadGameDays();
  const gvn_serve::GameDays before = stored;
  // The entry is looked up by week, home team and visitor, so a new date for the same game
  // replaces the old one.
  for (const ScheduleChanges::Day& day : days) stored[gvn_serve::GameDayKey(week_code, day.home, day.visitor)] = day.date;
  if (stored == before || gvn_serve::WriteGameDays(stored)) return {};
  return std::string("cannot write the game days to ") + gvn_serve::kGameDaysFile;
}

// Compares the file's games with those already stored for the week and splits the result in two:
// the games go into store, their days into after_table. Both are moved out of `changes`, which
// must not be used for them afterwards.
Outcome PlanWeekCommand(const Command& command, const gamedata::GameLines& file, const season::TeamList& names) {
  const std::vector<season::Game> stored = season::ReadWeekGames(season::SeasonWeekCode(command.week));
  ScheduleChanges changes = PlanWeek(file, command.season, command.week, command.scores, names, stored);
  Outcome outcome{changes.descriptions, changes.unchanged, changes.refusals, season::kScheduleFile, "games", {}, {}};
  outcome.store = [games = std::move(changes.games)](const std::string& copy) {
    return season::StoreGames(copy, games);
  };
  outcome.after_table = [week_code = season::SeasonWeekCode(command.week), days = std::move(changes.days)] {
    return StoreGameDays(week_code, days);
  };
  return outcome;
}

// Every team's statistics as teamstat.dbf holds them, by team code (nothing at 0).
std::vector<std::optional<season::TeamStatistics>> StoredStatistics(const season::TeamList& names) {
  const int team_count = season::LeagueOf(names).team_count;
  // One entry more than there are teams, so that a team code is the index itself: 30 teams give 31
  // entries, with codes 1 to 30 in use.
  std::vector<std::optional<season::TeamStatistics>> stored(static_cast<size_t>(team_count) + 1);
  for (int code = 1; code <= team_count; ++code) stored[code] = season::ReadTeamStatistics(code);
  return stored;
}

Outcome PlanPointsCommand(const Command& command, const gamedata::GameLines& file, const season::TeamList& names) {
  StatisticsChanges changes = PlanPoints(file, command.season, command.week, names, StoredStatistics(names));
  Outcome outcome{changes.descriptions, changes.unchanged, changes.refusals, season::kTeamStatFile, "teams", {}, {}};
  // Marks the three statistics that the points import supplies; the other entries stay false. The
  // mask goes to StoreStatistics together with the teams.
  std::array<bool, season::kStatisticCount> replaced{};
  for (const season::Statistic statistic :
       {season::Statistic::GamesPlayed, season::Statistic::PointsMade, season::Statistic::PointsAllowed})
    replaced[static_cast<size_t>(statistic)] = true;
  outcome.store = [teams = std::move(changes.teams), replaced](const std::string& copy) {
    return season::StoreStatistics(copy, teams, replaced);
  };
  return outcome;
}

// The statistics of a CSV of every team's statistics, each team's values as the statistics
// screen saves them.
Outcome PlanStatisticsCommand(const Command& command, std::string_view text, const season::TeamList& names) {
  // Works from the raw text, as this CSV has a header of its own and is not read as game lines. No
  // side file belongs to it, so after_table stays empty.
  StatisticsUpdates changes = PlanStatistics(text, command.season, names, StoredStatistics(names));
  Outcome outcome{changes.descriptions, changes.unchanged, changes.refusals, season::kTeamStatFile, "teams", {}};
  outcome.store = [updates = std::move(changes.updates)](const std::string& copy) {
    return season::StoreUpdatedStatistics(copy, updates);
  };
  return outcome;
}

}  // namespace

const char* const kUsageText =
    "usage: gvn-import [--dir DIR] [--dry-run] --season YYYY --week N [--scores] FILE.csv\n"
    "       gvn-import [--dir DIR] [--dry-run] --points FILE.csv --season YYYY --through-week N\n"
    "       gvn-import [--dir DIR] [--dry-run] --stats FILE.csv --season YYYY";

void AddOptions(tools::CommandLine& line, Command& command) {
  CLI::App& app = line.app();
  app.add_option("--dir", command.dir, "The season directory (the current one without it)")->type_name("DIR");
  app.add_flag("--dry-run", command.dry_run, "Print what would change and write nothing");
  line.AddWholeNumber("--season", command.season, 1, 9999, "The season's year")->type_name("YYYY");
  line.AddWholeNumber("--week", command.week, 1, season::kSeasonWeeks, "The week whose games are taken")->type_name("N");
  app.add_flag("--scores", command.scores, "The week's final scores too");
  // The value may be left out, so the file can also come as the plain argument: "--points
  // --through-week 5 --season 1990 games.csv" leaves points_csv empty and fills csv.
  app.add_option("--points", command.points_csv, "Every team's points, from this file")->type_name("FILE.csv")->expected(0, 1);
  app.add_option("--stats", command.stats_csv, "Every team's 25 statistics, from this file")->type_name("FILE.csv")->expected(0, 1);
  // Fills the same field as --week, so the number alone does not show which option was given;
  // CheckCommand counts the options instead.
  line.AddWholeNumber("--through-week", command.week, 1, season::kSeasonWeeks, "The points of weeks 1 to N")->type_name("N");
  app.add_option("FILE.csv", command.csv, "The game data file")->type_name("");
}

std::string CheckCommand(const CLI::App& app, Command& command) {
  const bool points = app.count("--points") > 0, stats = app.count("--stats") > 0;
  // Refused because WorkIn would take an empty name for the current directory.
  if (app.count("--dir") > 0 && command.dir.empty()) return "--dir needs a folder";
  // Brings the file into csv, whichever way it was named, and refuses a second one. With "--points
  // a.csv --stats b.csv" the first pass sets csv to a.csv, and the second finds it filled and
  // answers "unexpected argument a.csv".
  for (const std::string* named : {&command.points_csv, &command.stats_csv}) {
    if (named->empty()) continue;
    if (!command.csv.empty()) return "unexpected argument " + command.csv;
    command.csv = *named;
  }
  command.kind = stats ? Command::Kind::Statistics : points ? Command::Kind::Points : Command::Kind::Week;
  if (command.csv.empty()) return "no CSV file named";
  if (app.count("--season") == 0) return "--season is missing";
  const bool week = app.count("--week") > 0, through = app.count("--through-week") > 0;
  if (stats) {
    if (points || week || through || command.scores) return "--stats takes --season alone";
  } else if (points) {
    if (week || command.scores) return "--points takes --through-week, not --week or --scores";
    if (!through) return "--through-week is missing";
  } else {
    if (through) return "--through-week goes with --points";
    if (!week) return "--week is missing";
  }
  return {};
}

std::string ChangeThroughCopy(const std::string& table_name,
                              const std::function<bool(const std::string& copy_name)>& change) {
  // The name as it is spelled on disk, so that the rename replaces that very file where case
  // matters.
  const std::string table = platform::ResolveExistingName(table_name);
  storage::FileLayer& files = storage::CurrentFileLayer();
  // Set only when the copying itself fails, since the false returned below does not tell that
  // apart from a change that failed.
  std::string copy_failure;
  bool copied = false;
  const storage::ReplaceOutcome outcome = storage::ReplaceFile(table, [&](const std::string& copy, int file) {
    // The table's bytes into the new file, then the change made there by the table engine.
    std::vector<uint8_t> bytes;
    const int from = files.OpenReadWrite(table);
    const int64_t size = from >= 0 ? files.Size(from) : -1;
    if (size >= 0) {
      bytes.resize(static_cast<size_t>(size));
      // A read that stops early counts as a failure, as the change must not be made on a cut-off
      // table. When the table could not be opened or measured, `copied` keeps its false.
      copied = files.ReadAt(from, bytes.data(), bytes.size(), 0) == size;
    }
    // Kept before Close, which may set errno itself.
    const int error = errno;
    if (from >= 0) files.Close(from);
    if (!copied) {
      // A short read need not set errno; EIO then stands in, so that the message does not report
      // success.
      copy_failure = "cannot copy " + table + " to change it: " + std::strerror(error != 0 ? error : EIO);
      return false;
    }
    if (files.WriteAt(file, bytes.data(), bytes.size(), 0) != size) {
      copied = false;
      copy_failure = "cannot copy " + table + " to change it: " + std::strerror(errno != 0 ? errno : EIO);
      return false;
    }
    // The copy must be readable as a table before the change is tried on it. A false from either
    // test fails the replacement.
    return tools::UnreadableTable(copy).empty() && change(copy);
  });
  if (outcome) return {};
  // Asked first, because it names the cause more exactly than the step does.
  if (!copy_failure.empty()) return copy_failure;
  if (outcome.step == "write") return "the table engine could not write the changes into a copy of " + table;
  if (outcome.step == "rename") {
    return "cannot put the changed copy in place of " + table + ": " + std::strerror(outcome.error);
  }
  return outcome.Describe();
}

int RunImport(const Command& command, std::ostream& out, std::ostream& err) {
  // Read before the directory changes, as a relative CSV path counts from where the tool was
  // started.
  std::string text;
  if (!ReadFile(command.csv, text)) {
    err << "gvn-import: cannot read " << command.csv << "; nothing was written\n";
    return kRefused;
  }
  // Must stay a named variable: the table names used below are relative, and the directory is left
  // again when it is destroyed at any return.
  const WorkIn work(command.dir);
  if (work.failed()) {
    err << "gvn-import: cannot work in the folder " << command.dir << "; nothing was written\n";
    return kRefused;
  }
  const char* table = command.kind == Command::Kind::Week ? season::kScheduleFile : season::kTeamStatFile;
  const bool game_data = command.kind != Command::Kind::Statistics;
  for (const char* needed : {season::kFootballFile, table}) {
    if (const std::string missing = MissingFile(needed); !missing.empty()) {
      err << "gvn-import: " << missing << "; nothing was written\n";
      return kRefused;
    }
  }
  // A statistics CSV skips this reader; its empty GameLines carries no error and passes the check
  // below.
  const gamedata::GameLines file = game_data ? gamedata::ReadGameLines(text, command.season) : gamedata::GameLines{};
  if (!file.error.empty()) {
    err << "gvn-import: " << command.csv << ", " << file.error << "; nothing was written\n";
    return kRefused;
  }

  if (const std::string unreadable = tools::UnreadableTable(table); !unreadable.empty()) {
    err << "gvn-import: " << unreadable << "; nothing was written\n";
    return kRefused;
  }
  const season::TeamList names = season::ReadTeamList();
  const Outcome outcome = command.kind == Command::Kind::Week     ? PlanWeekCommand(command, file, names)
                          : command.kind == Command::Kind::Points ? PlanPointsCommand(command, file, names)
                                                                  : PlanStatisticsCommand(command, text, names);
  // One refusal stops the whole import, even when other lines could have been taken.
  if (!outcome.refusals.empty()) {
    ReportRefusals(command.csv, outcome.refusals, err);
    return kRefused;
  }
  for (const std::string& description : outcome.descriptions) out << outcome.table << ": " << description << "\n";
  out << "gvn-import: " << outcome.table << ": " << outcome.descriptions.size() << " " << outcome.unit << " to change, "
      << outcome.unchanged << " already as the file has them";
  // Returns before the side files as well as the table, so a dry run leaves both alone.
  if (command.dry_run) {
    out << "; a dry run, nothing was written\n";
    return kImported;
  }
  if (outcome.descriptions.empty()) {
    out << "; nothing to write\n";
  } else if (const std::string failed = ChangeThroughCopy(outcome.table, outcome.store); !failed.empty()) {
    out << "\n";
    err << "gvn-import: " << failed << "; nothing was written\n";
    return kRefused;
  } else {
    out << "; written\n";
  }
  // Runs even when the table needed no change, so game days that are missing or differ are still
  // brought up to date. It comes after the table, so a failure here leaves the table's changes in
  // place, and the message says so.
  if (outcome.after_table) {
    if (const std::string failed = outcome.after_table(); !failed.empty()) {
      err << "gvn-import: " << failed << " (" << outcome.table << " is as the file has it)\n";
      return kRefused;
    }
  }
  return kImported;
}

}  // namespace gvn_import
