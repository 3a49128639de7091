// gvn-import's command line and its run: the file read, the changes worked out (week_import.h),
// reported, and written into a copy of the table that replaces it only when it is complete.
#pragma once
#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

#include "tools/common/command_line.h"

namespace gvn_import {

struct Command {
  enum class Kind { Week, Points, Statistics };
  Kind kind = Kind::Week;
  std::string dir;         // the season directory; empty for the current one
  std::string csv;         // the game data file, from where the tool was started
  std::string points_csv;  // the file given as the value of --points, when it was
  std::string stats_csv;   // the same for --stats
  int season = 0;
  int week = 0;            // --week, or --through-week for the points; none for --stats
  bool scores = false;     // --scores: the week's final scores too
  bool dry_run = false;    // report the changes, write nothing
};

// Exit statuses: everything taken (or nothing to change), a refusal or a failure (nothing
// written); a wrong command line ends with tools::kWrongCommandLine.
inline constexpr int kImported = 0, kRefused = 1;

// The tool's usage lines, and its options on the command line, each filling `command`.
extern const char* const kUsageText;
void AddOptions(tools::CommandLine& line, Command& command);
// After parsing: the file and the kind of the command settled from what was given, and an empty
// text, or what does not go together.
std::string CheckCommand(const CLI::App& app, Command& command);

// Runs the command: what changes goes to `out` a line each, a refusal or failure to `err`.
// Returns one of the exit statuses.
int RunImport(const Command& command, std::ostream& out, std::ostream& err);

// Makes `change` on a copy of the table (its name given to `change`) beside the table, and
// renames the copy over the table only when `change` answers true; otherwise, or when the copy
// cannot be made or renamed, the copy goes and the table stays as it was. An empty text, or what
// failed.
std::string ChangeThroughCopy(const std::string& table_name,
                              const std::function<bool(const std::string& copy_name)>& change);

}  // namespace gvn_import
