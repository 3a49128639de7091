// Shared pieces of the toolkit tests: a headless screen set up as the programs set it up, and
// region captures for comparing what a routine drew with a reference drawing.
#pragma once
#include <gtest/gtest.h>

#include <vector>

#include "platform/gfx.h"
#include "platform/headless.h"
#include "tests/support/program_screen.h"
#include "ui/toolkit.h"

namespace ui_test {

// Graphics started, the programs' viewport below the menu bar, the mouse reset.
class ToolkitScreen : public ::testing::Test {
 protected:
  void SetUp() override {
    gvn_test::SetUpProgramScreen();
  }
  platform::HeadlessMachine& machine() { return scope_.machine(); }

  platform::HeadlessScope scope_;
};

// Colour indexes of a viewport rectangle, row by row.
inline std::vector<int> Capture(int left, int top, int right, int bottom) {
  std::vector<int> pixels;
  for (int y = top; y <= bottom; ++y)
    for (int x = left; x <= right; ++x) pixels.push_back(gfx::getpixel(x, y));
  return pixels;
}

inline int CountColour(int left, int top, int right, int bottom, int colour) {
  int count = 0;
  for (int p : Capture(left, top, right, bottom)) count += p == colour;
  return count;
}

inline gfx::Rgb ScreenRgb(int x, int y) { return gfx::PaletteEntry(gfx::getpixel(x, y)); }

}  // namespace ui_test
