// The PC speaker: tones of a given frequency and length.
#pragma once
#include <vector>

namespace platform {

struct Tone {
  int frequency_hz;
  int milliseconds;
  bool operator==(const Tone&) const = default;
};

class Speaker {
 public:
  virtual ~Speaker() = default;
  // Plays a tone; a real speaker blocks for its length.
  virtual void Sound(int frequency_hz, int milliseconds) = 0;
};

// Keeps every tone instead of playing it; tests install one to see what was sounded.
class RecordingSpeaker : public Speaker {
 public:
  void Sound(int frequency_hz, int milliseconds) override { tones.push_back({frequency_hz, milliseconds}); }
  std::vector<Tone> tones;
};

// The speaker tones go to. Until a backend or a test installs one, tones are dropped.
Speaker& CurrentSpeaker();
// Installs a speaker (not owned); nullptr restores the silent default.
void SetSpeaker(Speaker* speaker);
// Plays a tone on the current speaker.
void Sound(int frequency_hz, int milliseconds);

}  // namespace platform
