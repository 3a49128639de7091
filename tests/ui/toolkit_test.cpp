// Graphics start-up, mouse, buttons, palette, line input and the two dialogs.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/gfx.h"
#include "platform/headless.h"
#include "platform/program_end.h"
#include "tests/support/files.h"
#include "tests/support/headless_script.h"
#include "tests/support/screen_pixels.h"
#include "tests/support/screen_test.h"
#include "ui/toolkit.h"

namespace {

using gvn_test::Capture;
using gvn_test::CountColour;
using gvn_test::StillWaits;
using ToolkitScreen = gvn_test::ScreenTest;

// The frame is 250 by 110 pixels, so it reaches (444, 294) in the viewport. The dialog tests below
// give every position as an offset from this corner.
constexpr int kX0 = 194;  // the dialog frame's top left, in viewport coordinates
constexpr int kY0 = 184;

TEST(StartGraphicsTest, EntersTheSixteenColourModeSilently) {
  platform::HeadlessScope scope;
  testing::internal::CaptureStdout();
  ui::StartGraphics();
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
  // These are the largest valid values, not counts: 640 columns, 480 rows and 16 colours.
  EXPECT_EQ(gfx::getmaxx(), 639);
  EXPECT_EQ(gfx::getmaxy(), 479);
  EXPECT_EQ(gfx::getmaxcolor(), 15);
}

TEST(StartGraphicsTest, FailedRegistrationNamesTheItemAndEndsWithStatusOne) {
  // Which error a failed registration reports is left open: the message of any of these codes is
  // accepted after the item's name.
  const std::vector<int> codes = {gfx::grNoInitGraph, gfx::grNotDetected, gfx::grFileNotFound,
                                  gfx::grInvalidDriver, gfx::grNoLoadMem,  gfx::grFontNotFound,
                                  gfx::grInvalidMode,  gfx::grError,       gfx::grInvalidFont,
                                  gfx::grInvalidFontNum};
  struct Case {
    const char* registration;
    const char* printed;
  };
  for (const Case& c : {Case{"egavga", "EGAVGA"}, Case{"trip", "TRIPLEX"}, Case{"litt", "LITT"}}) {
    SCOPED_TRACE(c.registration);
    platform::HeadlessScope scope;
    gfx::FailRegistrationForTest(c.registration);
    testing::internal::CaptureStdout();
    // No exit status has this value here, so a StartGraphics that returns normally fails the check
    // for 1 below.
    int status = -1;
    try {
      ui::StartGraphics();
    } catch (const platform::ProgramEnd& end) {
      status = end.status;
    }
    // The capture is ended after the catch, on both paths. Google Test allows one stdout capture
    // at a time, so one left open would break the next round of the loop.
    const std::string out = testing::internal::GetCapturedStdout();
    gfx::FailRegistrationForTest("");
    EXPECT_EQ(status, 1);
    std::vector<std::string> allowed;
    // Builds the whole expected output, for example "LITT:" followed by the error's text and a
    // newline. The printed text must equal one entry entirely, so extra output fails too.
    for (int code : codes) allowed.push_back(std::string(c.printed) + ":" + gfx::grapherrormsg(code) + "\n");
    EXPECT_THAT(allowed, testing::Contains(out)) << "printed: " << out;
  }
}

TEST_F(ToolkitScreen, CursorVisibilityGoesThroughTheFlag) {
  EXPECT_FALSE(machine().CursorVisible());
  // A mouse driver counts its hide calls, so two hides would need two shows. The flag stops
  // repeated calls from reaching it: here two shows are undone by one hide, and two hides by one
  // show.
  ui::MouseShow();
  ui::MouseShow();
  EXPECT_TRUE(machine().CursorVisible());
  ui::MouseHide();
  EXPECT_FALSE(machine().CursorVisible());
  ui::MouseHide();
  ui::MouseShow();
  EXPECT_TRUE(machine().CursorVisible());
  // A reset hides the cursor and clears the flag, so the next show reaches the driver.
  ui::MouseReset();
  EXPECT_FALSE(machine().CursorVisible());
  ui::MouseShow();
  EXPECT_TRUE(machine().CursorVisible());
}

TEST_F(ToolkitScreen, WaitForClickReturnsOnEachPressNotOnTheHeldButtonOrTheRelease) {
  machine().QueueClick(10, 20);
  machine().QueueClick(30, 40, 2);
  machine().QueueClick(50, 60, 3);
  // The third value is the button state given to QueueClick, 1 when left out.
  EXPECT_EQ(ui::WaitForClick(), (platform::MouseReading{10, 20, 1}));
  // The first button is still down here; the next wait passes its release and takes the next press.
  EXPECT_EQ(ui::WaitForClick(), (platform::MouseReading{30, 40, 2}));
  EXPECT_EQ(ui::WaitForClick(), (platform::MouseReading{50, 60, 3}));
  // Whatever is left of the last click is no new press, so a fourth wait finds nothing to return.
  EXPECT_TRUE(StillWaits([] { ui::WaitForClick(); }));
}

TEST_F(ToolkitScreen, DrawButtonFillsInclusiveAndLightsTopAndLeftEdges) {
  ui::DrawButton(100, 50, 150, 70, 7, 15);
  struct Probe {
    int x, y, colour;
  };
  // The two lit edges are not symmetrical. The left one is the column just outside the rectangle,
  // x 99, while the top one is the rectangle's own first row, y 50. Erasing or probing a button
  // has to reach one pixel past its left side.
  for (const Probe& p : {Probe{99, 50, 15}, Probe{150, 50, 15}, Probe{99, 70, 15},  // edges
                         Probe{100, 51, 7}, Probe{150, 70, 7}, Probe{125, 60, 7},   // fill
                         Probe{98, 50, 0}, Probe{151, 50, 0}, Probe{99, 71, 0},     // outside
                         Probe{100, 49, 0}, Probe{151, 60, 0}, Probe{120, 71, 0}}) {
    EXPECT_EQ(gfx::getpixel(p.x, p.y), p.colour) << p.x << "," << p.y;
  }
  // The edge colour stays behind as the current drawing colour, so code that writes a label next
  // must set its own.
  EXPECT_EQ(gfx::getcolor(), 15);
  // Fill 0 with edge 0 erases the whole button, edges included.
  ui::DrawButton(100, 50, 150, 70, 0, 0);
  // Columns 98 to 152 and rows 48 to 72, both inclusive, give 55 by 25 pixels: the button with a
  // margin around it.
  EXPECT_EQ(CountColour(98, 48, 152, 72, 0), 55 * 25);
}

TEST_F(ToolkitScreen, DefaultPaletteRestoresTheStandardColours) {
  // Every entry is spoiled first, so none of those checked can pass merely by having been left
  // alone.
  for (int i = 0; i < 16; ++i) gfx::setrgbpalette(i, 1, 2, 3);
  ui::SetDefaultPalette();
  EXPECT_EQ(gfx::PaletteEntry(0), (gfx::Rgb{0, 0, 0}));
  EXPECT_EQ(gfx::PaletteEntry(6), (gfx::Rgb{43, 23, 0}));
  EXPECT_EQ(gfx::PaletteEntry(7), (gfx::Rgb{53, 53, 53}));
  EXPECT_EQ(gfx::PaletteEntry(8), (gfx::Rgb{43, 43, 43}));
  EXPECT_EQ(gfx::PaletteEntry(14), (gfx::Rgb{63, 63, 0}));
  EXPECT_EQ(gfx::PaletteEntry(15), (gfx::Rgb{63, 63, 63}));
}

using FileExistsTest = gvn_test::SeasonDirectory;

TEST_F(FileExistsTest, TrueOnlyForAFileThatOpens) {
  gvn_test::WriteFile("present.dat", "x");
  // The name is relative for both the writing and the lookup, so the test relies on the fixture's
  // directory being the current one.
  EXPECT_TRUE(ui::FileExists("present.dat"));
  EXPECT_FALSE(ui::FileExists("absent.dat"));
  EXPECT_FALSE(ui::FileExists(""));
}

TEST_F(ToolkitScreen, ReadLineAtEditsWithBackspace) {
  struct Case {
    const char* script;
    std::string expected;
  };
  // Backspace on an empty line does nothing: the second case starts with two of them, and the
  // third has one more than it has letters. Enter ends the line and is not part of the result.
  const Case cases[] = {
      {"type 12\nkey backspace\ntype 3\nkey enter\n", "13"},
      {"key backspace\nkey backspace\ntype a\nkey enter\n", "a"},
      {"type ab\nkey backspace\nkey backspace\nkey backspace\nkey enter\n", ""},
      // Cursor keys carry no character.
      {"key left\ntype b\nkey up\nkey enter\n", "b"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    machine().QueueScript(c.script);
    // ReadLineAt takes no position: it reads at the current graphics position, so a caller has to
    // move there before each call.
    gfx::moveto(100, 200);
    EXPECT_EQ(ui::ReadLineAt(), c.expected);
  }
}

TEST_F(ToolkitScreen, ReadLineAtDrawsInCyanOnAnErasedField) {
  // A background in colour 5 shows how far the field is erased, because neither the field nor its
  // text uses that colour.
  gfx::setfillstyle(gfx::SOLID_FILL, 5);
  gfx::bar(90, 190, 320, 230);
  machine().QueueScript("type x\nkey enter\n");
  gfx::moveto(100, 200);
  EXPECT_EQ(ui::ReadLineAt(), "x");
  const std::vector<int> field = Capture(100, 200, 300, 216);
  EXPECT_GT(std::count(field.begin(), field.end(), 3), 0);
  // Black and cyan together must account for every pixel of the field, which proves that none of
  // the old background is left.
  EXPECT_EQ(std::count(field.begin(), field.end(), 0) + std::count(field.begin(), field.end(), 3),
            static_cast<long>(field.size()));
  EXPECT_EQ(gfx::getpixel(99, 200), 0);   // the left edge line, drawn in black
  EXPECT_EQ(gfx::getpixel(301, 200), 5);  // beyond the field nothing changes
}

TEST_F(ToolkitScreen, ReadLineAtStopsGrowingAt255Characters) {
  // The last 45 characters are dropped, not kept or wrapped round, and the Enter after them still
  // ends the line.
  machine().QueueText(std::string(300, 'x'));
  machine().QueueKey(13);
  gfx::moveto(0, 0);
  EXPECT_EQ(ui::ReadLineAt(), std::string(255, 'x'));
}

// The body of a dialog as drawn, against the same lines drawn by hand on a plain frame.
std::vector<int> BodyOf() { return Capture(kX0 + 2, kY0 + 20, kX0 + 248, kY0 + 108); }

// A plain frame with the lines written at their x in the body style, from y0 + 26 and 16 apart.
void DrawReferenceLines(const std::vector<std::pair<int, std::string>>& lines_at_x) {
  // The reference frame has no title bar. That is harmless because the compared areas start at y0
  // + 20, below the bar's last row at y0 + 18.
  gfx::clearviewport();
  gfx::setfillstyle(gfx::SOLID_FILL, 7);
  gfx::bar(kX0, kY0, kX0 + 250, kY0 + 110);
  gfx::settextstyle(gfx::SMALL_FONT, gfx::HORIZ_DIR, 1);
  gfx::setusercharsize(2, 2, 2, 2);
  gfx::settextjustify(gfx::LEFT_TEXT, gfx::TOP_TEXT);
  gfx::setcolor(0);
  // The first line is at 210, the next ones at 226, 242 and 258.
  int y = kY0 + 26;
  for (const auto& [x, text] : lines_at_x) {
    gfx::outtextxy(x, y, text);
    y += 16;
  }
}

// This draws over the screen, so a dialog's own pixels must be captured before it is called.
std::vector<int> ReferenceBody(const std::vector<std::pair<int, std::string>>& lines_at_x) {
  DrawReferenceLines(lines_at_x);
  return BodyOf();
}

// A text without blanks is cut at the line ends; words go whole onto the lines.
TEST_F(ToolkitScreen, MessageBoxLaysTheMessageOutOnItsLines) {
  const std::string ten = "Ten chars!";
  std::string long_message;
  // Steps of 7 through 26 letters visit them all before repeating, and the lines start with A, H,
  // O and V in some order, so text put on the wrong line cannot match.
  for (int i = 0; i < 110; ++i) long_message += static_cast<char>('A' + (i * 7) % 26);
  ASSERT_EQ(long_message.size(), 110u);
  struct Case {
    std::string message;
    std::vector<std::pair<int, std::string>> lines;
  };
  // The 110 characters fill three lines of 34 and leave 8 for the fourth, which starts further
  // left, below the picture. In the last case "There is no-one entered in the" has 30 characters,
  // and " user" would make it 35, one too many.
  const Case cases[] = {
      {ten, {{kX0 + 50, ten}}},
      {long_message,
       {{kX0 + 50, long_message.substr(0, 34)},
        {kX0 + 50, long_message.substr(34, 34)},
        {kX0 + 50, long_message.substr(68, 34)},
        {kX0 + 2, long_message.substr(102, 8)}}},
      {"There is no-one entered in the user file !! Press ENTER to continue",
       {{kX0 + 50, "There is no-one entered in the"},
        {kX0 + 50, "user file !! Press ENTER to"},
        {kX0 + 50, "continue"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    // The key must be queued first, since the box waits for one before it returns. Its drawing
    // stays on the screen afterwards and is captured then.
    machine().QueueKey('x');
    ui::MessageBox("error", c.message, "no_such_picture.001");
    const std::vector<int> drawn = BodyOf();
    // Guards the comparison below: two frames without any text would be equal as well.
    EXPECT_GT(std::count(drawn.begin(), drawn.end(), 0), 0);
    EXPECT_EQ(drawn, ReferenceBody(c.lines));
  }
}

TEST_F(ToolkitScreen, MessageBoxShowsTitleInCapitalsAndAMissingPictureAsText) {
  machine().QueueKey(13);
  ui::MessageBox("Error", "Disk full", "no_such_picture.001");
  // Both parts are captured before the reference is drawn, which clears the viewport.
  const std::vector<int> title_bar = Capture(kX0, kY0, kX0 + 250, kY0 + 20);
  const std::vector<int> corner = Capture(0, 0, 300, 10);

  gfx::clearviewport();
  gfx::setfillstyle(gfx::SOLID_FILL, 7);
  gfx::bar(kX0, kY0, kX0 + 250, kY0 + 110);
  gfx::setfillstyle(gfx::SOLID_FILL, 1);
  gfx::bar(kX0 + 2, kY0 + 2, kX0 + 248, kY0 + 18);
  gfx::settextstyle(gfx::DEFAULT_FONT, gfx::HORIZ_DIR, 1);
  gfx::settextjustify(gfx::LEFT_TEXT, gfx::TOP_TEXT);
  gfx::setcolor(15);
  gfx::outtextxy(kX0 + 10, kY0 + 7, "ERROR");
  EXPECT_EQ(title_bar, Capture(kX0, kY0, kX0 + 250, kY0 + 20));
  // The notice for the missing picture goes to the viewport's top left corner, not into the box,
  // and in the title's font and white, which are still set here.
  gfx::moveto(0, 0);
  gfx::outtext("File doesn't exist");
  EXPECT_EQ(corner, Capture(0, 0, 300, 10));
}

TEST_F(ToolkitScreen, MessageBoxWaitsForAKey) {
  EXPECT_TRUE(StillWaits([] { ui::MessageBox("note", "waiting", "none.001"); }));
  // An extended key counts as one press: its scan code is not left for the next reader.
  machine().QueueScript("key f1\ntype z\nkey enter\n");
  ui::MessageBox("note", "waiting", "none.001");
  gfx::moveto(0, 0);
  // F1 arrives as 0 followed by 59, the code of a semicolon. Had the box taken only the 0, the
  // line read here would be ";z".
  EXPECT_EQ(ui::ReadLineAt(), "z");
}

TEST_F(ToolkitScreen, InputBoxWithEnterAtOnceReturnsEmptyAfterShowingTheCurrentValue) {
  machine().QueueKey(13);
  // Enter alone gives an empty text, not the value shown, so the caller can tell that nothing was
  // typed.
  EXPECT_EQ(ui::InputBox("week", "Which week?", "OLDVALUE"), "");
  const std::vector<int> field = Capture(kX0 + 2, kY0 + 84, kX0 + 248, kY0 + 108);
  EXPECT_GT(std::count(field.begin(), field.end(), 3), 0);  // the current value, in cyan
  EXPECT_EQ(std::count(field.begin(), field.end(), 0) + std::count(field.begin(), field.end(), 3),
            static_cast<long>(field.size()));
}

TEST_F(ToolkitScreen, InputBoxFirstKeyErasesTheCurrentValue) {
  // Measured in the dialogs' body style, since the width depends on the font and size set at the
  // time.
  const int value_width = [] {
    gfx::settextstyle(gfx::SMALL_FONT, gfx::HORIZ_DIR, 1);
    gfx::setusercharsize(2, 2, 2, 2);
    return gfx::textwidth("OLDVALUE");
  }();
  // The first key does two things: it clears the old value and is itself kept as the first letter.
  machine().QueueScript("type i\nkey enter\n");
  EXPECT_EQ(ui::InputBox("week", "Which week?", "OLDVALUE"), "i");
  // Only the one narrow letter is left in the field.
  EXPECT_EQ(CountColour(kX0 + 8 + value_width / 2, kY0 + 84, kX0 + 248, kY0 + 108, 3), 0);
  EXPECT_GT(CountColour(kX0 + 8, kY0 + 84, kX0 + 248, kY0 + 108, 3), 0);
}

TEST_F(ToolkitScreen, InputBoxWrapsThePromptAtFortyOneCharacters) {
  std::string blankless;
  for (int i = 0; i < 50; ++i) blankless += static_cast<char>('a' + (i * 5) % 26);
  const struct {
    std::string prompt;
    std::vector<std::pair<int, std::string>> lines;
  } cases[] = {
      {blankless, {{kX0 + 4, blankless.substr(0, 41)}, {kX0 + 4, blankless.substr(41)}}},
      {"Please enter new users full name. (Firstname, space, Last name)",
       {{kX0 + 4, "Please enter new users full name."}, {kX0 + 4, "(Firstname, space, Last name)"}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.prompt);
    machine().QueueKey(13);
    ui::InputBox("t", c.prompt, "");
    // The capture stops at y0 + 83, one row above the input field, which the reference does not
    // draw.
    const std::vector<int> drawn = Capture(kX0 + 2, kY0 + 20, kX0 + 248, kY0 + 83);
    DrawReferenceLines(c.lines);
    EXPECT_EQ(drawn, Capture(kX0 + 2, kY0 + 20, kX0 + 248, kY0 + 83));
  }
}

}  // namespace
