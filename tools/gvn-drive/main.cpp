// gvn-drive's table of programs.
#include <array>

#include "bonus/bonus_program.h"
#include "setup/setup_program.h"
#include "shell/main_program.h"
#include "tools/demo/demo.h"
#include "tools/gvn-drive/drive.h"

namespace {

// PROGRAM must match one of these names exactly, case included; the usage text lists them in this
// order. The routines take and return nothing.
constexpr drive::Program kPrograms[] = {
    {"gvn_135", &shell::RunMainProgram},
    {"bonus", &bonus::RunBonusProgram},
    {"setup", &setup::RunSetup},
    {"demo", &RunToolkitDemo},
};

}  // namespace

int main(int argc, char** argv) { return drive::DriveMain(argc, argv, kPrograms); }
