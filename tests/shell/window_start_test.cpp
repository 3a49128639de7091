// gvn_135 in a real window: the sdl backend under a virtual X server, driven by xdotool and
// checked on screenshots. Skipped, with the reason, only where Xvfb cannot start.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/support/season_directory.h"
#include "tests/support/x_server.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using gvn_test::Child;
using gvn_test::WaitFor;

struct Rgb {
  int r = 0, g = 0, b = 0;
};

// A binary PPM screenshot of the window, and the 640x480 screen inside it (scaled, letterboxed).
struct Shot {
  int width = 0, height = 0;
  std::vector<unsigned char> bytes;
  int scale = 1, left = 0, top = 0;

  bool Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::string magic;
    int max = 0;
    if (!(in >> magic >> width >> height >> max) || magic != "P6" || max != 255 || width < 640 ||
        height < 480 || width > 8192 || height > 8192) {
      return false;
    }
    in.get();
    bytes.resize(static_cast<size_t>(width) * static_cast<size_t>(height) * 3);
    if (!in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()))) return false;
    scale = std::max(1, std::min(width / 640, height / 480));
    left = (width - 640 * scale) / 2;
    top = (height - 480 * scale) / 2;
    return true;
  }
  // The centre of screen pixel (x, y).
  Rgb At(int x, int y) const {
    const int wx = left + x * scale + scale / 2;
    const int wy = top + y * scale + scale / 2;
    const size_t i = (static_cast<size_t>(wy) * static_cast<size_t>(width) + static_cast<size_t>(wx)) * 3;
    return {bytes[i], bytes[i + 1], bytes[i + 2]};
  }
};

bool IsLightGrey(Rgb p) { return p.r == p.g && p.g == p.b && p.r > 190 && p.r < 230; }
bool IsBlack(Rgb p) { return p.r == 0 && p.g == 0 && p.b == 0; }

class WindowStartTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* base = std::getenv("GVN_TEST_WORK");
    work_ = fs::path(base != nullptr ? base : ".") / "window";
    fs::remove_all(work_);
    fs::create_directories(work_ / "season");
    gvn_test::CopyShippedFiles(work_ / "season");
    if (const std::string why = x_.Start(work_, "1400x1050x24", 500); !why.empty()) GTEST_SKIP() << why;
  }

  std::string X(const std::string& command) { return x_.X(command); }

  bool Screenshot(const std::string& name, Shot& shot) {
    const std::string path = (work_ / (name + ".ppm")).string();
    X("import -window " + window_ + " -depth 8 " + path);
    X("import -window " + window_ + " " + (work_ / (name + ".png")).string());
    return shot.Read(path);
  }

  // Moves the pointer to screen pixel (x, y) of the program's 640x480 screen.
  void MoveTo(const Shot& shot, int x, int y) {
    X("xdotool mousemove --window " + window_ + " " + std::to_string(shot.left + x * shot.scale + 1) + " " +
      std::to_string(shot.top + y * shot.scale + 1));
  }

  fs::path work_;
  std::string window_;
  gvn_test::XServer x_;
};

TEST_F(WindowStartTest, OpensWithThePictureAndTheMenusAndQuitsWithStatusZero) {
  Child program({std::string(GVN_BIN_DIR) + "/gvn_135"},
                {"DISPLAY=" + x_.display(), "SDL_AUDIODRIVER=dummy"}, (work_ / "gvn_135.log").string(),
                (work_ / "season").string());
  window_ = x_.FindWindow("--name Gridvane", program, 20s);
  ASSERT_TRUE(program.Running()) << "gvn_135 ended at once; see " << (work_ / "gvn_135.log").string();
  ASSERT_FALSE(window_.empty());

  // The opening picture under the menu bar: grey bar, black separators, the picture's sky.
  Shot shot;
  auto opening = [&] {
    if (!Screenshot("opening", shot)) return false;
    const Rgb sky = shot.At(300, 17 + 150);
    return IsLightGrey(shot.At(300, 8)) && IsBlack(shot.At(590, 8)) && sky.b > sky.r + 40;
  };
  ASSERT_TRUE(WaitFor(opening, 15s)) << "see " << (work_ / "opening.png").string();
  int picture_pixels = 0;
  for (int y = 17 + 31; y <= 17 + 430; y += 9) {
    for (int x = 45; x <= 596; x += 9) picture_pixels += !IsBlack(shot.At(x, y));
  }
  EXPECT_GT(picture_pixels, 2000);
  EXPECT_TRUE(IsBlack(shot.At(20, 240)));  // left of the picture

  // Resting on VIEW opens its drop-down without a click.
  MoveTo(shot, 70, 5);
  ASSERT_TRUE(WaitFor(
      [&] {
        return Screenshot("view", shot) && IsLightGrey(shot.At(170, 17 + 10)) &&
               IsBlack(shot.At(170, 17 + 16)) && IsBlack(shot.At(300, 17 + 150));
      },
      10s))
      << "see " << (work_ / "view.png").string();

  // A click on EXIT while VIEW is open opens EXIT at once; then QUIT PROGRAM.
  MoveTo(shot, 610, 5);
  X("xdotool click 1");
  ASSERT_TRUE(WaitFor([&] { return Screenshot("exit", shot) && IsLightGrey(shot.At(552, 17 + 8)); }, 10s))
      << "see " << (work_ / "exit.png").string();
  MoveTo(shot, 580, 25);
  X("xdotool click 1");
  ASSERT_TRUE(WaitFor([&] { return !program.Running(); }, 10s));
  EXPECT_EQ(program.exit_status(), 0);
  EXPECT_TRUE(fs::exists(work_ / "season" / "schedule.dbf"));
}

}  // namespace
