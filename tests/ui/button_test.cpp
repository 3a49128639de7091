// Boxes and buttons drawn from their table entries, and the two-answer choice box.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/gfx.h"
#include "platform/headless.h"
#include "tests/support/headless_script.h"
#include "tests/support/screen_pixels.h"
#include "tests/support/screen_test.h"
#include "tests/ui/button_probes.h"
#include "ui/button.h"
#include "ui/toolkit.h"

namespace {

using gvn_test::Capture;
using gvn_test::CountColour;
using ToolkitScreen = gvn_test::ScreenTest;

// The hit area is shifted on purpose from the drawing: it starts 10 pixels further left and 10
// lower, and runs to y 479. A point such as (135, 55) is on the drawn button but outside its hit
// area, so code that mixes up the two rectangles fails. Fill, edge and label style are left to
// their defaults, which the drawing test below pins down.
constexpr ui::Button kOk{
    .drawn = {.left = 100, .top = 50, .right = 180, .bottom = 70},
    .hit = {.left = 90, .top = 60, .right = 180, .bottom = 479},
    .label = {.x = 110, .y = 53, .text = "OK"},
};

// What the toolkit draws for a button with fill 7, edge 15 and a black label in the screen font.
std::vector<int> ReferenceButton(int fill, int edge, int font, int label_colour, const char* label) {
  gfx::clearviewport();
  ui::DrawButton(100, 50, 180, 70, static_cast<int16_t>(fill), static_cast<int16_t>(edge));
  gfx::settextstyle(font, gfx::HORIZ_DIR, 1);
  if (font == gfx::SMALL_FONT) gfx::setusercharsize(7, 6, 5, 3);
  gfx::settextjustify(gfx::LEFT_TEXT, gfx::TOP_TEXT);
  gfx::setcolor(label_colour);
  gfx::outtextxy(110, 53, label);
  // The captured area leaves a margin around the button, so the edge line at x 99 and stray pixels
  // outside the shape are compared too. Drawn must capture the same rectangle.
  return Capture(90, 40, 260, 90);
}

std::vector<int> Drawn(const auto& draw) {
  gfx::clearviewport();
  draw();
  return Capture(90, 40, 260, 90);
}

// Both sides of each comparison clear the viewport and return their own pixels, so it does not
// matter which argument is evaluated first.
TEST_F(ToolkitScreen, ABoxOrButtonIsDrawnAsDrawButtonWithItsLabel) {
  EXPECT_EQ(Drawn([] { ui::Draw(kOk); }),
            ReferenceButton(gfx::LIGHTGRAY, gfx::WHITE, gfx::SMALL_FONT, gfx::BLACK, "OK"));
  // The extra argument replaces only the label's text; its place, font and colour still come from
  // the table entry.
  EXPECT_EQ(Drawn([] { ui::Draw(kOk, "Bills"); }),
            ReferenceButton(gfx::LIGHTGRAY, gfx::WHITE, gfx::SMALL_FONT, gfx::BLACK, "Bills"));
  const ui::Box coloured{.drawn = kOk.drawn,
                         .label = {.x = 110, .y = 53, .text = "GO", .style = ui::TextStyle::Large,
                                   .colour = gfx::YELLOW},
                         .fill = gfx::BLUE,
                         .edge = gfx::RED};
  EXPECT_EQ(Drawn([&] { ui::Draw(coloured); }),
            ReferenceButton(gfx::BLUE, gfx::RED, gfx::TRIPLEX_FONT, gfx::YELLOW, "GO"));
  // Without a label only the shape is drawn.
  ui::Box plain = coloured;
  plain.label.text = nullptr;
  // A null text must look like an empty label, which writes no pixels.
  EXPECT_EQ(Drawn([&] { ui::Draw(plain); }),
            ReferenceButton(gfx::BLUE, gfx::RED, gfx::TRIPLEX_FONT, gfx::YELLOW, ""));
}

TEST(ButtonHitTest, AButtonAnswersInItsHitAreaWhereverItIsDrawn) {
  struct Case {
    int x, y;
    bool hit;
  };
  // The limits are inclusive: both corners answer, and one pixel further out does not. Each miss
  // is out of range in one direction only, so every check is tested alone. (135, 200) lies far
  // below the drawing and still answers.
  for (const Case& c : {Case{90, 60, true}, Case{180, 479, true}, Case{135, 200, true},
                        Case{89, 100, false}, Case{181, 100, false}, Case{135, 59, false}}) {
    EXPECT_EQ(ui::Hits(kOk, c.x, c.y), c.hit) << c.x << "," << c.y;
  }
}

// Drawn apart from where they answer, as the screens' boxes are.
constexpr ui::ChoiceBox kBox{
    .panel = {.left = 100, .top = 100, .right = 500, .bottom = 200},
    .answers = {{
        {.drawn = {.left = 120, .top = 170, .right = 280, .bottom = 190},
         .hit = {.left = 100, .top = 170, .right = 280, .bottom = 280},
         .label = {.x = 130, .y = 173, .text = "LEFT"}},
        {.drawn = {.left = 320, .top = 170, .right = 480, .bottom = 190},
         .hit = {.left = 320, .top = 170, .right = 480, .bottom = 280},
         .label = {.x = 335, .y = 173, .text = "RIGHT"}},
    }},
};
constexpr ui::TextAt kQuestion[] = {{.x = 206, .y = 110, .text = "Which one?"},
                                    {.x = 206, .y = 124, .text = "Say it."}};

TEST(ChoiceBoxTest, AnswersByHitAreaNotByDrawing) {
  struct Case {
    int x, y;
    std::optional<ui::Choice> answer;
    const char* what;
  };
  // Clicks are in screen coordinates and drawings in viewport ones, which start 17 pixels lower.
  // The drawn top of 170 is therefore screen row 187, the y of the cases marked as drawn.
  const Case cases[] = {
      {200, 187, ui::Choice::First, "first, as drawn"},
      {100, 170, ui::Choice::First, "first, hit area's top left, left of the drawing"},
      {280, 280, ui::Choice::First, "first, hit area's bottom right, below the drawing"},
      {400, 187, ui::Choice::Second, "second, as drawn"},
      {480, 280, ui::Choice::Second, "second, bottom right"},
      {99, 200, std::nullopt, "left of the first"},
      {300, 200, std::nullopt, "between the two"},
      {400, 169, std::nullopt, "above"},
      {200, 281, std::nullopt, "below"},
      {481, 200, std::nullopt, "right of the second"},
  };
  for (const Case& c : cases) EXPECT_EQ(ui::ChoiceAt(kBox, c.x, c.y), c.answer) << c.what;
}

TEST_F(ToolkitScreen, ChoiceBoxIsDrawnOnItsPanelAndWaitsPastMissedClicks) {
  // Red everywhere first, so that the black pixel at (50, 50), outside the panel, can only come
  // from clearing.
  gfx::setfillstyle(gfx::SOLID_FILL, gfx::RED);
  gfx::bar(0, 0, 639, 462);
  ui::DrawChoiceBox(kBox, kQuestion);
  EXPECT_EQ(gfx::getpixel(50, 50), gfx::BLACK);  // the viewport was cleared first
  EXPECT_EQ(gfx::getpixel(110, 190), gfx::DARKGRAY);
  EXPECT_GT(CountColour(206, 110, 400, 140, gfx::WHITE), 0);
  for (const ui::Button& answer : kBox.answers) {
    ui_test::ExpectDrawn(answer);
    EXPECT_GT(CountColour(answer.label.x, answer.label.y, answer.drawn.right, answer.drawn.bottom,
                          gfx::BLACK), 0);
  }
  const std::vector<int> own_labels = Capture(100, 100, 500, 200);
  ui::DrawChoiceBox(kBox, kQuestion, {"Bills", "Jets"});
  EXPECT_NE(Capture(100, 100, 500, 200), own_labels);

  // The first click falls between the two hit areas and the second above them; only the third, in
  // the first answer's hit area but left of its drawing, ends the wait.
  machine().QueueClick(300, 200);
  machine().QueueClick(200, 90);
  machine().QueueClick(110, 275);
  EXPECT_EQ(ui::WaitForChoice(kBox), ui::Choice::First);
  EXPECT_FALSE(machine().CursorVisible());
  // With nothing but a miss queued the box must not return.
  machine().QueueClick(300, 200);
  EXPECT_TRUE(gvn_test::StillWaits([&] { ui::WaitForChoice(kBox); }));
}

}  // namespace
