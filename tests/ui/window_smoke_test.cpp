// The toolkit demo in a real window: gvn-demo on the sdl backend under a virtual X server, driven
// by xdotool, checked on screenshots and on what it prints. Skipped only where Xvfb cannot start.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "png_reader.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using ui_test::RgbImage;

// A child process that is stopped (TERM, then KILL) when the test is done with it.
class Child {
 public:
  Child(const std::vector<std::string>& argv, const std::vector<std::string>& env,
        const std::string& out_path, const std::string& dir) {
    pid_ = fork();
    if (pid_ != 0) return;
    if (!dir.empty() && chdir(dir.c_str()) != 0) _exit(126);
    for (const std::string& e : env) putenv(const_cast<char*>(e.c_str()));
    const int out = open(out_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (out >= 0) {
      dup2(out, 1);
      dup2(out, 2);
    }
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    execvp(args[0], args.data());
    _exit(127);
  }
  ~Child() { Stop(); }
  Child(const Child&) = delete;
  Child& operator=(const Child&) = delete;

  bool Running() {
    if (pid_ <= 0) return false;
    int status = 0;
    if (waitpid(pid_, &status, WNOHANG) == pid_) {
      exit_status_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
      pid_ = -1;
      return false;
    }
    return true;
  }
  int pid() const { return pid_; }
  int exit_status() const { return exit_status_; }

  void Stop() {
    if (!Running()) return;
    kill(pid_, SIGTERM);
    for (int i = 0; i < 50 && Running(); ++i) std::this_thread::sleep_for(20ms);
    if (Running()) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
      pid_ = -1;
    }
  }

 private:
  pid_t pid_ = -1;
  int exit_status_ = -1;
};

std::string Output(const std::string& command) {
  std::string out;
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return out;
  std::array<char, 1024> chunk{};
  std::size_t got = 0;
  while ((got = std::fread(chunk.data(), 1, chunk.size(), pipe)) > 0) out.append(chunk.data(), got);
  pclose(pipe);
  return out;
}

bool WaitFor(const std::function<bool()>& condition, std::chrono::milliseconds limit) {
  const auto end = std::chrono::steady_clock::now() + limit;
  while (std::chrono::steady_clock::now() < end) {
    if (condition()) return true;
    std::this_thread::sleep_for(50ms);
  }
  return condition();
}

std::string ReadText(const std::string& path) {
  std::ifstream in(path);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

bool IsGrey(const RgbImage::Pixel& p) { return p.r == p.g && p.g == p.b && p.r > 150; }
bool IsBlack(const RgbImage::Pixel& p) { return p.r == 0 && p.g == 0 && p.b == 0; }
bool IsBlue(const RgbImage::Pixel& p) { return p.b > 100 && p.r == 0 && p.g == 0; }

class WindowSmokeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Absolute, since the program runs inside this folder and writes its output by this path.
    work_ = fs::absolute(fs::path(std::getenv("GVN_TEST_WORK") ? std::getenv("GVN_TEST_WORK") : ".") / "window");
    fs::remove_all(work_);
    fs::create_directories(work_);
    if (Output("command -v Xvfb").empty()) GTEST_SKIP() << "Xvfb is not installed; the real-window test cannot run";
    // A display number that no server holds, chosen from the process id so parallel runs differ.
    for (int attempt = 0; attempt < 5 && !server_; ++attempt) {
      const int number = 100 + (getpid() * 7 + attempt * 13) % 400;
      if (fs::exists("/tmp/.X" + std::to_string(number) + "-lock")) continue;
      display_ = ":" + std::to_string(number);
      auto server = std::make_unique<Child>(
          std::vector<std::string>{"Xvfb", display_, "-screen", "0", "1280x1024x24", "-nolisten", "tcp"},
          std::vector<std::string>{}, (work_ / "xvfb.log").string(), "");
      const std::string probe = "DISPLAY=" + display_ + " timeout 5 xdpyinfo >/dev/null 2>&1 && echo up";
      if (WaitFor([&] { return !server->Running() || Output(probe) == "up\n"; }, 10s) && server->Running())
        server_ = std::move(server);
    }
    if (!server_) GTEST_SKIP() << "Xvfb cannot start here (see " << (work_ / "xvfb.log").string() << ")";
  }

  // Runs an X client against the virtual display, bounded in time.
  std::string X(const std::string& command) {
    return Output("DISPLAY=" + display_ + " timeout 15 " + command + " 2>>" + (work_ / "x.log").string());
  }

  bool Screenshot(const std::string& name, RgbImage& image) {
    const std::string png = (work_ / (name + ".png")).string();
    X("import -window root " + png);
    return ui_test::ReadPng(png, image);
  }

  fs::path work_;
  std::string display_;
  std::unique_ptr<Child> server_;
};

TEST_F(WindowSmokeTest, ClickOnWeekSevenInARealWindowPrints07) {
  const std::string demo = std::string(GVN_BIN_DIR) + "/gvn-demo";
  ASSERT_TRUE(fs::exists(demo)) << demo;
  Child program({demo}, {"DISPLAY=" + display_, "SDL_AUDIODRIVER=dummy"}, (work_ / "demo.out").string(),
                work_.string());
  const std::string out_path = (work_ / "demo.out").string();

  std::string window;
  ASSERT_TRUE(WaitFor([&] {
    window = X("xdotool search --onlyvisible --pid " + std::to_string(program.pid()));
    return !window.empty() || !program.Running();
  }, 15s) && !window.empty()) << "no window appeared; program output:\n" << ReadText(out_path);
  window = window.substr(0, window.find('\n'));

  // Where the 640x480 screen lies in the window: scaled, aspect kept, centred.
  int wx = 0, wy = 0, ww = 0, wh = 0;
  std::istringstream geometry(X("xdotool getwindowgeometry --shell " + window));
  for (std::string line; std::getline(geometry, line);) {
    const auto eq = line.find('=');
    if (eq == std::string::npos) continue;
    const std::string key = line.substr(0, eq);
    const int value = std::atoi(line.c_str() + eq + 1);
    if (key == "X") wx = value;
    if (key == "Y") wy = value;
    if (key == "WIDTH") ww = value;
    if (key == "HEIGHT") wh = value;
  }
  ASSERT_GT(ww, 0);
  ASSERT_GT(wh, 0);
  const double scale = std::min(ww / 640.0, wh / 480.0);
  EXPECT_EQ(scale, 2.0) << "the window opens at twice the screen size";
  auto to_root = [&](int x, int y) {
    const double left = wx + (ww - 640 * scale) / 2, top = wy + (wh - 480 * scale) / 2;
    return std::pair<int, int>{static_cast<int>(left + (x + 0.5) * scale),
                               static_cast<int>(top + (y + 0.5) * scale)};
  };
  auto pixel = [&](const RgbImage& shot, int x, int y) {
    const auto [rx, ry] = to_root(x, y);
    return shot.at(rx, ry);
  };

  // The week selector, once the first frame is up: Week 7's button, EXIT, the gap beside them.
  RgbImage shot;
  ASSERT_TRUE(WaitFor([&] { return Screenshot("selector", shot) && IsGrey(pixel(shot, 252, 210)); }, 15s))
      << "the week selector did not appear";
  EXPECT_TRUE(IsGrey(pixel(shot, 388, 218)));
  EXPECT_TRUE(IsGrey(pixel(shot, 60, 410)));
  EXPECT_TRUE(IsBlack(pixel(shot, 240, 210)));
  EXPECT_TRUE(IsBlack(pixel(shot, 60, 300)));

  const auto [cx, cy] = to_root(320, 210);
  X("xdotool mousemove --sync " + std::to_string(cx) + " " + std::to_string(cy));
  X("xdotool click 1");
  ASSERT_TRUE(WaitFor([&] { return ReadText(out_path).find("SelectWeek: 07\n") != std::string::npos; }, 15s))
      << "output:\n" << ReadText(out_path);

  // The message box with its blue title bar; any key closes it, then the input box takes a line.
  EXPECT_TRUE(WaitFor([&] { return Screenshot("message", shot) && IsBlue(pixel(shot, 440, 210)); }, 15s));
  X("xdotool windowfocus " + window);
  X("xdotool key Return");
  ASSERT_TRUE(WaitFor([&] { return ReadText(out_path).find("MessageBox: closed\n") != std::string::npos; }, 15s))
      << "output:\n" << ReadText(out_path);
  X("xdotool type --delay 50 abc");
  X("xdotool key Return");
  ASSERT_TRUE(WaitFor([&] { return !program.Running(); }, 15s)) << "output:\n" << ReadText(out_path);
  EXPECT_EQ(program.exit_status(), 0);
  EXPECT_NE(ReadText(out_path).find("InputBox: abc\n"), std::string::npos) << ReadText(out_path);
}

}  // namespace
