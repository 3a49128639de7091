/*
 * Runs a program in a real window on a private virtual display and drives it through command-line
 * X clients. Starting the server picks the display name that later calls put in their DISPLAY
 * setting, so it has to succeed first; a window manager is optional and comes after it. A program
 * is then started, its window found by polling, and the window's geometry used to turn program
 * pixels into X screen points for the pointer and for screenshots. The long-lived processes are
 * Child objects, which stop their process when destroyed.
 */
#include "tests/support/x_server.h"

// Before Xlib, whose macros (None, Bool, ...) would break the test framework's headers.
#include "tests/support/season_directory.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#ifdef GVN_TEST_HAVE_XLIB
#include <X11/Xlib.h>
#endif

#include <cstdlib>
#include <sstream>
#include <thread>

#include "tests/support/files.h"
#include "tests/support/run_command.h"

namespace gvn_test {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

Child::Child(const std::vector<std::string>& argv, const std::vector<std::string>& env,
             const std::string& out_path, const std::string& dir) {
  pid_ = fork();
  // The parent returns here, also when fork failed: pid_ is then -1 and Running reports false.
  if (pid_ != 0) return;
  // The folder changes before the output file is opened, so a relative out_path is taken from dir.
  // Status 126 marks a folder that could not be entered.
  if (!dir.empty() && chdir(dir.c_str()) != 0) _exit(126);
  // putenv keeps the pointer instead of copying, which works because env outlives the exec below.
  for (const std::string& e : env) putenv(const_cast<char*>(e.c_str()));
  const int out = open(out_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (out >= 0) {
    dup2(out, 1);
    dup2(out, 2);
  }
  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  // execvp finds the end of the arguments by this null pointer.
  args.push_back(nullptr);
  execvp(args[0], args.data());
  // Reached only when exec failed. _exit skips the exit handlers and stdio buffers that fork
  // copied from the test process.
  _exit(127);
}

// Also collects a child that has ended: it keeps the exit status, or -1 after a signal, and clears
// pid_ so that a number the system may reuse is not waited for or signalled later.
bool Child::Running() {
  if (pid_ <= 0) return false;
  int status = 0;
  if (waitpid(pid_, &status, WNOHANG) == pid_) {
    exit_status_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    pid_ = -1;
    return false;
  }
  return true;
}

void Child::Stop() {
  if (!Running()) return;
  kill(pid_, SIGTERM);
  // Allows about a second, 50 waits of 20 ms, for an orderly end before the kill.
  for (int i = 0; i < 50 && Running(); ++i) std::this_thread::sleep_for(20ms);
  if (Running()) {
    kill(pid_, SIGKILL);
    // SIGKILL cannot be caught, so this blocking wait ends, and it leaves no zombie behind.
    waitpid(pid_, nullptr, 0);
    pid_ = -1;
  }
}

// The limit is looked at only between checks, so a slow condition can overrun it. A limit of zero
// still checks once.
bool WaitFor(const std::function<bool()>& condition, std::chrono::milliseconds limit) {
  const auto end = std::chrono::steady_clock::now() + limit;
  while (std::chrono::steady_clock::now() < end) {
    if (condition()) return true;
    std::this_thread::sleep_for(50ms);
  }
  return condition();
}

std::pair<int, int> ScreenPlace::ToRoot(int sx, int sy) const {
  const double s = scale();
  // The smaller scale leaves bars on one axis, split evenly. A 1280x1024 window at (100, 50) has
  // scale 2, left 100 and top 50 + (1024 - 960) / 2 = 82, so pixel (0, 0) maps to (101, 83).
  const double left = x + (width - 640 * s) / 2, top = y + (height - 480 * s) / 2;
  return {static_cast<int>(left + (sx + 0.5) * s), static_cast<int>(top + (sy + 0.5) * s)};
}

RgbImage::Pixel ScreenPlace::Pixel(const RgbImage& shot, int sx, int sy) const {
  const auto [rx, ry] = ToRoot(sx, sy);
  return shot.at(rx, ry);
}

std::string XServer::Start(const fs::path& work, const std::string& screen, int first_display) {
  work_ = work;
  if (RunCommand("command -v Xvfb").out.empty()) return "Xvfb is not installed; the real-window test cannot run";
  for (int attempt = 0; attempt < 5 && !server_; ++attempt) {
    // Stays within 400 numbers from first_display. With first_display 100 and process id 1000 the
    // first try is 100 + 7000 % 400 = 300, the next 313.
    const int number = first_display + (getpid() * 7 + attempt * 13) % 400;
    // A lock file means the number is taken; skipping it uses up one of the five attempts.
    if (fs::exists("/tmp/.X" + std::to_string(number) + "-lock")) continue;
    display_ = ":" + std::to_string(number);
    // -noreset: by default the server resets whenever its last client leaves, and a program
    // connecting in that moment (while the test's probes and searches come and go) is refused.
    auto server = std::make_unique<Child>(
        std::vector<std::string>{"Xvfb", display_, "-screen", "0", screen, "-nolisten", "tcp", "-noreset"},
        std::vector<std::string>{}, (work_ / "xvfb.log").string(), "");
    const std::string probe = "DISPLAY=" + display_ + " timeout 5 xdpyinfo >/dev/null 2>&1 && echo up";
    // The wait also ends when the server exits, so a second Running check tells the two outcomes
    // apart. A server not moved into server_ is stopped at the end of this pass.
    if (WaitFor([&] { return !server->Running() || RunCommand(probe).out == "up\n"; }, 10s) && server->Running())
      server_ = std::move(server);
  }
  if (!server_) return "Xvfb cannot start here (see " + (work_ / "xvfb.log").string() + ")";
  return "";
}

std::string XServer::StartWindowManager() {
  if (!server_) return "no X server to run a window manager on";
  if (RunCommand("command -v openbox").out.empty()) return "openbox is not installed; no window manager can run";
  window_manager_ = std::make_unique<Child>(std::vector<std::string>{"openbox"},
                                            std::vector<std::string>{"DISPLAY=" + display_},
                                            (work_ / "openbox.log").string(), "");
  // An EWMH window manager names its check window on the root once it manages the screen.
  const bool up = WaitFor([&] {
    // Stops waiting as soon as openbox exits, instead of using up the full 10 seconds.
    return !window_manager_->Running() ||
           X("xprop -root _NET_SUPPORTING_WM_CHECK").find("window id") != std::string::npos;
  }, 10s);
  if (!up || !window_manager_->Running()) {
    window_manager_.reset();
    return "openbox cannot start here (see " + (work_ / "openbox.log").string() + ")";
  }
  return "";
}

// Returns stdout alone, so an empty result can mean a failure, a timeout or simply no output.
std::string XServer::X(const std::string& command) const {
  return RunCommand("DISPLAY=" + display_ + " timeout 15 " + command + " 2>>" + (work_ / "x.log").string()).out;
}

std::string XServer::StartInSeason(const std::string& program_path, const std::filesystem::path& dir,
                                   std::unique_ptr<Child>& program, std::string& out_path) const {
  out_path = (dir / "program.out").string();
  if (!std::filesystem::exists(program_path)) {
    // The reason goes where the program's own output would have gone, so a caller has one file to
    // look at; program is left untouched.
    WriteFile(out_path, program_path + " was not built\n");
    return {};
  }
  const std::filesystem::path season_dir = dir / "season";
  std::filesystem::create_directories(season_dir);
  CopyShippedFiles(season_dir);
  // The dummy audio driver lets SDL run without a sound device.
  program = std::make_unique<Child>(std::vector<std::string>{program_path},
                                    std::vector<std::string>{"DISPLAY=" + display_, "SDL_AUDIODRIVER=dummy"},
                                    out_path, season_dir.string());
  return FindWindow("--onlyvisible --pid " + std::to_string(program->pid()), *program, std::chrono::seconds(15));
}

std::string XServer::FindWindow(const std::string& how, Child& program, std::chrono::milliseconds limit) const {
  std::string window;
  WaitFor([&] {
    window = X("xdotool search " + how);
    return !window.empty() || !program.Running();
  }, limit);
  // The search prints one id per line and may find several. Without a line break, find gives npos
  // and the whole text is kept, empty or not.
  return window.substr(0, window.find('\n'));
}

ScreenPlace XServer::Place(const std::string& window) const {
  ScreenPlace place;
  std::istringstream geometry(X("xwininfo -id " + window));
  for (std::string line; std::getline(geometry, line);) {
    const auto colon = line.find(':');
    if (colon == std::string::npos) continue;
    // Strips the indentation: "  Width: 640" gives the key "Width" and the value 640. Sizes and
    // positions not found stay 0.
    const std::string key = line.substr(line.find_first_not_of(' '), colon - line.find_first_not_of(' '));
    const int value = std::atoi(line.c_str() + colon + 1);
    if (key == "Absolute upper-left X") place.x = value;
    if (key == "Absolute upper-left Y") place.y = value;
    if (key == "Width") place.width = value;
    if (key == "Height") place.height = value;
  }
  return place;
}

void XServer::MoveTo(const ScreenPlace& place, int x, int y) const {
  const auto [rx, ry] = place.ToRoot(x, y);
  X("xdotool mousemove --sync " + std::to_string(rx) + " " + std::to_string(ry));
}

bool XServer::Screenshot(const std::string& name, RgbImage& image) const {
  const std::string png = (work_ / (name + ".png")).string();
  // Captures the root window, so points from ToRoot index the image directly.
  X("import -window root " + png);
  return ReadPng(png, image);
}

std::string XServer::RequestClose(const std::string& window) const {
#ifdef GVN_TEST_HAVE_XLIB
  // The id is read as decimal, as xdotool prints it; an empty string gives 0, which is refused
  // below.
  const unsigned long id = std::strtoul(window.c_str(), nullptr, 10);
  if (id == 0) return "no window to close";
  Display* x = XOpenDisplay(display_.c_str());
  if (x == nullptr) return "cannot connect to " + display_;
  XEvent close{};
  close.xclient.type = ClientMessage;
  close.xclient.window = id;
  close.xclient.message_type = XInternAtom(x, "WM_PROTOCOLS", False);
  close.xclient.format = 32;
  close.xclient.data.l[0] = static_cast<long>(XInternAtom(x, "WM_DELETE_WINDOW", False));
  close.xclient.data.l[1] = CurrentTime;
  // With an empty event mask the server delivers the event to the client that created the window.
  const Status sent = XSendEvent(x, id, False, NoEventMask, &close);
  // Waits until the server has processed the request. The program may still be closing afterwards,
  // so a caller has to wait for its end separately.
  XSync(x, False);
  XCloseDisplay(x);
  return sent != 0 ? "" : "the close message was not sent";
#else
  (void)window;
  return "the tests were built without Xlib (libx11-dev), so no close message can be sent";
#endif
}

}  // namespace gvn_test
