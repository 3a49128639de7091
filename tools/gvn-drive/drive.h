// gvn-drive: runs a program inside the headless machine, fed by a script.
//
//   gvn-drive [--dir DIR] [--shots DIR] [--today YYYY-MM-DD] [--seed N] [--no-mouse] PROGRAM SCRIPT
//
// The program runs with DIR as its current directory; SCRIPT is a file or "-" for standard
// input, one event a line (see platform/headless.h). The program's standard output passes
// through; the transcript of tones and waits goes to standard error. Exit status: the program's
// own; 3 when the script ran out while the program still waited (after writing SHOTS/end.png);
// 2 for a wrong command line, an unknown program or an unreadable script; 4 when the program
// failed with an unexpected error.
#pragma once
#include <span>
#include <string_view>

namespace drive {

struct Program {
  std::string_view name;
  void (*top_routine)();
};

inline constexpr int kScriptRanOutStatus = 3;
inline constexpr int kProgramFailedStatus = 4;

int DriveMain(int argc, char** argv, std::span<const Program> programs);

}  // namespace drive
