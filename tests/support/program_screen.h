// The headless screen as the programs set it up: graphics started, the viewport below the menu
// bar cleared, the standard palette loaded, the mouse reset.
#pragma once
#include "platform/gfx.h"
#include "ui/toolkit.h"

namespace gvn_test {

inline void SetUpProgramScreen() {
  ui::StartGraphics();
  gfx::setviewport(0, 17, 639, 479, 1);
  gfx::clearviewport();
  ui::SetDefaultPalette();
  ui::MouseReset();
}

}  // namespace gvn_test
