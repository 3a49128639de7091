/*
 * Forwards each tone to whichever machine is current when called.
 */
#include "platform/speaker.h"

#include "platform/machine.h"

namespace platform {

void Sound(int frequency_hz, int milliseconds) { CurrentMachine().Sound(frequency_hz, milliseconds); }

}  // namespace platform
