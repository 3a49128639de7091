// Boxes and buttons as table entries: one entry is both what is drawn and, for a button, where a
// click counts, so a screen's drawing and its hit test read the same data. And the two-answer
// choice box built from two buttons.
#pragma once
#include <array>
#include <optional>
#include <span>
#include <string_view>

#include "platform/gfx.h"
#include "ui/screen_kit.h"

namespace ui {

// Inclusive on every side.
struct Rect {
  int left, top, right, bottom;
};
constexpr bool Contains(const Rect& rect, int x, int y) {
  return x >= rect.left && x <= rect.right && y >= rect.top && y <= rect.bottom;
}

// A text written on a box; no text, nothing written.
struct Label {
  int x = 0, y = 0;
  const char* text = nullptr;
  TextStyle style = TextStyle::Screen;
  int colour = gfx::BLACK;
};

// A rectangle as DrawButton draws it, filled and lit on its top and left edges, with its label.
struct Box {
  Rect drawn;  // viewport
  Label label = {};
  int fill = gfx::LIGHTGRAY;
  int edge = gfx::WHITE;
};

// A box that answers clicks. The hit area is given whole rather than worked out from the drawn
// rectangle, because on several screens it differs from it: foot buttons answer from their top
// down to the bottom of the screen, for one.
struct Button {
  Rect drawn;  // viewport
  Rect hit;    // screen
  Label label = {};
  int fill = gfx::LIGHTGRAY;
  int edge = gfx::WHITE;
};

// DrawButton over a rectangle given in whole numbers: a bar, a blanked area (fill and edge 0).
void DrawShape(const Rect& drawn, int fill, int edge);
void Draw(const Box& box);
void Draw(const Button& button);
// With a text of the caller's at the label's place, for labels that are data (a team's name).
void Draw(const Box& box, std::string_view label_text);
void Draw(const Button& button, std::string_view label_text);
constexpr bool Hits(const Button& button, int x, int y) { return Contains(button.hit, x, y); }

// A question on a solid panel and two answer buttons.
struct ChoiceBox {
  Rect panel;  // viewport
  int panel_colour = gfx::DARKGRAY;
  std::array<Button, 2> answers;
};
enum class Choice { First, Second };

// Clears the viewport, fills the panel, writes the question in white and draws both answers
// (their boxes first, then their labels).
void DrawChoiceBox(const ChoiceBox& box, std::span<const TextAt> question);
// The same with the answers' label texts given by the caller.
void DrawChoiceBox(const ChoiceBox& box, std::span<const TextAt> question,
                   const std::array<std::string_view, 2>& answer_texts);
// The answer a click at screen point (x, y) gives, or nothing when it misses both.
std::optional<Choice> ChoiceAt(const ChoiceBox& box, int x, int y);
// Waits until a click gives an answer.
Choice WaitForChoice(const ChoiceBox& box);

}  // namespace ui
