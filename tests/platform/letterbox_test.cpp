#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/frame.h"
#include "platform/gfx.h"
#include "platform/headless.h"
#include "platform/letterbox.h"

namespace {

TEST(Letterbox, PlacesTheScreenKeepingItsAspect) {
  struct Case {
    int window_w, window_h;
    platform::ScreenPlacement expected;
  } cases[] = {
      {1280, 960, {0, 0, 1280, 960}},     // the default window: 2x, no bars
      {1920, 1080, {320, 60, 1280, 960}},  // full HD: whole-number 2x, bars all round
      {1300, 1000, {10, 20, 1280, 960}},
      {640, 480, {0, 0, 640, 480}},
      {3840, 2160, {640, 120, 2560, 1920}},
      {400, 400, {0, 50, 400, 300}},       // smaller than the screen: scaled down, 4:3 kept
      {320, 100, {93, 0, 133, 100}},
      {0, 0, {0, 0, 1, 1}},
  };
  for (const Case& c : cases) {
    const platform::ScreenPlacement p = platform::PlaceScreen(c.window_w, c.window_h);
    EXPECT_EQ(p.x, c.expected.x) << c.window_w << "x" << c.window_h;
    EXPECT_EQ(p.y, c.expected.y) << c.window_w << "x" << c.window_h;
    EXPECT_EQ(p.width, c.expected.width) << c.window_w << "x" << c.window_h;
    EXPECT_EQ(p.height, c.expected.height) << c.window_w << "x" << c.window_h;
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

// The picture drawn into a window of any size shows, at every window point, the screen pixel
// the mouse mapping gives for that point: what is under the pointer is what it points at. The
// screen's pattern gives neighbouring pixels different colours, so a pixel's slip shows.
TEST(Letterbox, TheScaledPictureShowsThePixelThePointerMapsTo) {
  platform::HeadlessScope scope;
  int driver = gfx::DETECT, mode = 0;
  gfx::initgraph(&driver, &mode, "");
  for (int y = 0; y < 480; ++y) {
    for (int x = 0; x < 640; ++x) gfx::putpixel(x, y, (x + 4 * y) % 16);
  }
  std::vector<uint32_t> screen(640 * 480);
  platform::RenderFrame(screen.data(), 640, 1);

  const struct {
    int w, h;
  } windows[] = {{1280, 960}, {1920, 1080}, {1300, 1000}, {640, 480}, {400, 400}, {320, 100}, {1000, 700}, {639, 479}};
  for (const auto& window : windows) {
    const platform::ScreenPlacement p = platform::PlaceScreen(window.w, window.h);
    const int pitch = p.width + 3;  // a row longer than the picture, as in a window surface
    std::vector<uint32_t> picture(static_cast<size_t>(pitch) * p.height, 0xDEADBEEF);
    platform::RenderFrameScaled(picture.data(), pitch, p.width, p.height);
    int wrong = 0;
    for (int y = 0; y < p.height; ++y) {
      for (int x = 0; x < p.width; ++x) {
        int sx = -1, sy = -1;
        platform::WindowToScreen(p, p.x + x, p.y + y, &sx, &sy);
        wrong += picture[static_cast<size_t>(y) * pitch + x] != screen[static_cast<size_t>(sy) * 640 + sx];
      }
      for (int x = p.width; x < pitch; ++x) wrong += picture[static_cast<size_t>(y) * pitch + x] != 0xDEADBEEF;
    }
    EXPECT_EQ(wrong, 0) << window.w << "x" << window.h;
  }
}

}  // namespace
