// The real window: the surface shown in a resizable desktop window (at first the largest size
// in steps of half a scale that fits the desktop's usable area, frame included, and wholly on
// it), the picture at the largest size of its aspect that the window holds, letterboxed, at any
// scale with sharp pixel edges; Alt+Enter for full screen and back to the size the window had,
// the window left as it is where nobody carries the request out; the system cursor for the
// driver's cursor, square-wave tones (silent where there is no audio device), and closing the
// window throwing QuitRequested from any wait. No SDL header is needed to use it.
#pragma once
#include <memory>
#include <string>

#include "platform/machine.h"

namespace platform {

class SdlMachine : public Machine {
 public:
  struct Options {
    std::string title = "Gridvane";
    // The first window size in multiples of 640x480; 0 for the largest that fits the desktop.
    int scale = 0;
  };
  // Throws std::runtime_error when no window can be opened (no display).
  SdlMachine();
  explicit SdlMachine(Options options);
  ~SdlMachine() override;
  SdlMachine(const SdlMachine&) = delete;
  SdlMachine& operator=(const SdlMachine&) = delete;

  bool ResetMouse(int* button_count) override;
  void SetCursorVisible(bool visible) override;
  MouseReading PollMouse() override;
  int ReadKey() override;
  void Sound(int frequency_hz, int milliseconds) override;
  void Present() override;
  DateRec Date() override;
  uint32_t Seed() override;
  uint64_t Milliseconds() override;
  bool Has(Capability capability) const override;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// The whole of a program's main: opens the window titled `title` and runs `top_routine` in it
// (RunProgram). When no window can be opened, says so on standard error and returns 1.
int RunInWindow(const std::string& title, void (*top_routine)());

}  // namespace platform
