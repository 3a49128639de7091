#include "platform/speaker.h"

namespace platform {
namespace {
class SilentSpeaker : public Speaker {
 public:
  void Sound(int, int) override {}
};
SilentSpeaker silent;
Speaker* current = &silent;
}  // namespace

Speaker& CurrentSpeaker() { return *current; }
void SetSpeaker(Speaker* speaker) { current = speaker ? speaker : &silent; }
void Sound(int frequency_hz, int milliseconds) { current->Sound(frequency_hz, milliseconds); }

}  // namespace platform
