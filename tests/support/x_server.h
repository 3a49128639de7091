// Running a program in a real window under a virtual X server: child processes, the Xvfb server
// on a display of its own, X clients (xdotool, import) bounded in time, and where the program's
// 640x480 screen lies on the X screen.
#pragma once
#include <sys/types.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/png_reader.h"

namespace gvn_test {

// A child process that is stopped (TERM, then KILL) when the test is done with it.
class Child {
 public:
  // Runs argv in dir (the current one when empty) with env added, stdout and stderr to out_path.
  Child(const std::vector<std::string>& argv, const std::vector<std::string>& env,
        const std::string& out_path, const std::string& dir);
  ~Child() { Stop(); }
  Child(const Child&) = delete;
  Child& operator=(const Child&) = delete;

  bool Running();
  int pid() const { return pid_; }
  int exit_status() const { return exit_status_; }  // -1 until it ended by itself with a status
  void Stop();

 private:
  pid_t pid_ = -1;
  int exit_status_ = -1;
};

// Checks the condition every 50 ms until it holds or the time is up; the last check decides.
bool WaitFor(const std::function<bool()>& condition, std::chrono::milliseconds limit);

// Where the program's 640x480 screen lies on the X screen: inside the window, scaled with its
// aspect kept and centred.
struct ScreenPlace {
  int x = 0, y = 0, width = 0, height = 0;  // the window on the X screen
  double scale() const { return std::min(width / 640.0, height / 480.0); }
  // The X screen point at the centre of screen pixel (x, y).
  std::pair<int, int> ToRoot(int sx, int sy) const;
  // Screen pixel (x, y) in a screenshot of the whole X screen.
  RgbImage::Pixel Pixel(const RgbImage& shot, int sx, int sy) const;
};

// An Xvfb server for one test, stopped with it.
class XServer {
 public:
  // Starts Xvfb with the given screen ("1280x1024x24") on a display that no server holds,
  // chosen above first_display from the process id so that tests run side by side differ; logs
  // go to work. Empty when it runs; otherwise why the real-window test cannot run.
  std::string Start(const std::filesystem::path& work, const std::string& screen, int first_display);
  const std::string& display() const { return display_; }
  // Starts openbox, an EWMH window manager, on the display and waits until it has announced
  // itself on the root window; stopped before the server. Empty when it runs; otherwise why not.
  std::string StartWindowManager();

  // Runs an X client against the display, bounded to 15 s; what it prints on stderr goes to
  // work/x.log.
  std::string X(const std::string& command) const;
  // The first window `xdotool search <how>` finds, waited for while the program runs; empty
  // when none appeared within the limit.
  std::string FindWindow(const std::string& how, Child& program, std::chrono::milliseconds limit) const;
  // Starts a program (gvn_135) on the display in `dir`/season, a folder of the shipped files,
  // its output going to `out_path` (`dir`/program.out), and finds its visible window; empty when
  // none appeared within 15 s (the output file then says why, if the program said anything).
  std::string StartInSeason(const std::string& program_path, const std::filesystem::path& dir,
                            std::unique_ptr<Child>& program, std::string& out_path) const;
  // Where the screen lies in the window, from xwininfo's geometry of it (the inside of the
  // window on the X screen, below any frame a window manager put around it).
  ScreenPlace Place(const std::string& window) const;
  // Moves the pointer to screen pixel (x, y) and waits until it is there.
  void MoveTo(const ScreenPlace& place, int x, int y) const;
  // A PNG of the whole X screen, kept as work/<name>.png.
  bool Screenshot(const std::string& name, RgbImage& image) const;
  // Asks the window to close as a window manager's close button does: a WM_DELETE_WINDOW
  // message of the WM_PROTOCOLS kind sent to it. Empty when sent; otherwise why it was not.
  std::string RequestClose(const std::string& window) const;

 private:
  std::filesystem::path work_;
  std::string display_;
  std::unique_ptr<Child> server_;
  std::unique_ptr<Child> window_manager_;  // declared after the server: stopped first
};

}  // namespace gvn_test
