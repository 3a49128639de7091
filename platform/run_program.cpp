#include "platform/run_program.h"

#include <csignal>
#include <cstdio>
#include <iostream>

#include "platform/gfx.h"
#include "platform/program_end.h"

namespace platform {
namespace {

class Installed {
 public:
  explicit Installed(Machine& machine) : previous_(&CurrentMachine()) { SetMachine(&machine); }
  ~Installed() {
    gfx::closegraph();
    std::cout.flush();
    std::fflush(stdout);
    SetMachine(previous_);
  }
  Installed(const Installed&) = delete;
  Installed& operator=(const Installed&) = delete;

 private:
  Machine* previous_;
};

}  // namespace

int RunProgram(Machine& machine, void (*top_routine)()) {
  // A write past the file-size limit then fails like any short write, and the program goes on,
  // instead of being killed by the signal.
  std::signal(SIGXFSZ, SIG_IGN);
  Installed installed(machine);
  try {
    top_routine();
    return 0;
  } catch (const ProgramEnd& end) {
    return end.status;
  } catch (const QuitRequested&) {
    return 0;
  }
}

}  // namespace platform
