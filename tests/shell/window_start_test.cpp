// gvn_135 in a real window: the sdl backend under a virtual X server, driven by xdotool and
// checked on screenshots. Skipped, with the reason, only where Xvfb cannot start.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/support/files.h"
#include "tests/support/png_reader.h"
#include "tests/support/season_directory.h"
#include "tests/support/x_server.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using gvn_test::Child;
using gvn_test::IsBlack;
using gvn_test::RgbImage;
using gvn_test::WaitFor;

// The grey of the menu bar and the drop-downs, and nothing lighter.
bool IsLightGrey(const RgbImage::Pixel& p) { return p.r == p.g && p.g == p.b && p.r > 190 && p.r < 230; }

class WindowStartTest : public gvn_test::SeasonDirectory {
 protected:
  void SetUp() override {
    fs::create_directories(dir_ / "season");
    gvn_test::CopyShippedFiles(dir_ / "season");
    if (const std::string why = x_.Start(dir_, "1400x1050x24", 500); !why.empty()) GTEST_SKIP() << why;
  }

  gvn_test::XServer x_;
};

TEST_F(WindowStartTest, OpensWithThePictureAndTheMenusAndQuitsWithStatusZero) {
  Child program({std::string(GVN_BIN_DIR) + "/gvn_135"},
                {"DISPLAY=" + x_.display(), "SDL_AUDIODRIVER=dummy"}, (dir_ / "gvn_135.log").string(),
                (dir_ / "season").string());
  const std::string window = x_.FindWindow("--name Gridvane", program, 20s);
  ASSERT_TRUE(program.Running()) << "gvn_135 ended at once; see " << (dir_ / "gvn_135.log").string();
  ASSERT_FALSE(window.empty());

  // The 640x480 screen inside the window (scaled, letterboxed), on screenshots of the X screen.
  const gvn_test::ScreenPlace place = x_.Place(window);
  ASSERT_GT(place.width, 0);
  ASSERT_GT(place.height, 0);
  RgbImage shot;
  auto at = [&](int x, int y) { return place.Pixel(shot, x, y); };

  // The opening picture under the menu bar: grey bar, black separators, the picture's sky.
  auto opening = [&] {
    if (!x_.Screenshot("opening", shot)) return false;
    const RgbImage::Pixel sky = at(300, 17 + 150);
    return IsLightGrey(at(300, 8)) && IsBlack(at(590, 8)) && sky.b > sky.r + 40;
  };
  ASSERT_TRUE(WaitFor(opening, 15s)) << "see " << (dir_ / "opening.png").string();
  int picture_pixels = 0;
  for (int y = 17 + 31; y <= 17 + 430; y += 9) {
    for (int x = 45; x <= 596; x += 9) picture_pixels += !IsBlack(at(x, y));
  }
  EXPECT_GT(picture_pixels, 2000);
  EXPECT_TRUE(IsBlack(at(20, 240)));  // left of the picture

  // Resting on VIEW opens its drop-down without a click.
  x_.MoveTo(place, 70, 5);
  ASSERT_TRUE(WaitFor(
      [&] {
        return x_.Screenshot("view", shot) && IsLightGrey(at(170, 17 + 10)) && IsBlack(at(170, 17 + 16)) &&
               IsBlack(at(300, 17 + 150));
      },
      10s))
      << "see " << (dir_ / "view.png").string();

  // A click on EXIT while VIEW is open opens EXIT at once; then QUIT PROGRAM.
  x_.MoveTo(place, 610, 5);
  x_.X("xdotool click 1");
  ASSERT_TRUE(WaitFor([&] { return x_.Screenshot("exit", shot) && IsLightGrey(at(552, 17 + 8)); }, 10s))
      << "see " << (dir_ / "exit.png").string();
  x_.MoveTo(place, 580, 25);
  x_.X("xdotool click 1");
  ASSERT_TRUE(WaitFor([&] { return !program.Running(); }, 10s));
  EXPECT_EQ(program.exit_status(), 0);
  EXPECT_TRUE(fs::exists(dir_ / "season" / "schedule.dbf"));
}

// With no display to reach, SDL would carry on in an offscreen buffer: a program nobody can see,
// waiting for ever. It must say why it cannot start and end with status 1 instead.
class WindowWithoutDisplay : public gvn_test::SeasonDirectory {};

TEST_F(WindowWithoutDisplay, SaysItCannotOpenAWindowAndEndsWithStatusOne) {
  fs::create_directories(dir_ / "season");
  gvn_test::CopyShippedFiles(dir_ / "season");
  int unused = 6000;
  while (fs::exists("/tmp/.X" + std::to_string(unused) + "-lock") ||
         fs::exists("/tmp/.X11-unix/X" + std::to_string(unused))) {
    ++unused;
  }
  const fs::path out = dir_ / "gvn_135.log";
  Child program({std::string(GVN_BIN_DIR) + "/gvn_135"},
                {"DISPLAY=:" + std::to_string(unused), "WAYLAND_DISPLAY=", "SDL_VIDEODRIVER=", "SDL_AUDIODRIVER=dummy"},
                out.string(), (dir_ / "season").string());
  ASSERT_TRUE(WaitFor([&] { return !program.Running(); }, 20s)) << "gvn_135 runs on without a display";
  EXPECT_EQ(program.exit_status(), 1);
  EXPECT_NE(gvn_test::ReadFile(out).find("cannot open a window: no display"), std::string::npos)
      << gvn_test::ReadFile(out);
}

}  // namespace
