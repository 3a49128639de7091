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

void Click(platform::HeadlessMachine& machine, int x, int y) {
  machine.QueueMove(x, y);
  machine.QueueClick(x, y);
}

}  // namespace gvn_test
