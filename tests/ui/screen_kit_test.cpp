// The screen kit: text styles set whole, the error box, asking until a value is valid.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/gfx.h"
#include "platform/headless.h"
#include "tests/support/headless_script.h"
#include "tests/support/screen_pixels.h"
#include "tests/support/screen_test.h"
#include "ui/screen_kit.h"
#include "ui/toolkit.h"

namespace {

using gvn_test::Capture;
using gvn_test::CountColour;
using ToolkitScreen = gvn_test::ScreenTest;

// A probe text drawn at one point; what it covers shows font, size and justification alike.
std::vector<int> DrawProbe() {
  gfx::clearviewport();
  gfx::setcolor(gfx::WHITE);
  gfx::outtextxy(320, 200, "Ag Probe 7");
  return Capture(0, 100, 639, 300);
}

TEST_F(ToolkitScreen, EachTextStyleSetsFontSizeAndJustificationTogether) {
  struct Case {
    ui::TextStyle style;
    const char* what;
    int font;
    std::optional<std::array<int, 4>> user_size;
  };
  const Case cases[] = {
      {ui::TextStyle::Screen, "screen", gfx::SMALL_FONT, std::array{7, 6, 5, 3}},
      {ui::TextStyle::Menu, "menu", gfx::SMALL_FONT, std::array{2, 2, 2, 2}},
      {ui::TextStyle::DialogTitle, "dialog title", gfx::DEFAULT_FONT, std::nullopt},
      {ui::TextStyle::Large, "large", gfx::TRIPLEX_FONT, std::nullopt},
      {ui::TextStyle::Adjustment, "adjustment", gfx::SMALL_FONT, std::array{7, 6, 7, 6}},
      {ui::TextStyle::Banner, "banner", gfx::TRIPLEX_FONT, std::array{2, 2, 2, 2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Every part of the style before differs from the one asked for.
    auto spoil = [&] {
      gfx::settextstyle(c.font == gfx::SMALL_FONT ? gfx::TRIPLEX_FONT : gfx::SMALL_FONT, gfx::VERT_DIR, 4);
      gfx::setusercharsize(1, 3, 3, 1);
      gfx::settextjustify(gfx::CENTER_TEXT, gfx::BOTTOM_TEXT);
    };
    spoil();
    ui::SetTextStyle(c.style);
    const std::vector<int> drawn = DrawProbe();
    EXPECT_GT(CountColour(0, 100, 639, 300, gfx::WHITE), 0);

    spoil();
    gfx::settextstyle(c.font, gfx::HORIZ_DIR, 1);
    if (c.user_size) gfx::setusercharsize((*c.user_size)[0], (*c.user_size)[1], (*c.user_size)[2], (*c.user_size)[3]);
    gfx::settextjustify(gfx::LEFT_TEXT, gfx::TOP_TEXT);
    EXPECT_TRUE(drawn == DrawProbe());
  }
}

TEST_F(ToolkitScreen, ShowErrorIsTheErrorMessageBoxThenAClearedScreenInTheStandardColours) {
  const std::string message = "Something went wrong.  Press ENTER to continue.";
  EXPECT_TRUE(gvn_test::StillWaits([&] { ui::MessageBox("ERROR", message, "warning.001"); }));
  const std::vector<int> box = Capture(0, 0, 639, 462);
  EXPECT_TRUE(gvn_test::StillWaits([&] { ui::ShowError(message); }));  // it waits for a key
  EXPECT_TRUE(Capture(0, 0, 639, 462) == box);

  gfx::setrgbpalette(gfx::LIGHTGRAY, 1, 2, 3);  // as a picture leaves it
  machine().QueueKey('x');
  ui::ShowError(message);
  EXPECT_EQ(CountColour(0, 0, 639, 462, gfx::BLACK), 640 * 463);
  EXPECT_EQ(gfx::PaletteEntry(gfx::LIGHTGRAY), (gfx::Rgb{53, 53, 53}));
}

TEST_F(ToolkitScreen, AskUntilValidKeepsOnBlankTakesTheValidFormAndAsksAgainAfterARefusal) {
  // Digits are valid; their valid form is marked so that it cannot be mistaken for the text typed.
  const ui::ValidForm digits = [](const std::string& typed) -> std::optional<std::string> {
    if (typed.find_first_not_of("0123456789") != std::string::npos) return std::nullopt;
    return typed + "!";
  };
  struct Case {
    const char* script;
    const char* result;
  };
  const Case cases[] = {
      {"key enter\n", "kept"},
      {"type   \nkey enter\n", "kept"},
      {"type 12\nkey enter\n", "12!"},
      // "x" is refused: the error box takes one key, and the question comes again.
      {"type x\nkey enter\nkey enter\ntype 5\nkey enter\n", "5!"},
      {"type x\nkey enter\nkey enter\nkey enter\n", "kept"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    machine().QueueScript(c.script);
    EXPECT_EQ(ui::AskUntilValid("title", "prompt", "7", "kept", digits, "Digits only."), c.result);
    EXPECT_EQ(CountColour(0, 0, 639, 462, gfx::BLACK), 640 * 463);
  }
  // Only refused answers: it is still asking when the keys run out.
  machine().QueueScript("type x\nkey enter\nkey enter\n");
  EXPECT_TRUE(gvn_test::StillWaits([&] { ui::AskUntilValid("title", "prompt", "7", "kept", digits, "Digits only."); }));
}

}  // namespace
