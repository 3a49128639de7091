// The PC speaker: tones of a given frequency and length, sounded on the current machine.
#pragma once

namespace platform {

// One tone as the headless machine logs it.
struct Tone {
  int frequency_hz;
  int milliseconds;
  bool operator==(const Tone&) const = default;
};

// Plays a tone on the current machine (CurrentMachine().Sound); a real speaker blocks for its
// length.
void Sound(int frequency_hz, int milliseconds);

}  // namespace platform
