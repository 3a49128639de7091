// The drawing surface, probed pixel by pixel.
#include <gtest/gtest.h>

#include <vector>

#include "platform/frame.h"
#include "platform/gfx.h"
#include "platform/headless.h"

using namespace gfx;

namespace {

// Gives each test a fresh headless machine and a screen in graphics mode. The scope is a member,
// so it is built before SetUp runs and initgraph already works on that machine.
class SurfaceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    int driver = DETECT, mode = 0;
    initgraph(&driver, &mode, "");
    ASSERT_EQ(graphresult(), grOk);
  }
  platform::HeadlessScope scope;

  // Rows of the screen (absolute) that hold at least one pixel of `colour`.
  static std::vector<int> RowsWith(int colour, int x_from = 0, int x_to = kScreenWidth - 1) {
    // Each row is listed once, from the top down, because the scan leaves a row at its first
    // match. Callers can therefore use front and back as the highest and lowest row. Both x limits
    // are included.
    std::vector<int> rows;
    for (int y = 0; y < kScreenHeight; ++y)
      for (int x = x_from; x <= x_to; ++x)
        if (ScreenPixel(x, y) == colour) {
          rows.push_back(y);
          break;
        }
    return rows;
  }
};

TEST_F(SurfaceTest, InitgraphGivesTheVgaModeAndDefaults) {
  // The mode starts at -1 so that the check below shows initgraph wrote it.
  int driver = DETECT, mode = -1;
  initgraph(&driver, &mode, "");
  EXPECT_EQ(driver, VGA);
  EXPECT_EQ(mode, VGAHI);
  EXPECT_EQ(getmaxx(), 639);
  EXPECT_EQ(getmaxy(), 479);
  EXPECT_EQ(getmaxcolor(), 15);
  EXPECT_EQ(getcolor(), 15);
  EXPECT_EQ(getx(), 0);
  EXPECT_EQ(gety(), 0);
  // The standard EGA colours, brown and the bright ones included.
  EXPECT_EQ(PaletteEntry(BLUE), (Rgb{0, 0, 42}));
  // Components run from 0 to 63, so 42 is two thirds and 21 one third. Brown is the exception
  // among the dark colours: its green is 21, where 42 would make a dark yellow.
  EXPECT_EQ(PaletteEntry(BROWN), (Rgb{42, 21, 0}));
  EXPECT_EQ(PaletteEntry(DARKGRAY), (Rgb{21, 21, 21}));
  EXPECT_EQ(PaletteEntry(YELLOW), (Rgb{63, 63, 21}));
  EXPECT_EQ(PaletteEntry(WHITE), (Rgb{63, 63, 63}));
  // The viewport is the whole screen.
  putpixel(639, 479, 4);
  EXPECT_EQ(ScreenPixel(639, 479), 4);
}

TEST_F(SurfaceTest, BarIsInclusiveAndViewportRelative) {
  setfillstyle(SOLID_FILL, 7);
  // Both corners belong to the bar, which makes it 3 pixels wide and 2 high. The checks after it
  // probe one pixel beyond each side.
  bar(10, 20, 12, 21);
  EXPECT_EQ(ScreenPixel(10, 20), 7);
  EXPECT_EQ(ScreenPixel(12, 21), 7);
  EXPECT_EQ(ScreenPixel(9, 20), 0);
  EXPECT_EQ(ScreenPixel(13, 20), 0);
  EXPECT_EQ(ScreenPixel(10, 19), 0);
  EXPECT_EQ(ScreenPixel(10, 22), 0);

  setviewport(0, 17, 639, 479, 1);
  bar(0, 0, 0, 0);
  EXPECT_EQ(ScreenPixel(0, 17), 7);
  // getpixel counts from the viewport's corner and ScreenPixel from the screen's, so (0, 0) and
  // (0, 17) are the same pixel here.
  EXPECT_EQ(getpixel(0, 0), 7);
  EXPECT_EQ(ScreenPixel(0, 16), 0);
}

TEST_F(SurfaceTest, DrawingClipsToTheViewportOnlyWhenAsked) {
  setfillstyle(SOLID_FILL, 2);
  setviewport(100, 100, 199, 149, 1);
  bar(-50, -50, 500, 500);
  EXPECT_EQ(ScreenPixel(100, 100), 2);
  EXPECT_EQ(ScreenPixel(199, 149), 2);
  EXPECT_EQ(ScreenPixel(99, 100), 0);
  EXPECT_EQ(ScreenPixel(200, 100), 0);
  EXPECT_EQ(ScreenPixel(100, 150), 0);
  setcolor(3);
  // Coordinates are still relative to the viewport when they are clipped: y 10 is screen row 110,
  // and only x 100 to 199 is drawn.
  line(-10, 10, 300, 10);
  EXPECT_EQ(ScreenPixel(100, 110), 3);
  EXPECT_EQ(ScreenPixel(199, 110), 3);
  EXPECT_EQ(ScreenPixel(200, 110), 0);

  // Without clipping the screen's edge is the only limit.
  setviewport(100, 100, 199, 149, 0);
  // The viewport still shifts the bar, to x -50 to 800 on row 160, and the screen cuts that to 0
  // to 639.
  bar(-150, 60, 700, 60);
  EXPECT_EQ(ScreenPixel(0, 160), 2);
  EXPECT_EQ(ScreenPixel(639, 160), 2);
}

TEST_F(SurfaceTest, ClearviewportErasesOnlyTheViewportAndHomesThePosition) {
  setfillstyle(SOLID_FILL, 5);
  bar(0, 0, 639, 479);
  setviewport(0, 17, 639, 479, 1);
  // The position is moved away from the corner first, or the checks for 0, 0 would prove nothing.
  moveto(40, 40);
  clearviewport();
  EXPECT_EQ(ScreenPixel(5, 16), 5);
  EXPECT_EQ(ScreenPixel(5, 17), 0);
  EXPECT_EQ(ScreenPixel(639, 479), 0);
  EXPECT_EQ(getx(), 0);
  EXPECT_EQ(gety(), 0);
}

TEST_F(SurfaceTest, LinesIncludeBothEndsAndDottedLinesRepeatTwoOnTwoOff) {
  setcolor(14);
  line(20, 30, 25, 30);
  for (int x = 20; x <= 25; ++x) EXPECT_EQ(ScreenPixel(x, 30), 14) << x;
  EXPECT_EQ(ScreenPixel(26, 30), 0);

  setlinestyle(DOTTED_LINE, 0, NORM_WIDTH);
  line(0, 50, 15, 50);
  const int expected[16] = {1, 1, 0, 0, 1, 1, 0, 0, 1, 1, 0, 0, 1, 1, 0, 0};
  // The pattern counts from the line's start: offsets 0 and 1 are drawn, 2 and 3 are left out, and
  // so on.
  for (int x = 0; x < 16; ++x) EXPECT_EQ(ScreenPixel(x, 50) == 14, expected[x] == 1) << x;
  // Vertical dotted lines follow the same pattern.
  line(300, 100, 300, 107);
  EXPECT_EQ(ScreenPixel(300, 101), 14);
  EXPECT_EQ(ScreenPixel(300, 102), 0);
  EXPECT_EQ(ScreenPixel(300, 104), 14);
}

TEST_F(SurfaceTest, FarAwayEndsNeitherHangNorWriteOutside) {
  setcolor(9);
  // The ends are 4,000,000,000 apart, more than a 32-bit int can hold, and far too many steps to
  // walk one by one for the 640 that show.
  line(-2000000000, 5, 2000000000, 5);
  EXPECT_EQ(ScreenPixel(0, 5), 9);
  EXPECT_EQ(ScreenPixel(639, 5), 9);
  putpixel(-1, 3, 9);
  putpixel(640, 3, 9);
  bar(2000000000, 2000000000, 2100000000, 2100000000);
  // A write at x -1 of row 3 that was not rejected would land at the end of row 2 in a row-by-row
  // buffer, and one at x 640 at the start of row 4. Finding the colour in row 5 alone rules out
  // both.
  EXPECT_EQ(RowsWith(9), std::vector<int>{5});
}

TEST_F(SurfaceTest, OuttextAdvancesThePositionAndOuttextxyDoesNot) {
  settextstyle(SMALL_FONT, HORIZ_DIR, 1);
  // The ratios are width 2/2 and height 2/2, which draws the font at its own size.
  setusercharsize(2, 2, 2, 2);
  moveto(10, 20);
  outtext("Week");
  EXPECT_EQ(getx(), 10 + textwidth("Week"));
  EXPECT_EQ(gety(), 20);
  outtextxy(100, 100, "Week");
  EXPECT_EQ(getx(), 10 + textwidth("Week"));
}

// Text drawn with top justification at y occupies rows from y down, within the line height; the
// background shows through between the strokes.
TEST_F(SurfaceTest, TextLandsInTheExpectedRows) {
  struct Case {
    int font, size;
    bool user_one_to_one;
    int line_height;
  };
  const Case cases[] = {{DEFAULT_FONT, 1, false, 8}, {SMALL_FONT, 1, true, 8}, {TRIPLEX_FONT, 1, false, 17}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.font);
    // Each case starts from the defaults, so the font, character size and viewport of the case
    // before do not carry over.
    ResetGraphicsForTest();
    setfillstyle(SOLID_FILL, 7);
    // The whole screen is filled with 7 first, so that colour 0 found later can only be text.
    bar(0, 0, 639, 479);
    setviewport(0, 17, 639, 479, 1);
    settextstyle(c.font, HORIZ_DIR, c.size);
    if (c.user_one_to_one) setusercharsize(2, 2, 2, 2);
    EXPECT_EQ(textheight("H"), c.line_height);
    setcolor(0);
    outtextxy(50, 100, "HEH");
    const std::vector<int> rows = RowsWith(0);
    ASSERT_FALSE(rows.empty());
    // "H" reaches from the top row to the baseline, never above y or below the line.
    EXPECT_LE(rows.front(), 117 + 1);
    // The viewport begins at row 17, so text at y 100 has its top at row 117.
    EXPECT_GE(rows.front(), 117);
    EXPECT_LT(rows.back(), 117 + c.line_height);
    // The strokes must fill at least two thirds of the line, in whole numbers: 5 rows of 8, or 11
    // of 17.
    EXPECT_GE(rows.back() - rows.front() + 1, c.line_height * 2 / 3);
    // Transparent: the bar's colour remains inside the text's box.
    EXPECT_EQ(ScreenPixel(50 + textwidth("HEH") / 2, 117 + c.line_height / 2 - 1) == 7 ||
                  ScreenPixel(50 + 1, 117 + c.line_height - 1) == 7,
              true);
  }
}

TEST_F(SurfaceTest, VerticalCentringPutsTheLineAroundY) {
  settextstyle(SMALL_FONT, HORIZ_DIR, 1);
  setusercharsize(7, 6, 5, 3);
  settextjustify(LEFT_TEXT, CENTER_TEXT);
  setcolor(15);
  outtextxy(10, 200, "HH");
  const std::vector<int> rows = RowsWith(15);
  ASSERT_FALSE(rows.empty());
  const int h = textheight("H");
  // The height is 13 at this size, so h / 2 is 6 and the rows must lie within 193 to 207, with one
  // row of slack for rounding on each side.
  EXPECT_GE(rows.front(), 200 - h / 2 - 1);
  EXPECT_LE(rows.back(), 200 + h / 2 + 1);
  // Text placed with its top at y would begin at row 200 or lower, so this tells centring from top
  // justification.
  EXPECT_LT(rows.front(), 200);
}

TEST_F(SurfaceTest, RegistrationAcceptsTheLinkedInNamesInAnyCase) {
  EXPECT_EQ(registerbgidriver("EGAVGA"), VGA);
  EXPECT_EQ(registerbgidriver("egavga"), VGA);
  EXPECT_EQ(registerbgifont("Trip"), TRIPLEX_FONT);
  EXPECT_EQ(registerbgifont("LITT"), SMALL_FONT);
  EXPECT_EQ(graphresult(), grOk);

  // A refused name gives a negative number, where success gives the driver's or font's own number.
  // The reason is kept for graphresult, which hands it out once.
  EXPECT_LT(registerbgidriver("cga"), 0);
  EXPECT_EQ(graphresult(), grInvalidDriver);
  EXPECT_EQ(graphresult(), grOk) << "reading the result resets it";
  EXPECT_LT(registerbgifont("goth"), 0);
  EXPECT_EQ(graphresult(), grInvalidFont);
  EXPECT_STREQ(grapherrormsg(grInvalidFont), "Invalid font file");
  EXPECT_STREQ(grapherrormsg(grInvalidDriver), "Invalid device driver file");
}

TEST_F(SurfaceTest, FailRegistrationForTestMakesOnlyTheNamedOneFail) {
  FailRegistrationForTest("LITT");
  EXPECT_EQ(registerbgidriver("egavga"), VGA);
  EXPECT_EQ(registerbgifont("trip"), TRIPLEX_FONT);
  EXPECT_LT(registerbgifont("litt"), 0);
  EXPECT_LT(graphresult(), 0);
  FailRegistrationForTest("");
  EXPECT_EQ(registerbgifont("litt"), SMALL_FONT);

  FailRegistrationForTest("egavga");
  // The name to fail is matched without regard to case, just as registration itself is.
  EXPECT_LT(registerbgidriver("EgaVga"), 0);
  EXPECT_EQ(graphresult(), grInvalidDriver);
}

TEST_F(SurfaceTest, PaletteIsAppliedWhenTheFrameIsMade) {
  putpixel(3, 4, 7);
  setrgbpalette(7, 63, 0, 0);
  EXPECT_EQ(ScreenPixel(3, 4), 7) << "the surface keeps its indexes";
  // A picture's pattern: set the register, then map the colour to it.
  setrgbpalette(6, 10, 20, 30);
  setpalette(6, 6);
  putpixel(5, 4, 6);

  std::vector<uint32_t> frame(1280 * 960);
  platform::RenderFrame(frame.data(), 1280, 2);
  // At scale 2 the pixel (3, 4) becomes the block at x 6 to 7, y 8 to 9, and (5, 4) starts at x 10
  // of row 8. A row of the frame is 1280 entries long.
  for (int dy = 0; dy < 2; ++dy)
    for (int dx = 0; dx < 2; ++dx) EXPECT_EQ(frame[(8 + dy) * 1280 + 6 + dx], 0xFF0000u);
  EXPECT_EQ(frame[8 * 1280 + 10], (uint32_t{platform::Widen6(10)} << 16) | (platform::Widen6(20) << 8) | platform::Widen6(30));
  EXPECT_EQ(frame[0], 0u);
  EXPECT_EQ(platform::Widen6(63), 255);
  EXPECT_EQ(platform::Widen6(0), 0);
}

TEST_F(SurfaceTest, EveryChangeMovesTheGeneration) {
  const auto before = ScreenGeneration();
  putpixel(1, 1, 1);
  const auto after_pixel = ScreenGeneration();
  // Only a difference is checked, so the size of the step is left open. The palette change is
  // compared with the value after the pixel, so it has to move the generation by itself.
  EXPECT_NE(after_pixel, before);
  setrgbpalette(1, 1, 2, 3);
  EXPECT_NE(ScreenGeneration(), after_pixel);
}

TEST_F(SurfaceTest, BadArgumentsSetAGraphResultAndChangeNothing) {
  setviewport(0, 17, 639, 479, 1);
  // The right edge, 700, is beyond 639, so the call is refused as a whole. Had any of it been
  // applied, the pixel below would not land at (0, 17).
  setviewport(10, 10, 700, 20, 1);
  EXPECT_EQ(graphresult(), grError);
  putpixel(0, 0, 3);
  EXPECT_EQ(ScreenPixel(0, 17), 3) << "the old viewport stays";
  settextstyle(7, HORIZ_DIR, 1);
  EXPECT_EQ(graphresult(), grInvalidFontNum);
}

}  // namespace
