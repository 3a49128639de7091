// gvn_135's first window on common desktops, under a virtual X server with openbox, an EWMH
// window manager that frames it: the window opens at the largest size in steps of half a scale
// that fits the screen with its frame, wholly on the screen; the pointer maps to the screen pixel
// under it at that scale; full screen fills the screen's height at the largest 4:3 size with
// sharp pixels, and Alt+Enter again gives the first window back. The screenshots stay in the
// test program's work folder. Skipped, with the reason, where Xvfb or openbox cannot start.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>

#include "platform/letterbox.h"
#include "tests/support/files.h"
#include "tests/support/season_directory.h"
#include "tests/support/x_server.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using gvn_test::Child;
using gvn_test::IsBlack;
using gvn_test::IsGrey;
using gvn_test::RgbImage;
using gvn_test::ScreenPlace;
using gvn_test::WaitFor;

struct Desktop {
  int width, height;
  int window_width, window_height;  // the first window's inside
};

class WindowSizeTest : public gvn_test::SeasonDirectory, public ::testing::WithParamInterface<Desktop> {
 protected:
  void SetUp() override {
    const Desktop& desktop = GetParam();
    const std::string screen = std::to_string(desktop.width) + "x" + std::to_string(desktop.height) + "x24";
    if (const std::string why = x_.Start(dir_, screen, 700); !why.empty()) GTEST_SKIP() << why;
    if (const std::string why = x_.StartWindowManager(); !why.empty()) GTEST_SKIP() << why;
  }

  // The frame openbox put round the window: left, right, top, bottom.
  platform::WindowFrame Frame() const {
    std::istringstream extents(x_.X("xprop -id " + window_ + " _NET_FRAME_EXTENTS"));
    std::string word;
    platform::WindowFrame frame;
    while (extents >> word && word != "=") {}
    char comma = 0;
    extents >> frame.left >> comma >> frame.right >> comma >> frame.top >> comma >> frame.bottom;
    return frame;
  }

  // Waits until a screenshot shows the pixel tests hold; the picture is kept under `name`.
  bool Shows(const std::string& name, const std::function<bool(const RgbImage&)>& check) {
    RgbImage shot;
    const bool shown = WaitFor([&] { return x_.Screenshot(name, shot) && check(shot); }, 15s);
    if (const char* work = std::getenv("GVN_TEST_WORK"); work != nullptr) {
      const std::string kept = std::to_string(GetParam().width) + "x" + std::to_string(GetParam().height) + "_" + name;
      std::error_code ignored;
      fs::copy_file(dir_ / (name + ".png"), fs::path(work) / ("window_" + kept + ".png"),
                    fs::copy_options::overwrite_existing, ignored);
    }
    return shown;
  }

  gvn_test::XServer x_;
  std::unique_ptr<Child> program_;
  std::string window_, out_path_;
};

TEST_P(WindowSizeTest, OpensAsLargeAsFitsWhollyOnScreenAndFullScreenFillsItsHeight) {
  const Desktop& desktop = GetParam();
  window_ = x_.StartInSeason(std::string(GVN_BIN_DIR) + "/gvn_135", dir_, program_, out_path_);
  ASSERT_FALSE(window_.empty()) << "no window appeared; program output:\n" << gvn_test::ReadFile(out_path_);
  ASSERT_TRUE(WaitFor([&] {
    const ScreenPlace p = x_.Place(window_);
    return p.width == desktop.window_width && p.height == desktop.window_height;
  }, 10s)) << "the window is " << x_.Place(window_).width << "x" << x_.Place(window_).height;
  const ScreenPlace first = x_.Place(window_);
  // The frame, title bar included, lies on the screen.
  const platform::WindowFrame frame = Frame();
  EXPECT_GT(frame.top, 0) << "no frame came round the window";
  EXPECT_GE(first.x - frame.left, 0);
  EXPECT_GE(first.y - frame.top, 0);
  EXPECT_LE(first.x + first.width + frame.right, desktop.width);
  EXPECT_LE(first.y + first.height + frame.bottom, desktop.height);

  // The menu bar's ends exactly, and the pointer on VIEW's title opens VIEW's menu only.
  ASSERT_TRUE(Shows("first", [&](const RgbImage& shot) {
    return IsGrey(first.Pixel(shot, 0, 0)) && IsGrey(first.Pixel(shot, 639, 15)) && IsGrey(shot.at(first.x, first.y)) &&
           IsGrey(shot.at(first.x + first.width - 1, first.y)) && !IsGrey(shot.at(first.x + first.width, first.y));
  }));
  x_.MoveTo(first, 75, 5);
  ASSERT_TRUE(Shows("view_menu", [&](const RgbImage& shot) {
    return IsGrey(first.Pixel(shot, 150, 75)) && IsBlack(first.Pixel(shot, 30, 40)) && IsBlack(first.Pixel(shot, 178, 75));
  }));

  x_.X("xdotool key --window " + window_ + " alt+Return");
  ASSERT_TRUE(WaitFor([&] {
    const ScreenPlace p = x_.Place(window_);
    return p.x == 0 && p.y == 0 && p.width == desktop.width && p.height == desktop.height;
  }, 10s)) << "the window does not cover the screen";
  const platform::ScreenPlacement rule = platform::PlaceScreen(desktop.width, desktop.height);
  EXPECT_EQ(rule.height, desktop.height);
  EXPECT_EQ(rule.width, desktop.height * 4 / 3);
  const ScreenPlace picture{rule.x, rule.y, rule.width, rule.height};
  const int left = rule.x, right = rule.x + rule.width - 1;
  // The picture's own edges on root pixels, black bars beside them; the VIEW menu still open.
  ASSERT_TRUE(Shows("full_screen", [&](const RgbImage& shot) {
    return IsGrey(shot.at(left, 0)) && IsGrey(shot.at(right, 0)) && IsBlack(shot.at(left - 1, 0)) &&
           IsBlack(shot.at(right + 1, 0)) && IsGrey(picture.Pixel(shot, 150, 75)) &&
           IsBlack(picture.Pixel(shot, 30, 40));
  }));
  // A click on ENTER's title through the full-screen mapping closes VIEW's menu and opens ENTER's.
  x_.MoveTo(picture, 10, 5);
  x_.X("xdotool click 1");
  ASSERT_TRUE(Shows("enter_menu", [&](const RgbImage& shot) {
    return IsGrey(picture.Pixel(shot, 70, 40)) && IsBlack(picture.Pixel(shot, 150, 75));
  }));

  x_.X("xdotool key --window " + window_ + " alt+Return");
  EXPECT_TRUE(WaitFor([&] {
    const ScreenPlace p = x_.Place(window_);
    return p.x == first.x && p.y == first.y && p.width == first.width && p.height == first.height;
  }, 10s)) << "the window does not get its first size and place back";
  EXPECT_TRUE(program_->Running()) << gvn_test::ReadFile(out_path_);
}

// A laptop's 1366x768: 1.5x, as 2x with its frame is taller than the screen; full HD: 2x.
INSTANTIATE_TEST_SUITE_P(Desktops, WindowSizeTest,
                         ::testing::Values(Desktop{1366, 768, 960, 720}, Desktop{1920, 1080, 1280, 960}),
                         [](const ::testing::TestParamInfo<Desktop>& param) {
                           return std::to_string(param.param.width) + "x" + std::to_string(param.param.height);
                         });

}  // namespace
