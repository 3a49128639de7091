/*
 * Starts graphics first, then sets viewport, palette and mouse.
 */
#include "tests/support/screen_test.h"

#include "platform/gfx.h"
#include "ui/toolkit.h"

namespace gvn_test {

void SetUpProgramScreen() {
  ui::StartGraphics();
  gfx::setviewport(0, 17, 639, 479, 1);
  gfx::clearviewport();
  ui::SetDefaultPalette();
  ui::MouseReset();
}

// scope_ is built before this body runs, so its machine exists by then.
ScreenTest::ScreenTest() { SetUpProgramScreen(); }

}  // namespace gvn_test
