// The screen and input toolkit that every screen shares: graphics start-up, the mouse, buttons,
// the standard palette, line input, message and input boxes, the week selector and pictures.
// Drawing is in viewport coordinates; mouse positions are screen coordinates.
#pragma once
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/machine.h"

namespace ui {

using platform::MouseReading;

// Registers the linked-in driver and fonts and enters the 640x480, 16-colour mode. A failed
// registration prints "NAME:message" and ends the program with status 1 (platform::ProgramEnd).
void StartGraphics();

// Mouse: reset (false when no driver), show and hide through the visible flag, state at once,
// and the wait for a press (after all buttons are up).
bool MouseReset();
void MouseShow();
void MouseHide();
MouseReading MouseState();
MouseReading WaitForClick();

// A filled rectangle with a lit top and left edge: fill 7 / edge 15 is a button, 0 / 0 erases.
void DrawButton(int16_t x1, int16_t y1, int16_t x2, int16_t y2, int16_t fill, int16_t edge);
void SetDefaultPalette();
bool FileExists(const std::string& name);

// Where a box cuts its text into lines: the first `narrow_lines` lines hold `narrow` characters
// each, every later line `wide`.
struct LineCuts {
  std::size_t narrow_lines, narrow, wide;
  std::size_t WidthOf(std::size_t line) const { return line < narrow_lines ? narrow : wide; }
};
// MessageBox: three lines of 34 beside its picture, then lines of 40 below it.
inline constexpr LineCuts kMessageCuts{3, 34, 40};
// InputBox: lines of 41 above the input field.
inline constexpr LineCuts kPromptCuts{0, 41, 41};
// The text's words (runs of characters other than blanks), in order and one blank apart, laid out
// on the box's lines: a word that does not fit what is left of a line starts the next line, and
// only a word longer than a whole line is cut, at the line's end. A text needs no blanks of its
// own to place its words, and any it has beyond one between two words are dropped.
std::vector<std::string> BoxLines(std::string_view text, const LineCuts& cuts);

// One line typed at the current drawing position, up to Enter (Backspace edits).
std::string ReadLineAt();
// A framed box with a title, a picture and a message laid out on its lines; waits for any key.
void MessageBox(const std::string& title, const std::string& message, const std::string& picture);
// A framed box with a title, a prompt laid out on its lines and the current value; returns what
// is typed (empty when Enter is pressed at once).
std::string InputBox(const std::string& title, const std::string& prompt, const std::string& current);
// The week selector: "P1".."P9", "01".."30" or "exit".
std::string SelectWeek();

// Draws a 16-colour BMP with its lower left corner at (x, y); answers other files with a text.
void ShowBitmap(const std::string& file_name, int16_t x, int16_t y);
// The same for a picture's bytes held in memory.
void ShowBitmapBytes(std::span<const uint8_t> bytes, int16_t x, int16_t y);

}  // namespace ui
