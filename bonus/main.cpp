// bonus: every earlier meeting of two teams, in a desktop window.
#include "bonus/bonus_program.h"
#include "platform/sdl/sdl_machine.h"

int main() { return platform::RunInWindow("Gridvane bonus", bonus::RunBonusProgram); }
