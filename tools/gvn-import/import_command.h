// gvn-import's command line and its run: the file read, the changes worked out (week_import.h),
// reported, and written into a copy of the table that replaces it only when it is complete.
#pragma once
#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

namespace gvn_import {

struct Command {
  enum class Kind { Week, Points, Statistics };
  Kind kind = Kind::Week;
  std::string dir;       // the season directory; empty for the current one
  std::string csv;       // the game data file, from where the tool was started
  int season = 0;
  int week = 0;          // --week, or --through-week for the points; none for --stats
  bool scores = false;   // --scores: the week's final scores too
  bool dry_run = false;  // report the changes, write nothing
};

// Exit statuses: everything taken (or nothing to change), a refusal or a failure (nothing
// written), a wrong command line.
inline constexpr int kImported = 0, kRefused = 1, kUsage = 2;

// The command of the arguments (argv without the program's name); an empty text, or what is
// wrong with them.
std::string ParseCommandLine(const std::vector<std::string>& arguments, Command& command);
extern const char* const kUsageText;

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
