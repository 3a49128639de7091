// The body of every program's main: run the program's top routine on a machine and turn the
// ways it can end into an exit status.
#pragma once
#include "platform/machine.h"

namespace platform {

// Installs `machine`, calls `top_routine`, and returns its status: 0 when it returns or when the
// user closes the window (QuitRequested), the status of a ProgramEnd otherwise. Graphics mode is
// left and the previous machine restored on every way out; ScriptExhausted (headless only) is
// passed on to the caller. Crossing the file-size limit does not end the program: the write
// that would cross it fails.
int RunProgram(Machine& machine, void (*top_routine)());

}  // namespace platform
