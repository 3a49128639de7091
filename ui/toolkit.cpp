/*
 * Draws dialogs and buttons, polls the mouse and reads keys through gfx and the current
 * platform::Machine. StartGraphics has to run before anything here draws. Both boxes begin with
 * the same frame, break their text with BoxLines and then wait on the keyboard; the input box
 * hands over to ReadLineAt through the drawing position. Showing and hiding the mouse share one
 * flag, which a reset clears. SelectWeek waits on clicks instead, until the week selector's hit
 * test gives an answer.
 */
#include "ui/toolkit.h"

#include <algorithm>
#include <array>
#include <iostream>
#include <string_view>

#include "platform/gfx.h"
#include "platform/program_end.h"
#include "storage/dbf_table.h"
#include "ui/screen_kit.h"
#include "ui/week_selector.h"

namespace ui {

namespace {

// Texts are at most 255 characters long.
constexpr std::size_t kMaxTextLength = 255;

// Mouse module state.
bool cursor_visible = false;
int mouse_buttons = 0;  // as the driver reported at reset; kept for completeness

// Registration happens once per program; a failure names the item and ends the program.
void RegisterOrEnd(int result, const char* item) {
  // BGI registration returns a negative number on failure; zero and above are valid results.
  if (result >= 0) return;
  std::cout << item << ':' << gfx::grapherrormsg(gfx::graphresult()) << std::endl;
  throw platform::ProgramEnd{1};
}

// The frame shared by the message and the input box, centred on the whole screen.
struct DialogFrame {
  int x0, y0;
};

// With a 640x480 screen this gives x0 = (639 - 250) / 2 = 194 and y0 = (479 - 110) / 2 = 184.
DialogFrame FrameOrigin() { return {(gfx::getmaxx() - 250) / 2, (gfx::getmaxy() - 110) / 2}; }

// Changes only a to z and leaves other bytes as they are; the text comes by value, so the caller's
// title is untouched.
std::string Capitals(std::string text) {
  for (char& c : text) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return text;
}

// Clears the viewport first, so whatever the screen showed is gone and the caller has to redraw it
// after the box.
DialogFrame DrawDialogFrame(const std::string& title) {
  gfx::clearviewport();
  const DialogFrame frame = FrameOrigin();
  const int x0 = frame.x0, y0 = frame.y0;
  gfx::setfillstyle(gfx::SOLID_FILL, gfx::LIGHTGRAY);
  gfx::bar(x0, y0, x0 + 250, y0 + 110);
  gfx::setfillstyle(gfx::SOLID_FILL, gfx::BLUE);
  gfx::bar(x0 + 2, y0 + 2, x0 + 248, y0 + 18);
  SetTextStyle(TextStyle::DialogTitle);
  WriteText(gfx::WHITE, x0 + 10, y0 + 7, Capitals(title));
  return frame;
}

void SetBodyStyle() {
  SetTextStyle(TextStyle::Menu);
  gfx::setcolor(gfx::BLACK);
}

// A key press read whole: an extended key (a zero, then its scan code) is taken as one press.
int ReadKeyPress(bool* extended) {
  platform::Machine& machine = platform::CurrentMachine();
  int key = machine.ReadKey();
  *extended = key == kExtendedKey;
  // Without this second read the scan code would come back as the next key: cursor up, scan code
  // 72, would type an H.
  if (*extended) key = machine.ReadKey();
  return key;
}

}  // namespace

// Registration comes before initgraph, which looks among the registered drivers before it tries to
// load one from disk.
void StartGraphics() {
  RegisterOrEnd(gfx::registerbgidriver("egavga"), "EGAVGA");
  RegisterOrEnd(gfx::registerbgifont("trip"), "TRIPLEX");
  RegisterOrEnd(gfx::registerbgifont("litt"), "LITT");
  int driver = gfx::DETECT;
  int mode = 0;
  gfx::initgraph(&driver, &mode, "");
}

bool MouseReset() {
  int buttons = 0;
  const bool present = platform::CurrentMachine().ResetMouse(&buttons);
  mouse_buttons = buttons;
  // Keeps the flag in step with the reset; a stale true would make the next MouseShow return
  // without showing anything.
  cursor_visible = false;
  return present;
}

void MouseShow() {
  if (cursor_visible) return;
  platform::CurrentMachine().SetCursorVisible(true);
  cursor_visible = true;
}

void MouseHide() {
  if (!cursor_visible) return;
  platform::CurrentMachine().SetCursorVisible(false);
  cursor_visible = false;
}

MouseReading MouseState() { return platform::CurrentMachine().PollMouse(); }

// Waiting for release first keeps a button still held from the last click from counting again. The
// reading returned is the first one with a button down, so its position is that of the press.
MouseReading WaitForClick() {
  MouseReading reading = MouseState();
  while (reading.buttons != 0) reading = MouseState();
  while (reading.buttons == 0) reading = MouseState();
  return reading;
}

void DrawButton(int16_t x1, int16_t y1, int16_t x2, int16_t y2, int16_t fill, int16_t edge) {
  gfx::setfillstyle(gfx::SOLID_FILL, fill);
  gfx::setcolor(edge);
  gfx::bar(x1, y1, x2, y2);
  // Both edge lines reach x1 - 1, one pixel left of the fill, so erasing with 0 / 0 clears that
  // column too.
  gfx::line(x1 - 1, y1, x2, y1);
  gfx::line(x1 - 1, y1, x1 - 1, y2);
}

void SetDefaultPalette() {
  struct Entry {
    int red, green, blue;
  };
  // The position in the table is the colour number, so the order matters; components run from 0 to
  // 63.
  static constexpr std::array<Entry, 16> kStandard{{
      {0, 0, 0},    {0, 0, 43},   {0, 43, 0},   {0, 43, 43},
      {43, 0, 0},   {43, 0, 43},  {43, 23, 0},  {53, 53, 53},
      {43, 43, 43}, {0, 0, 63},   {0, 63, 0},   {0, 63, 63},
      {63, 0, 0},   {63, 0, 63},  {63, 63, 0},  {63, 63, 63},
  }};
  for (int colour = 0; colour < 16; ++colour) {
    const Entry& e = kStandard[static_cast<std::size_t>(colour)];
    gfx::setrgbpalette(colour, e.red, e.green, e.blue);
  }
}

bool FileExists(const std::string& name) { return storage::FileExists(name); }

std::vector<std::string> BoxLines(std::string_view text, const LineCuts& cuts) {
  std::vector<std::string> lines;
  // The width follows the number of finished lines, so it changes as soon as end_line has run.
  std::string line;
  // A width of 0 would never take a character.
  auto width = [&] { return std::max<std::size_t>(cuts.WidthOf(lines.size()), 1); };
  auto end_line = [&] {
    lines.push_back(line);
    line.clear();
  };
  for (std::size_t at = text.find_first_not_of(' '); at != std::string_view::npos;
       at = text.find_first_not_of(' ', at)) {
    const std::size_t end = std::min(text.find(' ', at), text.size());
    std::string_view word = text.substr(at, end - at);
    at = end;
    // The 1 is the blank between words: with width 34, a line of 30 takes a word of 3 (30 + 1 + 3
    // = 34) but not one of 4.
    if (!line.empty() && line.size() + 1 + word.size() > width()) end_line();
    if (!line.empty()) line += ' ';
    while (line.size() + word.size() > width()) {
      const std::size_t room = width() - line.size();
      line += word.substr(0, room);
      word.remove_prefix(room);
      end_line();
    }
    line += word;
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}

std::string ReadLineAt() {
  // The start is read once and kept, so each redraw erases and writes at the same place.
  const int x = gfx::getx();
  const int y = gfx::gety();
  std::string text;
  auto redraw = [&] {
    DrawButton(static_cast<int16_t>(x), static_cast<int16_t>(y), static_cast<int16_t>(x + 200),
               static_cast<int16_t>(y + 16), 0, 0);
    gfx::setcolor(gfx::CYAN);
    gfx::outtextxy(x, y, text);
  };
  for (;;) {
    bool extended = false;
    const int key = ReadKeyPress(&extended);
    // Cursor and function keys have no character to add.
    if (extended) continue;
    if (key == kKeyEnter) return text;
    if (key == kKeyBackspace) {
      // Backspace on an empty text changes nothing, but the redraw below still wipes a value shown
      // in the field.
      if (!text.empty()) text.pop_back();
    } else if (text.size() < kMaxTextLength) {
      text.push_back(static_cast<char>(key));
    }
    redraw();
  }
}

void MessageBox(const std::string& title, const std::string& message, const std::string& picture) {
  const DialogFrame frame = DrawDialogFrame(title);
  const int x0 = frame.x0, y0 = frame.y0;
  ShowBitmap(picture, static_cast<int16_t>(x0 + 2), static_cast<int16_t>(y0 + 60));
  // The title left its own font set, so the body style has to be chosen before the message is
  // written.
  SetBodyStyle();
  // The first lines sit to the right of the picture; later ones use the full width.
  const std::vector<std::string> lines = BoxLines(message, kMessageCuts);
  for (std::size_t line = 0; line < lines.size(); ++line) {
    const int left = line < kMessageCuts.narrow_lines ? x0 + 50 : x0 + 2;
    gfx::outtextxy(left, y0 + 26 + 16 * static_cast<int>(line), lines[line]);
  }
  bool extended = false;
  ReadKeyPress(&extended);
}

std::string InputBox(const std::string& title, const std::string& prompt, const std::string& current) {
  const DialogFrame frame = DrawDialogFrame(title);
  const int x0 = frame.x0, y0 = frame.y0;
  gfx::setfillstyle(gfx::SOLID_FILL, gfx::BLACK);
  gfx::bar(x0 + 2, y0 + 84, x0 + 248, y0 + 108);
  SetBodyStyle();
  const std::vector<std::string> lines = BoxLines(prompt, kPromptCuts);
  for (std::size_t line = 0; line < lines.size(); ++line)
    gfx::outtextxy(x0 + 4, y0 + 26 + 16 * static_cast<int>(line), lines[line]);
  gfx::setcolor(gfx::CYAN);
  gfx::outtextxy(x0 + 8, y0 + 90, current);
  // ReadLineAt takes its place from here, so the first ordinary key replaces the current value on
  // screen. Typing starts from an empty text, not from that value.
  gfx::moveto(x0 + 8, y0 + 90);
  return ReadLineAt();
}

std::string SelectWeek() {
  DrawWeekSelector();
  std::optional<std::string> result;
  // A click that hits no button gives no value, and the wait starts again without redrawing.
  while (!result) {
    const MouseReading click = WaitForScreenClick();
    result = WeekAt(click.x, click.y);
  }
  gfx::clearviewport();
  return *result;
}

}  // namespace ui
