// Closing gvn_135's real window in the middle of a screen: the sdl backend under a virtual X
// server, one game entered on the schedule screen with the mouse, then the window closed, once
// with the close message a window manager sends for its close button and once with SIGTERM
// (which SDL turns into its quit event). The program must end by itself with status 0 and the
// game must be in schedule.dbf. Skipped, with the reason, only where Xvfb cannot start.
//
// Full screen (Alt+Enter) has its own test, under a window manager: window_full_screen_test.cpp.
#include <gtest/gtest.h>
#include <signal.h>

#include <filesystem>
#include <ostream>
#include <string>

#include "season/codes.h"
#include "season/tables.h"
#include "storage/dbf_table.h"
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

enum class CloseBy { CloseButton, Sigterm };
const char* Name(CloseBy by) { return by == CloseBy::CloseButton ? "CloseButton" : "Sigterm"; }
void PrintTo(CloseBy by, std::ostream* out) { *out << Name(by); }

class WindowQuitTest : public gvn_test::SeasonDirectory, public ::testing::WithParamInterface<CloseBy> {
 protected:
  void SetUp() override {
    if (const std::string why = x_.Start(dir_, "1400x1050x24", 900); !why.empty()) GTEST_SKIP() << why;
  }

  gvn_test::XServer x_;
};

TEST_P(WindowQuitTest, ClosingTheScheduleScreenEndsWithStatusZeroAndKeepsTheGame) {
  const std::string program_path = std::string(GVN_BIN_DIR) + "/gvn_135";
  ASSERT_TRUE(fs::exists(program_path)) << program_path;
  const fs::path season_dir = dir_ / "season";
  fs::create_directories(season_dir);
  gvn_test::CopyShippedFiles(season_dir);
  const std::string out_path = (dir_ / "program.out").string();
  Child program({program_path}, {"DISPLAY=" + x_.display(), "SDL_AUDIODRIVER=dummy"}, out_path,
                season_dir.string());
  const std::string window = x_.FindWindow("--onlyvisible --pid " + std::to_string(program.pid()), program, 15s);
  ASSERT_FALSE(window.empty()) << "no window appeared; program output:\n" << ReadFile(out_path);

  const gvn_test::ScreenPlace place = x_.Place(window);
  ASSERT_EQ(place.scale(), 2.0) << "the window opens at twice the screen size";
  auto move = [&](int x, int y) { x_.MoveTo(place, x, y); };
  auto click = [&](int x, int y) {
    move(x, y);
    x_.X("xdotool click 1");
  };
  RgbImage shot;
  auto shows = [&](const char* name, int x, int y, bool (*is)(const RgbImage::Pixel&)) {
    return WaitFor([&] { return x_.Screenshot(name, shot) && is(place.Pixel(shot, x, y)); }, 15s);
  };

  ASSERT_TRUE(shows("menu_bar", 300, 8, IsGrey)) << "the menu bar did not appear";
  move(10, 5);
  ASSERT_TRUE(shows("enter_menu", 70, 40, IsGrey)) << "the ENTER menu did not open";
  click(30, 40);  // SCHEDULE
  ASSERT_TRUE(shows("week_selector", 388, 138, IsGrey)) << "the week selector did not appear";
  click(300, 91);  // Week 1
  ASSERT_TRUE(shows("schedule", 240, 98, IsGrey)) << "the schedule screen did not appear";

  // Team 1 (AFC row 1) at home to team 18 (NFC row 3). Once both buttons are gone the screen
  // waits for its next click, and the game was stored before that wait began.
  click(200, 93);
  ASSERT_TRUE(shows("home_chosen", 240, 98, IsBlack)) << "the home team's button stayed";
  click(520, 133);
  ASSERT_TRUE(shows("game_entered", 560, 138, IsBlack)) << "the visitor's button stayed";
  ASSERT_TRUE(program.Running());

  if (GetParam() == CloseBy::CloseButton) {
    const std::string why = x_.RequestClose(window);
    ASSERT_TRUE(why.empty()) << why;
  } else {
    ASSERT_EQ(kill(program.pid(), SIGTERM), 0);
  }
  ASSERT_TRUE(WaitFor([&] { return !program.Running(); }, 10s))
      << "gvn_135 did not end after the close; output:\n" << ReadFile(out_path);
  EXPECT_EQ(program.exit_status(), 0) << "output:\n" << ReadFile(out_path);

  // Exactly the one game, with the values a new game starts with.
  storage::DbfTable table = storage::Open((season_dir / season::kScheduleFile).string());
  ASSERT_EQ(table.RecordCount(), 1);
  table.GoToRecord(1);
  EXPECT_FALSE(table.IsDeleted());
  for (const season::FieldSpec& field : season::kScheduleFields) {
    const std::string name = field.name;
    std::string expected = "00";
    if (name == "Week") expected = "01";
    else if (name == "Home" || name == "Favorite") expected = "01";
    else if (name == "Visitor") expected = "18";
    else if (name == "Spread" || name == "Ov_Un") expected = "00.0";
    EXPECT_EQ(table.GetFieldByName(name), expected) << name;
  }
  EXPECT_EQ(table.TakeError(), 0);
  // The header (32 bytes, 32 for each field, the terminator), one record and the end-of-file
  // mark: nothing half written after them.
  const uintmax_t whole = 32u + 32u * table.FieldCount() + 1u + table.RecordLength() + 1u;
  table.Close();
  EXPECT_EQ(fs::file_size(season_dir / season::kScheduleFile), whole);
}

INSTANTIATE_TEST_SUITE_P(CloseBy, WindowQuitTest, ::testing::Values(CloseBy::CloseButton, CloseBy::Sigterm),
                         [](const ::testing::TestParamInfo<CloseBy>& param) { return Name(param.param); });

}  // namespace
