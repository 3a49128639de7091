#include <gtest/gtest.h>

#include "platform/letterbox.h"

namespace {

TEST(Letterbox, PlacesTheScreenKeepingItsAspect) {
  struct Case {
    int window_w, window_h;
    platform::ScreenPlacement expected;
  } cases[] = {
      {1280, 960, {0, 0, 1280, 960, 2}},     // the default window: 2x, no bars
      {1920, 1080, {320, 60, 1280, 960, 2}},  // full HD: whole-number 2x, bars all round
      {1300, 1000, {10, 20, 1280, 960, 2}},
      {640, 480, {0, 0, 640, 480, 1}},
      {3840, 2160, {640, 120, 2560, 1920, 4}},
      {400, 400, {0, 50, 400, 300, 1}},       // smaller than the screen: scaled down, 4:3 kept
      {320, 100, {93, 0, 133, 100, 1}},
      {0, 0, {0, 0, 1, 1, 1}},
  };
  for (const Case& c : cases) {
    const platform::ScreenPlacement p = platform::PlaceScreen(c.window_w, c.window_h);
    EXPECT_EQ(p.x, c.expected.x) << c.window_w << "x" << c.window_h;
    EXPECT_EQ(p.y, c.expected.y) << c.window_w << "x" << c.window_h;
    EXPECT_EQ(p.width, c.expected.width) << c.window_w << "x" << c.window_h;
    EXPECT_EQ(p.height, c.expected.height) << c.window_w << "x" << c.window_h;
    EXPECT_EQ(p.texture_scale, c.expected.texture_scale) << c.window_w << "x" << c.window_h;
  }
}

TEST(Letterbox, MapsWindowPointsBackToScreenPixels) {
  const platform::ScreenPlacement p = platform::PlaceScreen(1920, 1080);  // 2x at (320, 60)
  struct Case {
    int wx, wy, sx, sy;
  } cases[] = {
      {320, 60, 0, 0}, {321, 61, 0, 0}, {322, 62, 1, 1}, {1599, 1019, 639, 479},
      {0, 0, 0, 0},    // on the bars: clamped to the edge
      {1919, 1079, 639, 479},
      {960, 540, 320, 240},
  };
  for (const Case& c : cases) {
    int x = -1, y = -1;
    platform::WindowToScreen(p, c.wx, c.wy, &x, &y);
    EXPECT_EQ(x, c.sx) << c.wx << "," << c.wy;
    EXPECT_EQ(y, c.sy) << c.wx << "," << c.wy;
  }
}

}  // namespace
