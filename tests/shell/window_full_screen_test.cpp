// Alt+Enter in gvn_135's real window: the sdl backend under a virtual X server with openbox, an
// EWMH window manager, to carry out the full-screen request. In full screen the window covers
// the X screen and the 640x480 picture fills its height at the largest 4:3 size, black bars left
// and right; the pointer still lands on the screen pixel under it (hovering a menu title opens
// that menu). A second Alt+Enter gives the window back its first 1280x960 with the picture
// unshifted. Without a window manager nobody carries the request out: the window must then keep
// its size and show the picture exactly as before. Skipped, with the reason, where Xvfb or
// openbox cannot start.
#include <gtest/gtest.h>

#include <filesystem>
#include <initializer_list>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/letterbox.h"
#include "tests/support/files.h"
#include "tests/support/season_directory.h"
#include "tests/support/x_server.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using gvn_test::Child;
using gvn_test::ReadFile;
using gvn_test::RgbImage;
using gvn_test::ScreenPlace;
using gvn_test::WaitFor;

constexpr int kRootWidth = 1920, kRootHeight = 1080;

using gvn_test::IsBlack;
using gvn_test::IsGrey;

struct Probe {
  int x, y;
  bool (*is)(const RgbImage::Pixel&);
  const char* what;
};

class WindowFullScreenTest : public gvn_test::SeasonDirectory {
 protected:
  void SetUp() override {
    const std::string screen = std::to_string(kRootWidth) + "x" + std::to_string(kRootHeight) + "x24";
    if (const std::string why = x_.Start(dir_, screen, 500); !why.empty()) GTEST_SKIP() << why;
  }

  // Starts gvn_135 in a season folder of the shipped files and waits for its menu bar.
  void StartProgram() {
    window_ = x_.StartInSeason(std::string(GVN_BIN_DIR) + "/gvn_135", dir_, program_, out_path_);
    ASSERT_FALSE(window_.empty()) << "no window appeared; program output:\n" << ReadFile(out_path_);
    ASSERT_TRUE(WaitFor([&] { return x_.Place(window_).width == 1280 && x_.Place(window_).height == 960; }, 10s))
        << "the window does not open at 1280x960";
    ASSERT_TRUE(Shows("menu_bar", x_.Place(window_), {{300, 8, IsGrey, "menu bar"}}));
  }

  void ToggleFullScreen() { x_.X("xdotool key --window " + window_ + " alt+Return"); }

  bool PlaceIs(int x, int y, int width, int height) {
    return WaitFor([&] {
      const ScreenPlace p = x_.Place(window_);
      return p.x == x && p.y == y && p.width == width && p.height == height;
    }, 10s);
  }

  // Waits until a screenshot shows every probe (screen pixels through `place`, or root points
  // when `place` is the whole root at scale 1); says which probe failed last.
  ::testing::AssertionResult Shows(const std::string& name, const ScreenPlace& place,
                                   std::initializer_list<Probe> probes, bool root_points = false) {
    RgbImage shot;
    const Probe* failed = nullptr;
    WaitFor([&] {
      if (!x_.Screenshot(name, shot)) return false;
      failed = nullptr;
      for (const Probe& p : probes) {
        const RgbImage::Pixel px = root_points ? shot.at(p.x, p.y) : place.Pixel(shot, p.x, p.y);
        if (!p.is(px)) {
          failed = &p;
          return false;
        }
      }
      return true;
    }, 15s);
    if (failed == nullptr) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << name << ": not the " << failed->what << " at " << failed->x << ","
                                         << failed->y << " (see " << (dir_ / (name + ".png")).string() << ")";
  }

  gvn_test::XServer x_;
  std::unique_ptr<Child> program_;
  std::string window_;
  std::string out_path_;
};

TEST_F(WindowFullScreenTest, AltEnterFillsTheScreenLetterboxedAndGivesTheWindowBack) {
  if (const std::string why = x_.StartWindowManager(); !why.empty()) GTEST_SKIP() << why;
  StartProgram();
  if (HasFatalFailure()) return;
  const ScreenPlace windowed = x_.Place(window_);

  ToggleFullScreen();
  ASSERT_TRUE(PlaceIs(0, 0, kRootWidth, kRootHeight)) << "the window does not cover the screen";
  // The picture where the letterbox rule puts it in a screen-sized window.
  const platform::ScreenPlacement rule = platform::PlaceScreen(kRootWidth, kRootHeight);
  ASSERT_EQ(rule.x, 240);  // 1440x1080: not a whole multiple, the whole height
  ASSERT_EQ(rule.y, 0);
  ASSERT_EQ(rule.width, 1440);
  const ScreenPlace picture{rule.x, rule.y, rule.width, rule.height};
  const int left = rule.x, top = rule.y, right = rule.x + rule.width - 1, bottom = rule.y + rule.height - 1;
  ASSERT_TRUE(Shows("full_screen", picture,
                    {{300, 8, IsGrey, "menu bar"}, {0, 0, IsGrey, "menu bar's left end"},
                     {639, 15, IsGrey, "menu bar's right end"}}));
  // Its edges exactly, on root pixels: grey inside the top corners, black bars just outside.
  ASSERT_TRUE(Shows("full_screen_edges", picture,
                    {{left, top, IsGrey, "top-left pixel"}, {right, top, IsGrey, "top-right pixel"},
                     {left - 1, top, IsBlack, "bar left of the picture"},
                     {right + 1, top, IsBlack, "bar right of the picture"},
                     {left, bottom, IsBlack, "cleared screen's last row"},
                     {5, kRootHeight / 2, IsBlack, "far left bar"},
                     {kRootWidth - 5, kRootHeight / 2, IsBlack, "far right bar"}},
                    /*root_points=*/true));

  // The pointer on VIEW's title, through the full-screen mapping, opens VIEW's menu (and only it).
  x_.MoveTo(picture, 75, 5);
  ASSERT_TRUE(Shows("view_menu", picture,
                    {{150, 75, IsGrey, "VIEW menu"}, {30, 40, IsBlack, "cleared screen left of it"},
                     {178, 75, IsBlack, "cleared screen right of it"}}));

  ToggleFullScreen();
  ASSERT_TRUE(PlaceIs(windowed.x, windowed.y, 1280, 960)) << "the window does not get its 1280x960 back";
  const ScreenPlace back = x_.Place(window_);
  ASSERT_TRUE(Shows("windowed_again", back,
                    {{0, 0, IsGrey, "menu bar's left end"}, {639, 15, IsGrey, "menu bar's right end"},
                     {150, 75, IsGrey, "VIEW menu"}, {30, 40, IsBlack, "cleared screen"},
                     {639, 479, IsBlack, "cleared screen's last pixel"}}));
  // And the pointer maps through the window again: a click on ENTER's title closes VIEW's menu,
  // and the pointer resting there opens ENTER's.
  x_.MoveTo(back, 10, 5);
  x_.X("xdotool click 1");
  EXPECT_TRUE(Shows("enter_menu", back, {{70, 40, IsGrey, "ENTER menu"}, {150, 75, IsBlack, "closed VIEW menu"}}));
  EXPECT_TRUE(program_->Running()) << ReadFile(out_path_);
}

// With nobody to carry the request out, the window keeps its size and place and the picture
// stays exactly where it was, however often Alt+Enter is pressed.
TEST_F(WindowFullScreenTest, WithoutAWindowManagerAltEnterLeavesThePictureInPlace) {
  StartProgram();
  if (HasFatalFailure()) return;
  const ScreenPlace windowed = x_.Place(window_);
  const std::initializer_list<Probe> unshifted = {
      {0, 0, IsGrey, "menu bar's left end"}, {639, 15, IsGrey, "menu bar's right end"},
      {300, 8, IsGrey, "menu bar"}};
  for (const char* name : {"first_alt_enter", "second_alt_enter", "third_alt_enter"}) {
    ToggleFullScreen();
    // The request is given up after a second; give it that long before looking.
    std::this_thread::sleep_for(1500ms);
    ASSERT_TRUE(PlaceIs(windowed.x, windowed.y, 1280, 960)) << name << ": the window changed";
    ASSERT_TRUE(Shows(name, windowed, unshifted));
    // Just outside the window on the bare root: nothing drawn there.
    ASSERT_TRUE(Shows(std::string(name) + "_outside", windowed,
                      {{windowed.x + 1280, windowed.y + 10, IsBlack, "root right of the window"}}, true));
  }
  x_.MoveTo(windowed, 75, 5);
  EXPECT_TRUE(Shows("view_menu", windowed, {{150, 75, IsGrey, "VIEW menu"}, {30, 40, IsBlack, "cleared screen"}}));
}

}  // namespace
