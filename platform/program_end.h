// Thrown wherever the system ends the program (a table that cannot be opened, a failed start-up
// check, ...); every program's main catches it and returns the status. Tests catch it too.
#pragma once

namespace platform {

struct ProgramEnd {
  int status;
};

}  // namespace platform
