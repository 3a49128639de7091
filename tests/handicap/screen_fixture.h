// A headless screen set up as gvn_135 sets it up: graphics started, the viewport below the menu
// bar, the standard palette, the mouse reset; and a season directory of its own.
#pragma once
#include <gtest/gtest.h>

#include "platform/gfx.h"
#include "platform/headless.h"
#include "season_fixture.h"
#include "tests/support/program_screen.h"
#include "ui/toolkit.h"

namespace hcptest {

class ScreenSeasonTest : public ::testing::Test {
 protected:
  void SetUp() override {
    gvn_test::SetUpProgramScreen();
  }
  platform::HeadlessMachine& machine() { return scope_.machine(); }

  platform::HeadlessScope scope_;
  SeasonDir dir_{::testing::UnitTest::GetInstance()->current_test_info()->test_suite_name() +
                 std::string("_") + ::testing::UnitTest::GetInstance()->current_test_info()->name()};
};

inline int CountColour(int left, int top, int right, int bottom, int colour) {
  int count = 0;
  for (int y = top; y <= bottom; ++y)
    for (int x = left; x <= right; ++x) count += gfx::getpixel(x, y) == colour;
  return count;
}

}  // namespace hcptest
