// The headless machine's queue rules, script lines and snapshots.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>

#include "platform/gfx.h"
#include "platform/headless.h"
#include "platform/speaker.h"
#include "tests/support/png_reader.h"
#include "tests/support/season_directory.h"

using platform::HeadlessMachine;
using platform::HeadlessScope;
using platform::MouseReading;
using platform::ScriptExhausted;

namespace {

// The pixel at (x, y) of a 640x480 PNG file, as 0xRRGGBB.
uint32_t PngPixel(const std::string& path, int x, int y) {
  gvn_test::RgbImage image;
  // This throws because gtest's ASSERT macros need a function that returns void, and this one
  // returns a colour.
  if (!gvn_test::ReadPng(path, image)) throw std::runtime_error("unreadable " + path);
  EXPECT_EQ(image.width, 640);
  EXPECT_EQ(image.height, 480);
  const gvn_test::RgbImage::Pixel p = image.at(x, y);
  // Red goes in the top byte, so a pixel of 255, 0, 0 comes back as 0xFF0000.
  return static_cast<uint32_t>(p.r << 16 | p.g << 8 | p.b);
}

// Each case in a folder of its own, for the shots it takes.
using HeadlessQueue = gvn_test::SeasonDirectory;

TEST_F(HeadlessQueue, AClickIsAPressThenAReleaseEachItsOwnPoll) {
  HeadlessMachine m;
  // The move is one event and each click two, a press and a release. The last number of a reading
  // is a button mask: 1 for click, 2 for rclick, and 3, both bits, for bclick.
  m.QueueScript("move 10 20\nclick 100 200\nrclick 5 6\nbclick 7 8\n");
  EXPECT_EQ(m.PollMouse(), (MouseReading{10, 20, 0}));
  // Each press waits for one poll that reports the buttons up without taking an event.
  EXPECT_EQ(m.PollMouse(), (MouseReading{10, 20, 0}));
  EXPECT_EQ(m.PollMouse(), (MouseReading{100, 200, 1}));
  EXPECT_EQ(m.PollMouse(), (MouseReading{100, 200, 0}));
  EXPECT_EQ(m.PollMouse(), (MouseReading{100, 200, 0}));
  EXPECT_EQ(m.PollMouse(), (MouseReading{5, 6, 2}));
  EXPECT_EQ(m.PollMouse(), (MouseReading{5, 6, 0}));
  EXPECT_EQ(m.PollMouse(), (MouseReading{5, 6, 0}));
  EXPECT_EQ(m.PollMouse(), (MouseReading{7, 8, 3}));
  EXPECT_EQ(m.PollMouse(), (MouseReading{7, 8, 0}));
  // Nothing left: the state holds.
  EXPECT_EQ(m.PollMouse(), (MouseReading{7, 8, 0}));
}

// The pattern of every click wait: poll until the buttons are up, then until one is down.
MouseReading WaitForClick(HeadlessMachine& m) {
  // The first loop uses up the release of the click before, so that a button still held is not
  // taken for a new click. The second then runs until the next press and leaves that click's own
  // release in the queue.
  MouseReading r = m.PollMouse();
  while (r.buttons != 0) r = m.PollMouse();
  while (r.buttons == 0) r = m.PollMouse();
  return r;
}

TEST_F(HeadlessQueue, ClickWaitsSeeEveryScriptedClick) {
  HeadlessMachine m;
  m.QueueScript("move 50 5\nclick 1 2\nclick 3 4\n");
  EXPECT_EQ(m.PollMouse(), (MouseReading{50, 5, 0})) << "a hover wait takes the move";
  EXPECT_EQ(WaitForClick(m), (MouseReading{1, 2, 1}));
  EXPECT_EQ(WaitForClick(m), (MouseReading{3, 4, 1}));
  // The third wait takes the release of the click at 3, 4 and then finds the queue empty. Its
  // second loop ends only because idle polling throws.
  EXPECT_THROW(WaitForClick(m), ScriptExhausted);
}

TEST_F(HeadlessQueue, PollingWithNothingQueuedEndsInScriptExhausted) {
  HeadlessMachine m;
  m.QueueClick(1, 2);
  while (m.PendingEvents() > 0) m.PollMouse();
  // The idle count starts once the last event is taken: kIdlePollLimit - 1 empty polls pass, and
  // the next one throws. The drain above goes by PendingEvents, since a poll may report the
  // buttons up without taking an event.
  for (int i = 0; i < HeadlessMachine::kIdlePollLimit - 1; ++i) ASSERT_NO_THROW(m.PollMouse()) << i;
  EXPECT_THROW(m.PollMouse(), ScriptExhausted);
}

TEST_F(HeadlessQueue, MousePollsLeaveKeysForTheKeyboard) {
  HeadlessMachine m;
  m.QueueScript("key a\nclick 3 4\nkey b\n");
  // With no mouse event applied yet, the reading is the starting position, the middle of the
  // 640x480 screen. The poll leaves the key where it is, and the click behind it stays out of
  // reach until the key is read.
  EXPECT_EQ(m.PollMouse(), (MouseReading{320, 240, 0})) << "a key at the head is not the mouse's";
  EXPECT_EQ(m.ReadKey(), 'a');
  // The three are the press, the release and the key b.
  EXPECT_EQ(m.PendingEvents(), 3u);
  // A key read applies the mouse events before its key.
  EXPECT_EQ(m.ReadKey(), 'b');
  // The key read has gone through both the press and the release, so the position has moved to 3,
  // 4 but the buttons are up. A program that reads a key here never sees the click.
  EXPECT_EQ(m.PollMouse(), (MouseReading{3, 4, 0}));
  EXPECT_THROW(m.ReadKey(), ScriptExhausted);
}

TEST_F(HeadlessQueue, ExtendedKeysGiveZeroThenTheScanCode) {
  HeadlessMachine m;
  // A key line takes what follows its single separating space, so "key" with two spaces gives a
  // space. A type line queues each character after its separator, the trailing space included:
  // "type a b " gives four keys.
  m.QueueScript("key up\nkey down\nkey left\nkey right\nkey f1\nkey f10\nkey enter\nkey esc\nkey backspace\nkey tab\n"
                "key space\nkey  \nkey x\nkey E\ntype a b \n");
  const int expected[] = {0, 72, 0, 80, 0, 75, 0, 77, 0, 59, 0, 68, 13, 27, 8, 9, ' ', ' ', 'x', 'E', 'a', ' ', 'b', ' '};
  for (int e : expected) EXPECT_EQ(m.ReadKey(), e);
  EXPECT_THROW(m.ReadKey(), ScriptExhausted);
}

TEST_F(HeadlessQueue, UnreadableLinesAreRefusedNamingTheLine) {
  // These cover an unknown command, missing, extra and non-numeric arguments, coordinates off the
  // screen (x ends at 639), a missing or unknown key name, and shot names that would lead out of
  // the shots folder.
  const char* bad[] = {"jump 1 2",  "click 1",        "click 640 10", "move -1 5", "move 1 2 3",
                       "key",       "key ",           "key pgup",       "shot ../x",    "shot a/b",  "click x 1"};
  for (const char* line : bad) {
    HeadlessMachine m;
    try {
      // The comment, the blank line and the valid move come first, so the bad line is number 4
      // only if skipped lines are counted too. The move also shows that the lines before an error
      // are not queued.
      m.QueueScript(std::string("# fine\n\nmove 1 1\n") + line + "\n");
      ADD_FAILURE() << "accepted: " << line;
    } catch (const std::invalid_argument& e) {
      EXPECT_NE(std::string(e.what()).find("line 4"), std::string::npos) << e.what();
    }
    EXPECT_EQ(m.PendingEvents(), 0u) << "a bad script queues nothing";
  }
}

TEST_F(HeadlessQueue, WithoutAMouseTheDriverIsAbsentAndPollsFindNothing) {
  HeadlessMachine::Options options;
  options.mouse_present = false;
  HeadlessMachine m(options);
  int buttons = -1;
  EXPECT_FALSE(m.ResetMouse(&buttons));
  m.QueueClick(10, 10);
  EXPECT_EQ(m.PollMouse(), MouseReading{});
  // The queued click is never taken: the wait ends the script, saying why.
  EXPECT_THROW(for (;;) m.PollMouse(), ScriptExhausted);
  EXPECT_NE(m.Transcript().back().find("--no-mouse"), std::string::npos) << m.Transcript().back();
}

TEST_F(HeadlessQueue, ShotsAreTakenWhenTheyReachTheHead) {
  const std::string dir = (dir_ / "shots").string();
  std::filesystem::create_directories(dir);
  HeadlessMachine::Options options;
  options.shots_dir = dir;
  HeadlessScope scope(options);
  HeadlessMachine& m = scope.machine();
  int driver = gfx::DETECT, mode = 0;
  gfx::initgraph(&driver, &mode, "");
  // The queue holds press, release, shot and key, in that order. A shot is taken when the events
  // before it are gone, so it shows the screen as it is at that moment, not as it was when queued.
  m.QueueScript("click 1 1\nshot first\nkey q\n");
  gfx::putpixel(0, 0, gfx::WHITE);
  m.PollMouse();
  EXPECT_FALSE(std::filesystem::exists(dir + "/first.png")) << "the release is still ahead of it";
  gfx::putpixel(1, 0, gfx::YELLOW);
  // The register changes after the pixel is drawn and before the key read that reaches the shot.
  // The picture therefore has red, 63 widened to 255, where YELLOW was put.
  gfx::setrgbpalette(gfx::YELLOW, 63, 0, 0);
  EXPECT_EQ(m.ReadKey(), 'q');
  ASSERT_TRUE(std::filesystem::exists(dir + "/first.png"));
  EXPECT_EQ(PngPixel(dir + "/first.png", 0, 0), 0xFFFFFFu);
  EXPECT_EQ(PngPixel(dir + "/first.png", 1, 0), 0xFF0000u) << "the palette is applied";
  EXPECT_EQ(PngPixel(dir + "/first.png", 2, 0), 0x000000u);
}

TEST(HeadlessScopeTest, RoutesTonesAndRestoresThePreviousMachine) {
  platform::Machine* before = &platform::CurrentMachine();
  {
    HeadlessScope scope;
    EXPECT_EQ(&platform::CurrentMachine(), &scope.machine());
    platform::Sound(220, 200);
    EXPECT_EQ(scope.machine().Tones(), (std::vector<platform::Tone>{{220, 200}}));
    // The clock starts at 0 and moves on by the tone's length, 200 ms, without a real wait.
    EXPECT_EQ(scope.machine().Milliseconds(), 200u) << "tones take virtual time only";
    EXPECT_EQ(scope.machine().Transcript().back(), "tone 220 Hz 200 ms");
  }
  EXPECT_EQ(&platform::CurrentMachine(), before);
}

TEST(HeadlessScopeTest, TonesGoBackToTheOuterMachineAfterAnInnerScope) {
  HeadlessScope outer;
  { HeadlessScope inner; }
  platform::Sound(440, 10);
  EXPECT_EQ(outer.machine().Tones(), (std::vector<platform::Tone>{{440, 10}}));
}

TEST(HeadlessScopeTest, CursorAndClockFollowTheProgram) {
  HeadlessMachine::Options options;
  options.today = {3, 2, 1997};
  options.seed = 99;
  // No scope is needed here, because the machine is asked directly and not through CurrentMachine.
  HeadlessMachine m(options);
  int buttons = 0;
  EXPECT_TRUE(m.ResetMouse(&buttons));
  EXPECT_EQ(buttons, 2);
  EXPECT_FALSE(m.CursorVisible());
  m.SetCursorVisible(true);
  EXPECT_TRUE(m.CursorVisible());
  EXPECT_EQ(m.Date().Year, 1997);
  EXPECT_EQ(m.Date().Day, 3);
  EXPECT_EQ(m.Seed(), 99u);
}

}  // namespace
