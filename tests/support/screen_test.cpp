#include "tests/support/screen_test.h"

#include "platform/gfx.h"
#include "ui/toolkit.h"

namespace gvn_test {

ScreenTest::ScreenTest() {
  ui::StartGraphics();
  gfx::setviewport(0, 17, 639, 479, 1);
  gfx::clearviewport();
  ui::SetDefaultPalette();
  ui::MouseReset();
}

}  // namespace gvn_test
