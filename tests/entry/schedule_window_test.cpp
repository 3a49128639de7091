// One schedule entry in a real window: gvn_135 on the sdl backend under a virtual X server, driven
// by xdotool at the window's twice-size scale, checked on a screenshot and on schedule.dbf.
// Skipped only where Xvfb cannot start.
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

class ScheduleWindowTest : public gvn_test::SeasonDirectory {
 protected:
  void SetUp() override {
    if (const std::string why = x_.Start(dir_, "1280x1024x24", 100); !why.empty()) GTEST_SKIP() << why;
  }

  gvn_test::XServer x_;
};

TEST_F(ScheduleWindowTest, OneGameEnteredWithTheMouse) {
  const std::string program_path = std::string(GVN_BIN_DIR) + "/gvn_135";
  ASSERT_TRUE(fs::exists(program_path)) << program_path;
  const fs::path season = dir_ / "season";
  fs::create_directories(season);
  for (const char* shipped : gvn_test::kShippedFiles) {
    ASSERT_TRUE(fs::exists(fs::path(GVN_SHARE_DIR) / shipped)) << shipped;
  }
  gvn_test::CopyShippedFiles(season);
  Child program({program_path}, {"DISPLAY=" + x_.display(), "SDL_AUDIODRIVER=dummy"},
                (dir_ / "program.out").string(), season.string());
  const std::string out_path = (dir_ / "program.out").string();

  const std::string window = x_.FindWindow("--onlyvisible --pid " + std::to_string(program.pid()), program, 15s);
  ASSERT_FALSE(window.empty()) << "no window appeared; program output:\n" << ReadFile(out_path);

  const gvn_test::ScreenPlace place = x_.Place(window);
  ASSERT_GT(place.width, 0);
  ASSERT_GT(place.height, 0);
  EXPECT_EQ(place.scale(), 2.0) << "the window opens at twice the screen size";
  auto pixel = [&](const RgbImage& shot, int x, int y) { return place.Pixel(shot, x, y); };
  auto move = [&](int x, int y) { x_.MoveTo(place, x, y); };
  auto click = [&](int x, int y) {
    move(x, y);
    x_.X("xdotool click 1");
  };
  RgbImage shot;
  auto shows = [&](const char* name, int x, int y, bool (*is)(const RgbImage::Pixel&)) {
    return WaitFor([&] { return x_.Screenshot(name, shot) && is(pixel(shot, x, y)); }, 15s);
  };

  // The menu bar, then ENTER's menu opened by resting the cursor on its title.
  ASSERT_TRUE(shows("menu_bar", 300, 8, IsGrey)) << "the menu bar did not appear";
  move(20, 5);
  ASSERT_TRUE(shows("enter_menu", 70, 40, IsGrey)) << "the ENTER menu did not open";
  click(30, 41);  // SCHEDULE
  ASSERT_TRUE(shows("week_selector", 388, 138, IsGrey)) << "the week selector did not appear";
  click(300, 131);  // Week 3

  // The schedule screen: every team offered; Buffalo (AFC row 2) home, Dallas (NFC row 5) away.
  ASSERT_TRUE(shows("schedule", 240, 118, IsGrey)) << "the schedule screen did not appear";
  EXPECT_TRUE(IsGrey(pixel(shot, 560, 178)));
  click(200, 113);
  click(520, 173);
  ASSERT_TRUE(shows("schedule_entered", 240, 118, IsBlack)) << "the home team's button stayed";
  EXPECT_TRUE(IsBlack(pixel(shot, 560, 178)));
  EXPECT_TRUE(IsGrey(pixel(shot, 240, 98)));   // AFC row 1 still offered
  EXPECT_TRUE(IsGrey(pixel(shot, 560, 198)));  // NFC row 6 still offered

  click(260, 410);  // EXIT
  ASSERT_TRUE(shows("week_selector_again", 388, 138, IsGrey));
  click(120, 380);  // the selector's EXIT
  move(600, 5);
  ASSERT_TRUE(shows("exit_menu", 600, 30, IsGrey));
  click(570, 25);  // QUIT PROGRAM
  ASSERT_TRUE(WaitFor([&] { return !program.Running(); }, 15s)) << "output:\n" << ReadFile(out_path);
  EXPECT_EQ(program.exit_status(), 0);

  // One record: week 03, Buffalo (team 2) at home to Dallas (team 20).
  const std::string bytes = ReadFile((season / "schedule.dbf").string());
  ASSERT_GE(bytes.size(), 32u);
  EXPECT_EQ(static_cast<unsigned char>(bytes[4]), 1);
  const size_t header = static_cast<unsigned char>(bytes[8]) | static_cast<unsigned char>(bytes[9]) << 8;
  ASSERT_GE(bytes.size(), header + 9);
  EXPECT_EQ(bytes.substr(header, 9), " 03022002");
}

}  // namespace
