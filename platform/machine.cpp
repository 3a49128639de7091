#include "platform/machine.h"

#include "platform/headless.h"
#include "platform/speaker.h"

namespace platform {
namespace {

// Tones go to whichever machine is installed.
class MachineSpeaker : public Speaker {
 public:
  void Sound(int frequency_hz, int milliseconds) override { CurrentMachine().Sound(frequency_hz, milliseconds); }
};

Machine* installed = nullptr;

Machine& DefaultMachine() {
  static HeadlessMachine machine;
  return machine;
}

}  // namespace

Machine& CurrentMachine() { return installed ? *installed : DefaultMachine(); }

void SetMachine(Machine* machine) {
  static MachineSpeaker speaker;
  installed = machine;
  SetSpeaker(machine ? &speaker : nullptr);
}

}  // namespace platform
