// The probes of a button-table test: is each button of the table drawn where the table says, does
// a click at the centre of what is drawn answer, and does a click just outside its hit area not.
#pragma once
#include <gtest/gtest.h>

#include <vector>

#include "platform/gfx.h"
#include "ui/button.h"
#include "ui/screen_kit.h"

namespace ui_test {

struct ScreenPoint {
  int x, y;
};

// The centre of what a button draws, as the screen point a click there reports.
inline ScreenPoint DrawnCentre(const ui::Button& button) {
  return {(button.drawn.left + button.drawn.right) / 2,
          (button.drawn.top + button.drawn.bottom) / 2 + ui::kViewportTop};
}

// One point just outside each side of a hit area, as far as the screen has such a point.
inline std::vector<ScreenPoint> JustOutside(const ui::Rect& hit) {
  const int middle_x = (hit.left + hit.right) / 2, middle_y = (hit.top + hit.bottom) / 2;
  std::vector<ScreenPoint> points;
  for (const ScreenPoint& p : {ScreenPoint{hit.left - 1, middle_y}, ScreenPoint{hit.right + 1, middle_y},
                               ScreenPoint{middle_x, hit.top - 1}, ScreenPoint{middle_x, hit.bottom + 1}})
    if (p.x >= 0 && p.x <= ui::kScreenRight && p.y >= 0 && p.y <= ui::kScreenBottom) points.push_back(p);
  return points;
}

// The button as the screen shows it: its lit left edge and its fill in the corner away from the
// label.
inline void ExpectDrawn(const ui::Button& button) {
  EXPECT_EQ(gfx::getpixel(button.drawn.left - 1, button.drawn.top), button.edge);
  EXPECT_EQ(gfx::getpixel(button.drawn.right, button.drawn.bottom), button.fill);
}

}  // namespace ui_test
