// What every screen is written with: where the viewport starts, the keys, the text styles, text
// in a colour, the click wait, the error box and asking until a typed value is valid.
//
// Screens draw in viewport coordinates; the mouse reports screen coordinates.
#pragma once
#include <functional>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/gfx.h"
#include "platform/machine.h"

namespace ui {

// The viewport starts at screen row 17, below the menu bar: a hit test in screen y is 17 below
// the drawn y of the same thing.
inline constexpr int kViewportTop = 17;
inline constexpr int kScreenRight = gfx::kScreenWidth - 1;
inline constexpr int kScreenBottom = gfx::kScreenHeight - 1;

// Keys as the keyboard delivers them. An extended key (cursor and function keys) comes as
// kExtendedKey and then its scan code.
inline constexpr int kKeyBackspace = 8;
inline constexpr int kKeyEnter = 13;
inline constexpr int kKeyEsc = 27;
inline constexpr int kExtendedKey = 0;

enum class TextStyle {
  Screen,       // lists, prompts, labels: small font at 7/6 by 5/3
  Menu,         // menu bar, drop-down menus, dialog bodies: small font at 1:1
  DialogTitle,  // the built-in 8x8 font
  Large,        // the week selector's EXIT: triplex at size 1
  Adjustment,   // the adjustment screen: small font at 7/6 by 7/6
  Banner,       // the installer's "Installing files" and "GOOD LUCK !!": triplex at 2/2 by 2/2
};
// Sets font, size and justification (always left and top) together, so no part of the style
// before is left over.
void SetTextStyle(TextStyle style);

void WriteText(int colour, int x, int y, std::string_view text);

// A text at its own place, for tables of texts.
struct TextAt {
  int x, y;
  const char* text;
};
void WriteTexts(int colour, std::span<const TextAt> texts);

// The prompt of a screen: its lines from the top left corner, 14 apart.
inline constexpr int kPromptPitch = 14;
void WritePrompt(int colour, std::initializer_list<std::string_view> lines);

// MouseShow, WaitForClick, MouseHide: the one way a screen waits for the mouse.
platform::MouseReading WaitForScreenClick();

// The error box of the screens: MessageBox titled "ERROR" with the warning picture, then the
// viewport cleared and the palette the picture changed put back.
void ShowError(const std::string& message);

// A typed answer brought to the form it is kept in, or nothing when it is not valid.
using ValidForm = std::function<std::optional<std::string>(const std::string& typed)>;
// Asks in an input box until the answer is blank (then `kept` is the result) or valid (then its
// valid form is); an invalid answer is explained with ShowError(refusal) and asked for again.
// Leaves the viewport cleared.
std::string AskUntilValid(const std::string& title, const std::string& prompt,
                          const std::string& current, const std::string& kept,
                          const ValidForm& valid_form, const std::string& refusal);

}  // namespace ui
