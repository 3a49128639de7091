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
#include "platform/program_end.h"
#include "season/codes.h"
#include "season/records.h"
#include "storage/dbf_table.h"
#include "storage/decimal.h"
#include "storage/file_layer.h"
#include "tools/gamedata/game_data.h"
#include "tools/gvn-import/stats_import.h"
#include "tools/gvn-import/week_import.h"

namespace gvn_import {
namespace {

namespace fs = std::filesystem;
using gamedata::WholeNumber;


// The whole file in one read: the data file is read on every run, so it is copied only once.
bool ReadFile(const std::string& path, std::string& text) {
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  if (!in) return false;
  const std::streamoff size = in.tellg();
  if (size < 0) return false;
  text.resize(static_cast<size_t>(size));
  in.seekg(0);
  return static_cast<bool>(in.read(text.data(), size));
}

// Works in the season directory for as long as it lives, then goes back.
class WorkIn {
 public:
  explicit WorkIn(const std::string& dir) {
    if (dir.empty()) return;
    previous_ = fs::current_path(error_);
    if (!error_) fs::current_path(dir, error_);
    if (error_) previous_.clear();
  }
  ~WorkIn() {
    std::error_code ignored;
    if (!previous_.empty()) fs::current_path(previous_, ignored);
  }
  WorkIn(const WorkIn&) = delete;
  WorkIn& operator=(const WorkIn&) = delete;
  bool failed() const { return static_cast<bool>(error_); }

 private:
  fs::path previous_;
  std::error_code error_;
};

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
  if (fs::exists(platform::ResolveExistingName(name))) return {};
  const bool made_by_gvn_135 = std::string_view(name) == season::kScheduleFile;
  return std::string("the season directory has no ") + name +
         (made_by_gvn_135 ? " (gvn_135 makes it when it first starts there)"
                          : " (a file shipped with the system: setup installs it)");
}

struct Outcome {
  std::vector<std::string> descriptions;
  int unchanged = 0;
  std::vector<Refusal> refusals;
  const char* table = "";
  const char* unit = "";  // what a change is a change of
  std::function<bool(const std::string&)> store;  // writes the changes into a copy's name
};

Outcome PlanWeekCommand(const Command& command, const gamedata::GameLines& file, const season::TeamList& names) {
  const std::vector<season::Game> stored = season::ReadWeekGames(season::SeasonWeekCode(command.week));
  ScheduleChanges changes = PlanWeek(file, command.season, command.week, command.scores, names, stored);
  Outcome outcome{changes.descriptions, changes.unchanged, changes.refusals, season::kScheduleFile, "games", {}};
  outcome.store = [games = std::move(changes.games)](const std::string& copy) {
    return season::StoreGames(copy, games);
  };
  return outcome;
}

Outcome PlanPointsCommand(const Command& command, const gamedata::GameLines& file, const season::TeamList& names) {
  const int team_count = season::LeagueOf(names).team_count;
  std::vector<std::optional<season::TeamStatistics>> stored(static_cast<size_t>(team_count) + 1);
  for (int code = 1; code <= team_count; ++code) stored[code] = season::ReadTeamStatistics(code);
  StatisticsChanges changes = PlanPoints(file, command.season, command.week, names, stored);
  Outcome outcome{changes.descriptions, changes.unchanged, changes.refusals, season::kTeamStatFile, "teams", {}};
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
  const int team_count = season::LeagueOf(names).team_count;
  std::vector<std::optional<season::TeamStatistics>> stored(static_cast<size_t>(team_count) + 1);
  for (int code = 1; code <= team_count; ++code) stored[code] = season::ReadTeamStatistics(code);
  StatisticsUpdates changes = PlanStatistics(text, command.season, names, stored);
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
    "       gvn-import [--dir DIR] [--dry-run] --stats FILE.csv --season YYYY\n";

std::string ParseCommandLine(const std::vector<std::string>& arguments, Command& command) {
  command = Command{};
  bool points = false, stats = false, have_season = false, have_week = false, have_through = false;
  for (size_t i = 0; i < arguments.size(); ++i) {
    const std::string& arg = arguments[i];
    auto value = [&](std::string& into) {
      if (i + 1 >= arguments.size()) return false;
      into = arguments[++i];
      return true;
    };
    std::string text;
    if (arg == "--dir") {
      if (!value(command.dir) || command.dir.empty()) return "--dir needs a folder";
    } else if (arg == "--season") {
      const std::optional<int> year = value(text) ? WholeNumber(text, 1, 9999) : std::nullopt;
      if (!year) return "--season needs a year";
      command.season = *year;
      have_season = true;
    } else if (arg == "--week" || arg == "--through-week") {
      const std::optional<int> week = value(text) ? WholeNumber(text, 1, season::kSeasonWeeks) : std::nullopt;
      if (!week) return arg + " needs a week from 1 to " + std::to_string(season::kSeasonWeeks);
      command.week = *week;
      (arg == "--week" ? have_week : have_through) = true;
    } else if (arg == "--scores") {
      command.scores = true;
    } else if (arg == "--points") {
      points = true;
    } else if (arg == "--stats") {
      stats = true;
    } else if (arg == "--dry-run") {
      command.dry_run = true;
    } else if (arg.starts_with("--") || !command.csv.empty()) {
      return "unexpected argument " + arg;
    } else {
      command.csv = arg;
    }
  }
  command.kind = stats ? Command::Kind::Statistics : points ? Command::Kind::Points : Command::Kind::Week;
  if (command.csv.empty()) return "no CSV file named";
  if (!have_season) return "--season is missing";
  if (stats) {
    if (points || have_week || have_through || command.scores) return "--stats takes --season alone";
  } else if (points) {
    if (have_week || command.scores) return "--points takes --through-week, not --week or --scores";
    if (!have_through) return "--through-week is missing";
  } else {
    if (have_through) return "--through-week goes with --points";
    if (!have_week) return "--week is missing";
  }
  return {};
}

std::string ChangeThroughCopy(const std::string& table_name,
                              const std::function<bool(const std::string& copy_name)>& change) {
  const std::string table = platform::ResolveExistingName(table_name);
  storage::FileLayer& files = storage::CurrentFileLayer();
  std::string copy_failure;
  bool copied = false;
  const storage::ReplaceOutcome outcome = storage::ReplaceFile(table, [&](const std::string& copy, int file) {
    // The table's bytes into the new file, then the change made there by the table engine.
    std::vector<uint8_t> bytes;
    const int from = files.OpenReadWrite(table);
    const int64_t size = from >= 0 ? files.Size(from) : -1;
    if (size >= 0) {
      bytes.resize(static_cast<size_t>(size));
      copied = files.ReadAt(from, bytes.data(), bytes.size(), 0) == size;
    }
    const int error = errno;
    if (from >= 0) files.Close(from);
    if (!copied) {
      copy_failure = "cannot copy " + table + " to change it: " + std::strerror(error != 0 ? error : EIO);
      return false;
    }
    if (files.WriteAt(file, bytes.data(), bytes.size(), 0) != size) {
      copied = false;
      copy_failure = "cannot copy " + table + " to change it: " + std::strerror(errno != 0 ? errno : EIO);
      return false;
    }
    try {
      return change(copy);
    } catch (const platform::ProgramEnd&) {  // the copy would not open as a table
      return false;
    }
  });
  if (outcome) return {};
  if (!copy_failure.empty()) return copy_failure;
  if (outcome.step == "write") return "the table engine could not write the changes into a copy of " + table;
  if (outcome.step == "rename") {
    return "cannot put the changed copy in place of " + table + ": " + std::strerror(outcome.error);
  }
  return outcome.Describe();
}

int RunImport(const Command& command, std::ostream& out, std::ostream& err) {
  std::string text;
  if (!ReadFile(command.csv, text)) {
    err << "gvn-import: cannot read " << command.csv << "; nothing was written\n";
    return kRefused;
  }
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
  const gamedata::GameLines file = game_data ? gamedata::ReadGameLines(text, command.season) : gamedata::GameLines{};
  if (!file.error.empty()) {
    err << "gvn-import: " << command.csv << ", " << file.error << "; nothing was written\n";
    return kRefused;
  }

  try {
    const season::TeamList names = season::ReadTeamList();
    const Outcome outcome = command.kind == Command::Kind::Week     ? PlanWeekCommand(command, file, names)
                            : command.kind == Command::Kind::Points ? PlanPointsCommand(command, file, names)
                                                                    : PlanStatisticsCommand(command, text, names);
    if (!outcome.refusals.empty()) {
      ReportRefusals(command.csv, outcome.refusals, err);
      return kRefused;
    }
    for (const std::string& description : outcome.descriptions) out << outcome.table << ": " << description << "\n";
    out << "gvn-import: " << outcome.table << ": " << outcome.descriptions.size() << " " << outcome.unit << " to change, "
        << outcome.unchanged << " already as the file has them";
    if (command.dry_run) {
      out << "; a dry run, nothing was written\n";
      return kImported;
    }
    if (outcome.descriptions.empty()) {
      out << "; nothing to write\n";
      return kImported;
    }
    if (const std::string failed = ChangeThroughCopy(outcome.table, outcome.store); !failed.empty()) {
      out << "\n";
      err << "gvn-import: " << failed << "; nothing was written\n";
      return kRefused;
    }
    out << "; written\n";
    return kImported;
  } catch (const platform::ProgramEnd&) {  // Open has printed the table engine's code
    err << "gvn-import: " << table << " cannot be read as a table; nothing was written\n";
    return kRefused;
  }
}

}  // namespace gvn_import
