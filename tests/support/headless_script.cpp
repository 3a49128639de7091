/*
 * Runs a routine until it returns or the queued input runs out, and queues clicks as a move
 * followed by a press.
 */
#include "tests/support/headless_script.h"

namespace gvn_test {

bool StillWaits(const std::function<void()>& routine) {
  try {
    routine();
  } catch (const platform::ScriptExhausted&) {
    return true;
  }
  return false;
}

void Click(platform::HeadlessMachine& machine, int x, int y, int buttons) {
  machine.QueueMove(x, y);
  machine.QueueClick(x, y, buttons);
}

}  // namespace gvn_test
