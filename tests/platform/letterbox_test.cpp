#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/frame.h"
#include "platform/gfx.h"
#include "platform/headless.h"
#include "platform/letterbox.h"

namespace {

TEST(Letterbox, PlacesTheScreenAtTheLargestSizeOfItsAspect) {
  struct Case {
    int window_w, window_h;
    platform::ScreenPlacement expected;
  } cases[] = {
      {1280, 960, {0, 0, 1280, 960}},      // 2x, no bars
      {960, 720, {0, 0, 960, 720}},        // 1.5x
      {1920, 1080, {240, 0, 1440, 1080}},  // full HD: the whole height, bars left and right
      {1366, 768, {171, 0, 1024, 768}},    // a laptop's screen
      {1300, 1000, {0, 12, 1300, 975}},
      {640, 480, {0, 0, 640, 480}},
      {3840, 2160, {480, 0, 2880, 2160}},
      {1280, 1400, {0, 220, 1280, 960}},  // taller than 4:3: bars above and below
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
  struct Case {
    int wx, wy, sx, sy;
  };
  const struct {
    int w, h;
    std::vector<Case> cases;
  } windows[] = {
      {1920, 1080,  // 2.25x at (240, 0)
       {{240, 0, 0, 0}, {242, 2, 0, 0}, {243, 3, 1, 1}, {1679, 1079, 639, 479}, {0, 0, 0, 0}, {1919, 1079, 639, 479},
        {960, 540, 320, 240}}},
      {960, 720,  // 1.5x: three window pixels for every two screen pixels
       {{0, 0, 0, 0}, {1, 1, 0, 0}, {2, 2, 1, 1}, {3, 3, 2, 2}, {76, 7, 50, 4}, {77, 8, 51, 5}, {959, 719, 639, 479}}},
  };
  for (const auto& window : windows) {
    const platform::ScreenPlacement p = platform::PlaceScreen(window.w, window.h);
    for (const Case& c : window.cases) {
      int x = -1, y = -1;
      platform::WindowToScreen(p, c.wx, c.wy, &x, &y);
      EXPECT_EQ(x, c.sx) << window.w << "x" << window.h << " at " << c.wx << "," << c.wy;
      EXPECT_EQ(y, c.sy) << window.w << "x" << window.h << " at " << c.wx << "," << c.wy;
    }
  }
}

TEST(FirstWindow, TheLargestHalfStepThatFitsWithItsFrameWhollyOnTheDesktop) {
  const platform::WindowFrame openbox{.left = 1, .right = 1, .top = 20, .bottom = 5};
  struct Case {
    const char* what;
    platform::DesktopArea usable;
    platform::WindowFrame frame;
    platform::ScreenPlacement expected;
  } cases[] = {
      {"a laptop: 2x is too tall with the title bar", {0, 0, 1366, 768}, openbox, {203, 31, 960, 720}},
      {"full HD", {0, 0, 1920, 1080}, openbox, {320, 67, 1280, 960}},
      {"full HD without a frame", {0, 0, 1920, 1080}, {}, {320, 60, 1280, 960}},
      {"a panel at the top takes part of the height", {0, 32, 1920, 1048}, openbox, {320, 83, 1280, 960}},
      {"2x exactly, no frame", {0, 0, 1280, 960}, {}, {0, 0, 1280, 960}},
      {"one pixel short of 2x", {0, 0, 1280, 959}, {}, {160, 119, 960, 720}},
      {"4K: 4x", {0, 0, 3840, 2160}, openbox, {640, 127, 2560, 1920}},
      {"smaller than 1x: 1x, the frame's corner on the desktop", {0, 0, 600, 400}, openbox, {1, 20, 640, 480}},
      {"a second screen to the right", {1920, 0, 1366, 768}, openbox, {2123, 31, 960, 720}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const platform::ScreenPlacement p = platform::FirstWindowPlace(c.usable, c.frame);
    EXPECT_EQ(p.width, c.expected.width);
    EXPECT_EQ(p.height, c.expected.height);
    EXPECT_EQ(p.width * 3, p.height * 4);
    EXPECT_EQ(p.x, c.expected.x);
    EXPECT_EQ(p.y, c.expected.y);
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
  } windows[] = {{1280, 960}, {1920, 1080}, {1366, 768}, {960, 720}, {1300, 1000}, {640, 480},
                 {400, 400},  {320, 100},   {1000, 700}, {639, 479}, {1600, 1200}};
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
