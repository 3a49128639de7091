// What a waiting gvn_135 costs the machine it runs on, in a real window under a virtual X
// server: the share of a core it uses while nobody touches it, its resident memory and threads,
// and how soon a click on a menu title shows the menu it opens. The clicks are real pointer
// events (XTest) and the answer is read off the X screen, so the whole path is measured: the
// X server, SDL's event wait, the program, the present. The figures are printed and kept as test
// properties. Skipped, with the reason, where Xvfb cannot start.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/files.h"
#include "tests/support/season_directory.h"
#include "tests/support/x_server.h"

// Last: Xlib defines macros (Status, None, True) that would clash with names above.
#ifdef GVN_TEST_HAVE_XTEST
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#endif

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using gvn_test::Child;
using gvn_test::ReadFile;
using gvn_test::RgbImage;
using gvn_test::WaitFor;

// Sanitizers shadow every byte and slow every call; their builds show the sanitizer's footprint,
// not the program's, so there only the thread count and that every click is answered are held.
#ifdef GVN_TEST_SANITIZED
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif

constexpr double kIdleCorePercentLimit = 0.3;
constexpr double kResidentMbLimit = 30;
constexpr int kThreadLimit = 4;
constexpr double kFrameMs = 1000.0 / 60;

// Grey, allowing for a display with fewer bits for red and blue than for green.
bool IsGreyish(const RgbImage::Pixel& p) {
  return p.r > 150 && std::abs(p.r - p.g) <= 8 && std::abs(p.g - p.b) <= 8;
}

// CPU time the process has used in all its threads, in nanoseconds (the scheduler's own
// accounting, finer than the clock ticks of /proc/PID/stat).
uint64_t CpuNanoseconds(int pid) {
  uint64_t total = 0;
  std::error_code error;
  for (const fs::directory_entry& task : fs::directory_iterator("/proc/" + std::to_string(pid) + "/task", error)) {
    std::ifstream in(task.path() / "schedstat");
    uint64_t on_cpu = 0;
    if (in >> on_cpu) total += on_cpu;
  }
  return total;
}

// A "Name:  value" line of /proc/PID/status, as a number (kB for the memory lines).
long StatusValue(int pid, const std::string& name) {
  std::istringstream status(ReadFile("/proc/" + std::to_string(pid) + "/status"));
  for (std::string line; std::getline(status, line);) {
    if (line.rfind(name + ":", 0) == 0) return std::atol(line.c_str() + name.size() + 1);
  }
  return -1;
}

class WindowFootprintTest : public gvn_test::SeasonDirectory {
 protected:
  // Starts an X server of the given depth, then gvn_135 on the shipped files, and waits for its
  // menu bar.
  void StartProgram(int depth = 24) {
    const std::string screen = "1400x1050x" + std::to_string(depth);
    if (const std::string why = x_.Start(dir_, screen, 300); !why.empty()) GTEST_SKIP() << why;
    window_ = x_.StartInSeason(std::string(GVN_BIN_DIR) + "/gvn_135", dir_, program_, out_path_);
    ASSERT_FALSE(window_.empty()) << "no window appeared; program output:\n" << ReadFile(out_path_);
    // The window is found as soon as it is mapped; its size may still be on its way.
    ASSERT_TRUE(WaitFor([&] { return x_.Place(window_).scale() == 2.0; }, 10s))
        << "the window does not open at twice the screen size";
    place_ = x_.Place(window_);
    RgbImage shot;
    ASSERT_TRUE(WaitFor([&] { return x_.Screenshot("menu_bar", shot) && IsGreyish(place_.Pixel(shot, 300, 8)); }, 15s))
        << "the menu bar did not appear";
  }

  void Report(const std::string& key, double value) {
    RecordProperty(key, std::to_string(value));
    std::printf("%s: %.3f\n", key.c_str(), value);
  }

  gvn_test::XServer x_;
  std::unique_ptr<Child> program_;
  std::string window_;
  std::string out_path_;
  gvn_test::ScreenPlace place_;
};

TEST_F(WindowFootprintTest, AWaitingProgramUsesAlmostNoCpuLittleMemoryAndFewThreads) {
  StartProgram();
  if (HasFatalFailure() || IsSkipped()) return;
  const int pid = program_->pid();
  // The pointer rests away from the menu titles: the menu waits for it to come to one.
  x_.MoveTo(place_, 320, 300);
  std::this_thread::sleep_for(1s);

  const auto start = std::chrono::steady_clock::now();
  const uint64_t cpu_before = CpuNanoseconds(pid);
  std::this_thread::sleep_for(5s);
  const uint64_t cpu_after = CpuNanoseconds(pid);
  const double wall_ns = std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count();
  ASSERT_TRUE(program_->Running()) << ReadFile(out_path_);

  const double core_percent = 100.0 * static_cast<double>(cpu_after - cpu_before) / wall_ns;
  const double resident_mb = static_cast<double>(StatusValue(pid, "VmRSS")) / 1024;
  const long threads = StatusValue(pid, "Threads");
  Report("idle_core_percent", core_percent);
  Report("resident_mb", resident_mb);
  Report("threads", static_cast<double>(threads));

  EXPECT_GT(threads, 0);
  EXPECT_LE(threads, kThreadLimit);
  if (!kSanitized) {
    EXPECT_LT(core_percent, kIdleCorePercentLimit);
    EXPECT_GT(resident_mb, 0);
    EXPECT_LT(resident_mb, kResidentMbLimit);
  }
}

// A 16-bit display gives the window a surface in another pixel format: the picture is converted
// on its way there, colours and menu bar as at 24 bits.
TEST_F(WindowFootprintTest, OnASixteenBitDisplayThePictureIsConverted) {
  StartProgram(16);
  if (HasFatalFailure() || IsSkipped()) return;
  RgbImage shot;
  auto sky_shows = [&] {
    if (!x_.Screenshot("sixteen_bits", shot)) return false;
    const RgbImage::Pixel sky = place_.Pixel(shot, 300, 17 + 150);
    return sky.b > sky.r + 40;
  };
  ASSERT_TRUE(WaitFor(sky_shows, 15s)) << "no picture; see " << (dir_ / "sixteen_bits.png").string();
  EXPECT_TRUE(gvn_test::IsBlack(place_.Pixel(shot, 20, 240))) << "left of the picture";
  EXPECT_TRUE(IsGreyish(place_.Pixel(shot, 0, 0))) << "the menu bar's first pixel";
  EXPECT_TRUE(IsGreyish(place_.Pixel(shot, 639, 15))) << "the menu bar's last pixel";
  EXPECT_TRUE(gvn_test::IsBlack(place_.Pixel(shot, 639, 479))) << "the screen's last pixel";
}

#ifdef GVN_TEST_HAVE_XTEST
// The screen pixel's colour as the X server shows it now, read straight off the root window
// (far quicker than a screenshot, so the moment the answer appears is seen).
class ScreenReader {
 public:
  explicit ScreenReader(const std::string& display) : x_(XOpenDisplay(display.c_str())) {}
  ~ScreenReader() {
    if (x_ != nullptr) XCloseDisplay(x_);
  }
  ScreenReader(const ScreenReader&) = delete;
  ScreenReader& operator=(const ScreenReader&) = delete;

  bool ok() const { return x_ != nullptr; }
  bool IsGrey(const gvn_test::ScreenPlace& place, int sx, int sy) const {
    const auto [rx, ry] = place.ToRoot(sx, sy);
    XImage* image = XGetImage(x_, DefaultRootWindow(x_), rx, ry, 1, 1, AllPlanes, ZPixmap);
    if (image == nullptr) return false;
    const unsigned long pixel = XGetPixel(image, 0, 0);
    XDestroyImage(image);
    const RgbImage::Pixel p{static_cast<uint8_t>(pixel >> 16), static_cast<uint8_t>(pixel >> 8),
                            static_cast<uint8_t>(pixel)};
    return gvn_test::IsGrey(p);
  }
  void MovePointer(const gvn_test::ScreenPlace& place, int sx, int sy) const {
    const auto [rx, ry] = place.ToRoot(sx, sy);
    XTestFakeMotionEvent(x_, -1, rx, ry, CurrentTime);
    XSync(x_, False);
  }
  void Click() const {
    XTestFakeButtonEvent(x_, 1, True, CurrentTime);
    XTestFakeButtonEvent(x_, 1, False, CurrentTime);
    XFlush(x_);
  }

 private:
  Display* x_;
};

// With a menu open, a click on another menu title closes it and opens that one. Each click comes
// after the program has waited idle for a while, so the time includes its wake-up.
TEST_F(WindowFootprintTest, AClickOnAMenuTitleIsAnsweredWithinAFrame) {
  StartProgram();
  if (HasFatalFailure() || IsSkipped()) return;
  ScreenReader screen(x_.display());
  ASSERT_TRUE(screen.ok()) << "cannot connect to " << x_.display();

  struct Title {
    int x, y;            // on the menu bar
    int probe_x, probe_y;  // inside its menu, outside the other's
  };
  constexpr Title kEnter{10, 5, 3, 40}, kView{75, 5, 150, 75};
  screen.MovePointer(place_, kView.x, kView.y);  // resting on VIEW opens it
  ASSERT_TRUE(WaitFor([&] { return screen.IsGrey(place_, kView.probe_x, kView.probe_y); }, 10s))
      << "the VIEW menu did not open";

  std::vector<double> answers_ms;
  for (int i = 0; i < 20; ++i) {
    const Title& target = i % 2 == 0 ? kEnter : kView;
    screen.MovePointer(place_, target.x, target.y);
    std::this_thread::sleep_for(200ms);
    ASSERT_FALSE(screen.IsGrey(place_, target.probe_x, target.probe_y)) << "click " << i << ": open before the click";
    const auto clicked = std::chrono::steady_clock::now();
    screen.Click();
    const auto limit = clicked + 5s;
    while (!screen.IsGrey(place_, target.probe_x, target.probe_y) && std::chrono::steady_clock::now() < limit) {
      std::this_thread::sleep_for(200us);
    }
    const auto answered = std::chrono::steady_clock::now();
    ASSERT_LT(answered, limit) << "click " << i << " was not answered";
    answers_ms.push_back(std::chrono::duration<double, std::milli>(answered - clicked).count());
  }
  std::sort(answers_ms.begin(), answers_ms.end());
  const double median = answers_ms[answers_ms.size() / 2];
  Report("click_answer_median_ms", median);
  Report("click_answer_worst_ms", answers_ms.back());
  if (!kSanitized) {
    EXPECT_LT(median, kFrameMs);
  }
  EXPECT_TRUE(program_->Running()) << ReadFile(out_path_);
}
#else
TEST_F(WindowFootprintTest, AClickOnAMenuTitleIsAnsweredWithinAFrame) {
  GTEST_SKIP() << "the tests were built without XTest (libxtst-dev), so no pointer click can be sent";
}
#endif

}  // namespace
