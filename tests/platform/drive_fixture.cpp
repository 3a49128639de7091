// gvn-drive with a table of small fixture programs, to test the runner itself.
#include <unistd.h>

#include <iostream>
#include <stdexcept>

#include "platform/gfx.h"
#include "platform/machine.h"
#include "platform/program_end.h"
#include "platform/speaker.h"
#include "tools/gvn-drive/drive.h"

namespace {

void Ends() {
  std::cout << "hello from ends" << std::endl;
  throw platform::ProgramEnd{5};
}

// Waits for clicks forever, printing each press.
void Clicks() {
  int driver = gfx::DETECT, mode = 0;
  gfx::initgraph(&driver, &mode, "");
  gfx::setfillstyle(gfx::SOLID_FILL, gfx::RED);
  gfx::bar(0, 0, 9, 9);
  platform::Machine& m = platform::CurrentMachine();
  int last = 0;
  for (;;) {
    const platform::MouseReading r = m.PollMouse();
    if (r.buttons && !last) std::cout << "press " << r.x << " " << r.y << " " << r.buttons << std::endl;
    last = r.buttons;
  }
}

// Reports what the machine says, then echoes keys up to 'q'.
void Reports() {
  platform::Machine& m = platform::CurrentMachine();
  const platform::DateRec t = m.Date();
  char cwd[4096] = "";
  if (!getcwd(cwd, sizeof cwd)) cwd[0] = 0;
  int buttons = 0;
  std::cout << "date " << t.Year << "-" << t.Month << "-" << t.Day << " seed " << m.Seed() << " mouse "
            << m.ResetMouse(&buttons) << " cwd " << cwd << std::endl;
  platform::Sound(220, 200);
  for (int k = m.ReadKey(); k != 'q'; k = m.ReadKey()) std::cout << "key " << k << std::endl;
}

void Throws() { throw std::runtime_error("broken"); }

constexpr drive::Program kPrograms[] = {
    {"ends", &Ends}, {"clicks", &Clicks}, {"reports", &Reports}, {"throws", &Throws}};

}  // namespace

int main(int argc, char** argv) { return drive::DriveMain(argc, argv, kPrograms); }
