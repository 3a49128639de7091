// gvn-drive's table of programs. An entry is compiled in when its library is part of the build.
#include <array>

#include "tools/gvn-drive/drive.h"

#ifdef GVN_DRIVE_HAS_DEMO
#include "tools/demo/demo.h"
#endif
#ifdef GVN_DRIVE_HAS_MAIN_PROGRAM
#include "shell/main_program.h"
#endif

namespace {

constexpr drive::Program kPrograms[] = {
#ifdef GVN_DRIVE_HAS_MAIN_PROGRAM
    {"gvn_135", &RunMainProgram},
#endif
#ifdef GVN_DRIVE_HAS_DEMO
    {"demo", &RunToolkitDemo},
#endif
    {"", nullptr},  // keeps the table non-empty; never matched (an empty name is not a program)
};

}  // namespace

int main(int argc, char** argv) {
  return drive::DriveMain(argc, argv, std::span<const drive::Program>(kPrograms, std::size(kPrograms) - 1));
}
