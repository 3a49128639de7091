// Every text the screens place must fit where it is placed, in the style it is drawn in.
#include <gtest/gtest.h>

#include <string>

#include "platform/gfx.h"
#include "platform/headless.h"

using namespace gfx;

namespace {

enum class Style { Body, Ordinary, Triplex1, Triplex1To1 };

void Use(Style style) {
  switch (style) {
    case Style::Body:
      settextstyle(SMALL_FONT, HORIZ_DIR, 1);
      setusercharsize(2, 2, 2, 2);
      break;
    case Style::Ordinary:
      settextstyle(SMALL_FONT, HORIZ_DIR, 1);
      setusercharsize(7, 6, 5, 3);
      break;
    case Style::Triplex1: settextstyle(TRIPLEX_FONT, HORIZ_DIR, 1); break;
    case Style::Triplex1To1:
      settextstyle(TRIPLEX_FONT, HORIZ_DIR, 1);
      setusercharsize(2, 2, 2, 2);
      break;
  }
}

struct Placed {
  Style style;
  std::string text;
  int room;  // pixels from the text's x to what must not be touched
};

class MetricsTest : public ::testing::Test {
 protected:
  platform::HeadlessScope scope;
};

TEST_F(MetricsTest, LineHeightsAndAdvancesAreNearTheirTargets) {
  const std::string mixed = "Cannot locate the file in the current directory";
  Use(Style::Body);
  EXPECT_EQ(textheight("H"), 8);
  EXPECT_NEAR(static_cast<double>(textwidth(mixed)) / static_cast<double>(mixed.size()), 5.5, 0.8);
  Use(Style::Ordinary);
  EXPECT_EQ(textheight("H"), 13);
  EXPECT_NEAR(static_cast<double>(textwidth(mixed)) / static_cast<double>(mixed.size()), 6.4, 0.9);
  EXPECT_LT(textheight("H"), 14) << "prompt lines 14 px apart must not touch";
  Use(Style::Triplex1);
  EXPECT_NEAR(textheight("H"), 16, 1);
  Use(Style::Triplex1To1);
  EXPECT_EQ(textheight("H"), 28);
}

TEST_F(MetricsTest, PlacedTextsFit) {
  const Placed placed[] = {
      // Message box lines: 34 characters from x0 + 50, 40 from x0 + 2, inside the 250-wide frame.
      {Style::Body, "Unable to locate a mouse driver!!!", 198},
      {Style::Body, "Cannot locate the \"Teamstat.dbf\"  ", 198},
      {Style::Body, "in the   current directory.  Aborting   ", 246},
      {Style::Body, "There is no-one entered in the    user f", 246},
      {Style::Body, "ile !!  Press ENTER to continue.", 246},
      // Menu bar titles between their separators, and the drop-down items inside their bars.
      {Style::Body, "ENTER", 50 - 10 - 1},
      {Style::Body, "VIEW", 100 - 64 - 1},
      {Style::Body, "POOL", 150 - 114 - 1},
      {Style::Body, "ADJUST", 200 - 158 - 1},
      {Style::Body, "EXIT", 639 - 604},
      {Style::Body, "STATISTICS", 75 - 8},
      {Style::Body, "GRAPHIC COMPARISON", 175 - 58},
      {Style::Body, "COMPUTER RESULTS", 175 - 58},
      {Style::Body, "DELETE USER", 180 - 108},
      {Style::Body, "INJURIES/WEATHER", 260 - 158},
      {Style::Body, "QUIT PROGRAM", 639 - 558},
      // The week selector: labels inside their 144-px buttons, the heading on the screen.
      {Style::Ordinary, "PreSeason 9", 200 - 84},
      {Style::Ordinary, "Week 15", 392 - 293},
      {Style::Ordinary, "Week 30", 584 - 485},
      {Style::Ordinary, "Use mouse to select a Week or \"EXIT\"", 639 - 200},
      {Style::Triplex1, "EXIT", 200 - 110},
      // The longest prompt, from x 0.
      {Style::Ordinary,
       "Use mouse to select a team -- if a team is not listed, then the statistics for that team have been ", 640},
      {Style::Ordinary,
       "updated recently -- Click on \"EXIT\" to end updating stats -- Click on \"RESTORE\" to reset the", 640},
  };
  for (const Placed& p : placed) {
    Use(p.style);
    EXPECT_LE(textwidth(p.text), p.room) << '"' << p.text << "\" is " << textwidth(p.text) << " px";
  }
}

TEST_F(MetricsTest, LabelsFitTheirButtonsInHeight) {
  // Week selector labels at 2 below the button's top, in buttons 20 high.
  Use(Style::Ordinary);
  EXPECT_LE(2 + textheight("Week"), 20);
  // The EXIT button: text at 12 below its top, button 48 high.
  Use(Style::Triplex1);
  EXPECT_LE(12 + textheight("EXIT"), 48);
  // Menu titles at y 2 in the 16-row bar.
  Use(Style::Body);
  EXPECT_LE(2 + textheight("ENTER"), 16);
}

}  // namespace
