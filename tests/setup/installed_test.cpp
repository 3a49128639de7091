// What setup installs from <build>/dist is a working system: setup itself in a real window (with
// the emblem as its icon), the
// installed gvn_135.exe started in its directory in a real window (opening picture, menu, quit),
// gvn-drive reaching the installed program's menu, and the installed bonus finding a known
// meeting in its folder. The real-window tests skip, with the reason, where Xvfb cannot start.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "platform/emblem.h"
#include "tests/setup/setup_fixture.h"
#include "tests/support/csv_reader.h"
#include "tests/support/files.h"
#include "tests/support/png_reader.h"
#include "tests/support/run_command.h"
#include "tests/support/x_server.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using gvn_test::Child;
using gvn_test::RgbImage;
using gvn_test::ScreenPlace;
using gvn_test::WaitFor;
using Pixel = RgbImage::Pixel;

constexpr const char* kDefaults = "key enter\nkey enter\nkey enter\nkey enter\n";
constexpr const char* kScoresFile = GVN_SHARED_DATA_DIR "/spreadspoke_scores.csv";

// setup keeps the graphics mode's own colours: light cyan (11) and yellow (14) at full strength.
bool IsLightCyan(const Pixel& p) { return p.r < 150 && p.g > 200 && p.b > 200; }
bool IsYellow(const Pixel& p) { return p.r > 200 && p.g > 200 && p.b < 150; }

// Screen pixels of rows top-bottom that pass `is`.
int Count(const RgbImage& shot, const ScreenPlace& place, int top, int bottom, bool (*is)(const Pixel&)) {
  int count = 0;
  for (int y = top; y <= bottom; ++y)
    for (int x = 0; x < 640; ++x) count += is(place.Pixel(shot, x, y));
  return count;
}

class InstalledTest : public setup_test::SetupTest {
 protected:
  // A real window: an Xvfb server of the test's own.
  bool StartX() {
    const std::string why = x_.Start(dir_, "1400x1050x24", 600);
    if (!why.empty()) skip_reason_ = why;
    return why.empty();
  }
  // Waits until a screenshot of the window passes `check`.
  bool ShowsWithin(const std::string& name, const std::string& window, const std::function<bool(const RgbImage&, const ScreenPlace&)>& check) {
    RgbImage shot;
    return WaitFor([&] { return x_.Screenshot(name, shot) && check(shot, x_.Place(window)); }, 15s);
  }

  gvn_test::XServer x_;
  std::string skip_reason_;
};

TEST_F(InstalledTest, SetupInAWindowInstallsTheSystemWithItsDefaultAnswers) {
  if (!StartX()) GTEST_SKIP() << skip_reason_;
  Child program({(setup_test::kDistribution / "setup").string()}, {"DISPLAY=" + x_.display(), "SDL_AUDIODRIVER=dummy"},
                (dir_ / "setup.log").string(), setup_test::kDistribution.string());
  const std::string window = x_.FindWindow("--name 'Gridvane setup'", program, 20s);
  ASSERT_FALSE(window.empty()) << gvn_test::ReadFile(dir_ / "setup.log");

  // The description in light cyan, the prompt in yellow on the line after its eleven lines.
  ASSERT_TRUE(ShowsWithin("description", window, [](const RgbImage& shot, const ScreenPlace& place) {
    return Count(shot, place, 0, 15, IsLightCyan) > 50 && Count(shot, place, 176, 191, IsYellow) > 50 &&
           Count(shot, place, 0, 175, IsYellow) == 0;
  })) << "see " << (dir_ / "description.png").string();
  // The window's icon is the emblem: 32 by 32, each pixel as 0xAARRGGBB.
  std::istringstream icon(x_.X("xprop -id " + window + " -f _NET_WM_ICON 32c ' = $0+' _NET_WM_ICON"));
  std::string word;
  std::vector<unsigned long> values;
  while (icon >> word) {
    if (word.back() == ',') word.pop_back();
    if (!word.empty() && std::isdigit(static_cast<unsigned char>(word[0]))) values.push_back(std::stoul(word, nullptr, 0));
  }
  ASSERT_EQ(values.size(), 2u + 32 * 32) << "no 32x32 icon on the window";
  EXPECT_EQ(values[0], 32u);
  EXPECT_EQ(values[1], 32u);
  for (int y = 0; y < platform::kEmblemSize; ++y) {
    for (int x = 0; x < platform::kEmblemSize; ++x) {
      const int index = platform::EmblemPixel(x, y);
      const unsigned long argb = values[2 + static_cast<size_t>(y * 32 + x)];
      if (index == platform::kEmblemClear) {
        EXPECT_EQ(argb >> 24, 0u) << x << "," << y;
        continue;
      }
      const platform::EmblemColour c = platform::kEmblemPalette[static_cast<size_t>(index)];
      EXPECT_EQ(argb, 0xFF000000ul | c.red << 16 | c.green << 8 | c.blue) << x << "," << y;
    }
  }

  for (int key = 0; key < 3; ++key) x_.X("xdotool key --window " + window + " Return");
  ASSERT_TRUE(ShowsWithin("closing", window, [](const RgbImage& shot, const ScreenPlace& place) {
    return Count(shot, place, 0, 15, IsYellow) > 50 && Count(shot, place, 220, 260, IsLightCyan) > 100;
  })) << "see " << (dir_ / "closing.png").string();
  x_.X("xdotool key --window " + window + " Return");
  ASSERT_TRUE(WaitFor([&] { return !program.Running(); }, 10s));
  EXPECT_EQ(program.exit_status(), 0);
  EXPECT_TRUE(fs::exists(c_ / "GVN" / "gvn_135.exe"));
  EXPECT_TRUE(fs::exists(c_ / "GVN" / "bonus" / "bonus.exe"));
  EXPECT_TRUE(fs::exists(c_ / "GVN" / "prove_it" / "prove_it.doc"));
}

TEST_F(InstalledTest, TheInstalledMainProgramStartsInItsDirectoryInAWindowAndQuits) {
  ASSERT_EQ(Drive(kDefaults), 0) << output_;
  if (!StartX()) GTEST_SKIP() << skip_reason_;
  const fs::path base = c_ / "GVN";
  Child program({(base / "gvn_135.exe").string()}, {"DISPLAY=" + x_.display(), "SDL_AUDIODRIVER=dummy"},
                (dir_ / "gvn_135.log").string(), base.string());
  const std::string window = x_.FindWindow("--name '^Gridvane$'", program, 20s);
  ASSERT_FALSE(window.empty()) << gvn_test::ReadFile(dir_ / "gvn_135.log");

  // The menu bar over the opening picture, whose sky is blue.
  ASSERT_TRUE(ShowsWithin("opening", window, [](const RgbImage& shot, const ScreenPlace& place) {
    const Pixel sky = place.Pixel(shot, 300, 17 + 150);
    return gvn_test::IsGrey(place.Pixel(shot, 300, 8)) && gvn_test::IsBlack(place.Pixel(shot, 590, 8)) &&
           sky.b > sky.r + 40;
  })) << "see " << (dir_ / "opening.png").string();
  // EXIT's menu, then QUIT PROGRAM.
  x_.MoveTo(x_.Place(window), 610, 5);
  ASSERT_TRUE(ShowsWithin("exit_menu", window, [](const RgbImage& shot, const ScreenPlace& place) {
    return gvn_test::IsGrey(place.Pixel(shot, 553, 17 + 13));
  })) << "see " << (dir_ / "exit_menu.png").string();
  x_.MoveTo(x_.Place(window), 580, 25);
  x_.X("xdotool click 1");
  ASSERT_TRUE(WaitFor([&] { return !program.Running(); }, 10s));
  EXPECT_EQ(program.exit_status(), 0);
  EXPECT_TRUE(fs::exists(base / "comp_pks.dbf"));  // made at its first start, where it runs
}

// Started in a folder without the shipped files, the installed program shows its box in the
// window, names the first missing file on standard error and ends with status 1 after Enter.
TEST_F(InstalledTest, TheInstalledMainProgramInAnEmptyFolderNamesTheMissingFileAndEndsWithStatusOne) {
  ASSERT_EQ(Drive(kDefaults), 0) << output_;
  if (!StartX()) GTEST_SKIP() << skip_reason_;
  const fs::path empty = dir_ / "empty";
  fs::create_directories(empty);
  Child program({(c_ / "GVN" / "gvn_135.exe").string()}, {"DISPLAY=" + x_.display(), "SDL_AUDIODRIVER=dummy"},
                (dir_ / "gvn_135.log").string(), empty.string());
  const std::string window = x_.FindWindow("--name '^Gridvane$'", program, 20s);
  ASSERT_FALSE(window.empty()) << gvn_test::ReadFile(dir_ / "gvn_135.log");
  // The box's light grey body and blue title bar in the middle of the screen.
  ASSERT_TRUE(ShowsWithin("missing_file_box", window, [](const RgbImage& shot, const ScreenPlace& place) {
    const Pixel title = place.Pixel(shot, 300, 17 + 184 + 10), body = place.Pixel(shot, 420, 17 + 184 + 100);
    return title.b > 120 && title.r < 80 && gvn_test::IsGrey(body);
  })) << "see " << (dir_ / "missing_file_box.png").string();
  x_.X("xdotool key --window " + window + " Return");
  ASSERT_TRUE(WaitFor([&] { return !program.Running(); }, 10s));
  EXPECT_EQ(program.exit_status(), 1);
  const std::string log = gvn_test::ReadFile(dir_ / "gvn_135.log");
  EXPECT_NE(log.find("gvn_135: cannot start: teamstat.dbf is missing from " + empty.string()), std::string::npos)
      << log;
  EXPECT_TRUE(fs::is_empty(empty));
}

// The companion tools run where setup put them: a real week imported into the installed season,
// and its page made from it.
TEST_F(InstalledTest, TheInstalledToolsWorkOnTheInstalledSeason) {
  ASSERT_EQ(Drive(kDefaults), 0) << output_;
  const fs::path base = c_ / "GVN";
  const std::string tools = (base / "tools").string();
  if (fs::exists(kScoresFile)) {
    const gvn_test::CommandResult imported = gvn_test::RunCommand(
        "'" + tools + "/gvn-import' --dir '" + base.string() + "' --season 1996 --week 1 --scores '" + kScoresFile + "' 2>&1");
    EXPECT_EQ(imported.status, 0) << imported.out;
  }
  const gvn_test::CommandResult report = gvn_test::RunCommand(
      "'" + tools + "/gvn-report' --dir '" + base.string() + "' --week 1 -o '" + (dir_ / "week01.html").string() + "' 2>&1");
  EXPECT_EQ(report.status, 0) << report.out;
  const std::string page = gvn_test::ReadFile(dir_ / "week01.html");
  EXPECT_NE(page.find("<html"), std::string::npos);
  // The season's year, from when the schedule was last written.
  EXPECT_TRUE(std::regex_search(page, std::regex("<p class=\"season\">[12][0-9]{3} season, week 01</p>"))) << page.substr(0, 2000);

  // The members' server opens a week of the installed season for picks.
  const gvn_test::CommandResult opened =
      gvn_test::RunCommand("'" + tools + "/gvn-serve' --dir '" + base.string() + "' --open-week 01 2>&1");
  EXPECT_EQ(opened.status, 0) << opened.out;
  EXPECT_NE(opened.out.find("Week 01 is open"), std::string::npos) << opened.out;
}

TEST_F(InstalledTest, GvnDriveReachesTheMenuOfTheInstalledDirectory) {
  ASSERT_EQ(Drive(kDefaults), 0) << output_;
  const fs::path base = c_ / "GVN";
  setup_test::WriteFile(dir_ / "menu.txt", "move 70 5\nshot view\nclick 610 5\nclick 560 25\n");
  const int status = gvn_test::RunCommand(std::string(GVN_BIN_DIR) + "/gvn-drive --dir '" + base.string() +
                                          "' --shots '" + (dir_ / "shots").string() + "' gvn_135 '" +
                                          (dir_ / "menu.txt").string() + "' >/dev/null 2>'" +
                                          (dir_ / "drive.txt").string() + "'")
                           .status;
  EXPECT_EQ(status, 0) << gvn_test::ReadFile(dir_ / "drive.txt");
  RgbImage view;
  ASSERT_TRUE(gvn_test::ReadPng((dir_ / "shots" / "view.png").string(), view));
  EXPECT_TRUE(gvn_test::IsGrey(view.at(300, 8)));        // the menu bar
  EXPECT_TRUE(gvn_test::IsGrey(view.at(150, 17 + 58)));  // VIEW's drop-down
}

TEST_F(InstalledTest, TheInstalledBonusFindsAKnownMeetingInItsFolder) {
  ASSERT_EQ(Drive(kDefaults), 0) << output_;
  if (!fs::exists(kScoresFile)) GTEST_SKIP() << kScoresFile << " is not there: the shipped table has no games";
  const fs::path folder = c_ / "GVN" / "bonus";
  // The Redskins (right column, row 15) at home against the Cowboys (right column, row 5): the
  // Super Bowl era's old rivals met there 32 times from 1966 to 1995.
  setup_test::WriteFile(dir_ / "rivals.txt", "click 480 354\nclick 480 154\nshot rivals\nclick 10 10\nrclick 320 420\n");
  const int status = gvn_test::RunCommand(std::string(GVN_BIN_DIR) + "/gvn-drive --dir '" + folder.string() +
                                          "' --shots '" + (dir_ / "shots").string() + "' bonus '" +
                                          (dir_ / "rivals.txt").string() + "' >/dev/null 2>'" +
                                          (dir_ / "drive.txt").string() + "'")
                           .status;
  EXPECT_EQ(status, 1) << gvn_test::ReadFile(dir_ / "drive.txt");  // the right button's status
  RgbImage rivals;
  ASSERT_TRUE(gvn_test::ReadPng((dir_ / "shots" / "rivals.png").string(), rivals));
  // Rows of the list with text in the YEAR column, 14 apart from y 20.
  int rows = 0;
  for (int row = 0; row < 33; ++row) {
    bool text = false;
    for (int y = 22 + 14 * row; y < 31 + 14 * row; ++y)
      for (int x = 0; x < 40; ++x) text = text || !gvn_test::IsBlack(rivals.at(x, y));
    rows += text;
  }
  EXPECT_EQ(rows, 32);
}

}  // namespace
