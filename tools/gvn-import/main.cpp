// gvn-import: fills a season directory's tables from the public game data file instead of typing.
//
//   gvn-import [--dir DIR] [--dry-run] --season YYYY --week N [--scores] FILE.csv
//       the week's games into schedule.dbf (favourite, spread, total; with --scores the scores)
//   gvn-import [--dir DIR] [--dry-run] --points FILE.csv --season YYYY --through-week N
//       every team's games played, points made and allowed into teamstat.dbf
//
// Exit status 0 when everything was taken, 1 when a line was refused or a file failed (nothing
// is written then), 2 for a wrong command line.
#include <iostream>
#include <optional>
#include <string>

#include "tools/gvn-import/import_command.h"

int main(int argc, char** argv) {
  tools::CommandLine line("gvn-import", "Takes a week's games, or every team's points, from the game data file.",
                          gvn_import::kUsageText);
  gvn_import::Command command;
  gvn_import::AddOptions(line, command);
  if (const std::optional<int> status = line.Parse(argc, argv)) return *status;
  if (const std::string problem = gvn_import::CheckCommand(line.app(), command); !problem.empty()) return line.Wrong(problem);
  return gvn_import::RunImport(command, std::cout, std::cerr);
}
