// The one interface between the programs and the machine they run on: mouse driver, keyboard,
// speaker, screen presentation and clock. Two backends implement it: a real window (sdl) and a
// headless one (memory framebuffer, scripted input, virtual clock).
#pragma once
#include <cstdint>
#include <string>

#include "platform/date.h"

namespace platform {

struct MouseReading {
  int x = 0;        // screen pixels, 0-639, whatever the window's size
  int y = 0;        // 0-479
  int buttons = 0;  // bit set: 1 left, 2 right, 4 middle
  bool operator==(const MouseReading&) const = default;
};

// Thrown from any wait when the user closes the window; the program unwinds and ends with 0.
struct QuitRequested {};
// Thrown by the headless backend when the program waits for input and the script has none left.
struct ScriptExhausted {};

enum class Capability { RealWindow, Audio, FullScreen };

class Machine {
 public:
  virtual ~Machine() = default;

  // Mouse driver: reset (present or not, button count), cursor show/hide, state at once.
  virtual bool ResetMouse(int* button_count) = 0;
  virtual void SetCursorVisible(bool visible) = 0;
  // One poll of the driver. Pumps host events and presents the screen when it changed; when
  // nothing happened it sleeps until the next host event (briefly at most), so a program that
  // polls while it waits uses no CPU to speak of and still sees a click at once.
  virtual MouseReading PollMouse() = 0;

  // Keyboard: one character per key press, no echo, blocking. A key with an extended code
  // yields 0 first and its scan code on the next read. Enter 13, Backspace 8, Esc 27.
  virtual int ReadKey() = 0;

  // Speaker: blocks for the tone's length on a real speaker.
  virtual void Sound(int frequency_hz, int milliseconds) = 0;

  // Shows the surface, through the palette, now.
  virtual void Present() = 0;

  // Today's date on the machine's clock.
  virtual DateRec Date() = 0;
  virtual uint32_t Seed() = 0;
  // Milliseconds since the machine started: real time in a window, virtual time headless (tones
  // and idle polls move it).
  virtual uint64_t Milliseconds() { return 0; }

  virtual bool Has(Capability) const { return false; }
};

// The machine in use. Until a backend is installed, a headless machine with an empty script.
Machine& CurrentMachine();
// Installs a machine (not owned); nullptr restores the default. Tones (platform::Sound) and the
// date go to it too, so a test that installs a headless machine sees and fixes both.
void SetMachine(Machine* machine);

}  // namespace platform
