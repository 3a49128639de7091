// setup: the installer, in a desktop window.
#include "platform/sdl/sdl_machine.h"
#include "setup/setup_program.h"

int main() { return platform::RunInWindow("Gridvane setup", setup::RunSetup); }
