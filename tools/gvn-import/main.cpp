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
#include <string>
#include <vector>

#include "tools/gvn-import/import_command.h"

int main(int argc, char** argv) {
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  gvn_import::Command command;
  if (const std::string problem = gvn_import::ParseCommandLine(arguments, command); !problem.empty()) {
    std::cerr << "gvn-import: " << problem << "\n" << gvn_import::kUsageText;
    return gvn_import::kUsage;
  }
  return gvn_import::RunImport(command, std::cout, std::cerr);
}
