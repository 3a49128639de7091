// A fixture for tests of what the programs draw and how they answer the mouse and the keyboard.
#pragma once
#include "platform/headless.h"
#include "tests/support/season_directory.h"

namespace gvn_test {

// The current machine's screen set up as the programs set it up: graphics started, the viewport
// below the menu bar cleared, the standard palette loaded, the mouse reset.
void SetUpProgramScreen();

// A season directory of the test's own and a headless machine whose screen is set up as the
// programs set it up (SetUpProgramScreen).
class ScreenTest : public SeasonDirectory {
 protected:
  ScreenTest();
  platform::HeadlessMachine& machine() { return scope_.machine(); }

  platform::HeadlessScope scope_;
};

}  // namespace gvn_test
