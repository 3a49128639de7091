/*
 * Sets text styles, writes text, and runs the simple dialogues built on clicks, error boxes and
 * input boxes. WriteText uses whatever style is in force, so callers choose one with SetTextStyle
 * first. The dialogues clear the viewport when they finish, so the caller has to redraw what was
 * there.
 */
#include "ui/screen_kit.h"

#include <array>

#include "storage/text.h"
#include "ui/toolkit.h"

namespace ui {

namespace {

struct StyleParts {
  int font;
  int size;
  // The user character size, for the stroked fonts; none keeps the font's own size.
  std::optional<std::array<int, 4>> user_size;
};

// User sizes are multiplier and divisor pairs, width before height: Screen's 7, 6, 5, 3 means 7/6
// as wide and 5/3 as tall. Large shares the final return with any value outside the enumeration.
StyleParts PartsOf(TextStyle style) {
  switch (style) {
    case TextStyle::Screen: return {gfx::SMALL_FONT, 1, std::array{7, 6, 5, 3}};
    case TextStyle::Menu: return {gfx::SMALL_FONT, 1, std::array{2, 2, 2, 2}};
    case TextStyle::DialogTitle: return {gfx::DEFAULT_FONT, 1, std::nullopt};
    case TextStyle::Adjustment: return {gfx::SMALL_FONT, 1, std::array{7, 6, 7, 6}};
    case TextStyle::Banner: return {gfx::TRIPLEX_FONT, 1, std::array{2, 2, 2, 2}};
    case TextStyle::Large: break;
  }
  return {gfx::TRIPLEX_FONT, 1, std::nullopt};
}

}  // namespace

void SetTextStyle(TextStyle style) {
  const StyleParts parts = PartsOf(style);
  gfx::settextstyle(parts.font, gfx::HORIZ_DIR, parts.size);
  if (parts.user_size) {
    const auto& [mult_x, div_x, mult_y, div_y] = *parts.user_size;
    gfx::setusercharsize(mult_x, div_x, mult_y, div_y);
  }
  gfx::settextjustify(gfx::LEFT_TEXT, gfx::TOP_TEXT);
}

void WriteText(int colour, int x, int y, std::string_view text) {
  gfx::setcolor(colour);
  gfx::outtextxy(x, y, text);
}

void WriteTexts(int colour, std::span<const TextAt> texts) {
  for (const TextAt& text : texts) WriteText(colour, text.x, text.y, text.text);
}

// Lines start at the viewport's top left corner, kPromptPitch apart; an empty line still takes up
// its row.
void WritePrompt(int colour, std::initializer_list<std::string_view> lines) {
  int y = 0;
  for (std::string_view line : lines) {
    WriteText(colour, 0, y, line);
    y += kPromptPitch;
  }
}

// The pointer is shown just for the wait, so it is hidden again before the caller draws.
platform::MouseReading WaitForScreenClick() {
  MouseShow();
  const platform::MouseReading click = WaitForClick();
  MouseHide();
  return click;
}

void ShowError(const std::string& message) {
  MessageBox("ERROR", message, "warning.001");
  gfx::clearviewport();
  SetDefaultPalette();
}

// A blank entry, such as two spaces, returns `kept`, which need not equal `current`. Other input
// goes to valid_form untrimmed, and its result is returned in place of the typed text. After a
// refusal the box opens again with `current`, not the refused entry.
std::string AskUntilValid(const std::string& title, const std::string& prompt,
                          const std::string& current, const std::string& kept,
                          const ValidForm& valid_form, const std::string& refusal) {
  for (;;) {
    const std::string typed = InputBox(title, prompt, current);
    gfx::clearviewport();
    if (storage::Trim(typed).empty()) return kept;
    if (std::optional<std::string> valid = valid_form(typed)) return *valid;
    ShowError(refusal);
  }
}

}  // namespace ui
