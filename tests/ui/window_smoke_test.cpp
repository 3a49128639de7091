// The toolkit demo in a real window: gvn-demo on the sdl backend under a virtual X server, driven
// by xdotool, checked on screenshots and on what it prints. Skipped only where Xvfb cannot start.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/support/files.h"
#include "tests/support/season_directory.h"
#include "tests/support/x_server.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using gvn_test::Child;
using gvn_test::ReadFile;
using gvn_test::RgbImage;
using gvn_test::WaitFor;

using gvn_test::IsBlack;
using gvn_test::IsGrey;
using gvn_test::IsBlue;

class WindowSmokeTest : public gvn_test::SeasonDirectory {
 protected:
  void SetUp() override {
    if (const std::string why = x_.Start(dir_, "1280x1024x24", 100); !why.empty()) GTEST_SKIP() << why;
  }

  gvn_test::XServer x_;
};

TEST_F(WindowSmokeTest, ClickOnWeekSevenInARealWindowPrints07) {
  const std::string demo = std::string(GVN_BIN_DIR) + "/gvn-demo";
  ASSERT_TRUE(fs::exists(demo)) << demo;
  Child program({demo}, {"DISPLAY=" + x_.display(), "SDL_AUDIODRIVER=dummy"}, (dir_ / "demo.out").string(),
                dir_.string());
  const std::string out_path = (dir_ / "demo.out").string();

  const std::string window = x_.FindWindow("--onlyvisible --pid " + std::to_string(program.pid()), program, 15s);
  ASSERT_FALSE(window.empty()) << "no window appeared; program output:\n" << ReadFile(out_path);

  // Where the 640x480 screen lies in the window: scaled, aspect kept, centred.
  const gvn_test::ScreenPlace place = x_.Place(window);
  ASSERT_GT(place.width, 0);
  ASSERT_GT(place.height, 0);
  EXPECT_EQ(place.scale(), 2.0) << "the window opens at twice the screen size";
  auto pixel = [&](const RgbImage& shot, int x, int y) { return place.Pixel(shot, x, y); };

  // The week selector, once the first frame is up: Week 7's button, EXIT, the gap beside them.
  RgbImage shot;
  ASSERT_TRUE(WaitFor([&] { return x_.Screenshot("selector", shot) && IsGrey(pixel(shot, 252, 210)); }, 15s))
      << "the week selector did not appear";
  EXPECT_TRUE(IsGrey(pixel(shot, 388, 218)));
  EXPECT_TRUE(IsGrey(pixel(shot, 60, 410)));
  EXPECT_TRUE(IsBlack(pixel(shot, 240, 210)));
  EXPECT_TRUE(IsBlack(pixel(shot, 60, 300)));

  x_.MoveTo(place, 320, 210);
  x_.X("xdotool click 1");
  ASSERT_TRUE(WaitFor([&] { return ReadFile(out_path).find("SelectWeek: 07\n") != std::string::npos; }, 15s))
      << "output:\n" << ReadFile(out_path);

  // The message box with its blue title bar; any key closes it, then the input box takes a line.
  EXPECT_TRUE(WaitFor([&] { return x_.Screenshot("message", shot) && IsBlue(pixel(shot, 440, 210)); }, 15s));
  x_.X("xdotool windowfocus " + window);
  x_.X("xdotool key Return");
  ASSERT_TRUE(WaitFor([&] { return ReadFile(out_path).find("MessageBox: closed\n") != std::string::npos; }, 15s))
      << "output:\n" << ReadFile(out_path);
  x_.X("xdotool type --delay 50 abc");
  x_.X("xdotool key Return");
  ASSERT_TRUE(WaitFor([&] { return !program.Running(); }, 15s)) << "output:\n" << ReadFile(out_path);
  EXPECT_EQ(program.exit_status(), 0);
  EXPECT_NE(ReadFile(out_path).find("InputBox: abc\n"), std::string::npos) << ReadFile(out_path);
}

}  // namespace
