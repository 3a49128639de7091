/*
 * Draws boxes, buttons and the two-answer question panel, and turns clicks into answers. The
 * public drawing functions resolve a label to a text first, then share one path: shape by
 * DrawShape, text by WriteLabel. Drawing uses viewport coordinates while hit tests use screen
 * coordinates, so moving a button means changing both of its rectangles. A choice box is drawn
 * first and then waited on, as WaitForChoice draws nothing itself.
 */
#include "ui/button.h"

#include <cstdint>

#include "ui/toolkit.h"

namespace ui {

namespace {

void WriteLabel(const Label& label, std::string_view text) {
  // Returns before the style is set, so an empty label leaves the current text style alone.
  if (text.empty()) return;
  SetTextStyle(label.style);
  WriteText(label.colour, label.x, label.y, text);
}

// A string_view must not be built from a null pointer, so a label without text becomes an empty
// view, which WriteLabel skips.
std::string_view TextOf(const Label& label) {
  return label.text ? std::string_view(label.text) : std::string_view();
}

void DrawChoices(const ChoiceBox& box, std::span<const TextAt> question,
                 const std::array<std::string_view, 2>& answer_texts) {
  gfx::clearviewport();
  gfx::setfillstyle(gfx::SOLID_FILL, box.panel_colour);
  gfx::bar(box.panel.left, box.panel.top, box.panel.right, box.panel.bottom);
  SetTextStyle(TextStyle::Screen);
  WriteTexts(gfx::WHITE, question);
  for (const Button& answer : box.answers) DrawShape(answer.drawn, answer.fill, answer.edge);
  for (std::size_t i = 0; i < box.answers.size(); ++i)
    WriteLabel(box.answers[i].label, answer_texts[i]);
}

}  // namespace

// The sides are narrowed to 16 bits unchecked, so they must fit in that range.
void DrawShape(const Rect& drawn, int fill, int edge) {
  DrawButton(static_cast<int16_t>(drawn.left), static_cast<int16_t>(drawn.top),
             static_cast<int16_t>(drawn.right), static_cast<int16_t>(drawn.bottom),
             static_cast<int16_t>(fill), static_cast<int16_t>(edge));
}

void Draw(const Box& box) { Draw(box, TextOf(box.label)); }

void Draw(const Button& button) { Draw(button, TextOf(button.label)); }

void Draw(const Box& box, std::string_view label_text) {
  DrawShape(box.drawn, box.fill, box.edge);
  WriteLabel(box.label, label_text);
}

void Draw(const Button& button, std::string_view label_text) {
  Draw(Box{.drawn = button.drawn, .label = button.label, .fill = button.fill, .edge = button.edge},
       label_text);
}

void DrawChoiceBox(const ChoiceBox& box, std::span<const TextAt> question) {
  DrawChoices(box, question, {TextOf(box.answers[0].label), TextOf(box.answers[1].label)});
}

void DrawChoiceBox(const ChoiceBox& box, std::span<const TextAt> question,
                   const std::array<std::string_view, 2>& answer_texts) {
  DrawChoices(box, question, answer_texts);
}

// Where the two hit areas overlap, the first answer wins.
std::optional<Choice> ChoiceAt(const ChoiceBox& box, int x, int y) {
  if (Hits(box.answers[0], x, y)) return Choice::First;
  if (Hits(box.answers[1], x, y)) return Choice::Second;
  return std::nullopt;
}

// A click that misses both answers is dropped and the wait starts again; there is no other way
// out.
Choice WaitForChoice(const ChoiceBox& box) {
  for (;;) {
    const platform::MouseReading click = WaitForScreenClick();
    if (std::optional<Choice> choice = ChoiceAt(box, click.x, click.y)) return *choice;
  }
}

}  // namespace ui
