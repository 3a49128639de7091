// gvn_135: the main program, in a desktop window.
#include "platform/sdl/sdl_machine.h"
#include "shell/main_program.h"

int main() { return platform::RunInWindow("Gridvane", shell::RunMainProgram); }
