// What the pool's screens share: the viewport offset between drawing and mouse coordinates, the
// ordinary text style, coloured text, the click wait, the error box, and click areas in screen
// coordinates.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/machine.h"

namespace pool {

// The viewport starts at screen row 17: a hit test in screen y is 17 below the drawn y.
inline constexpr int kViewportTop = 17;

// Small stroked font, horizontal, user size 7/6 by 5/3.
void SetScreenTextStyle();
void WriteText(int colour, int x, int y, std::string_view text);
// MouseShow, WaitForClick, MouseHide.
platform::MouseReading WaitForScreenClick();
// The "ERROR" box with the warning picture, then the viewport cleared and the palette restored.
void ShowError(const std::string& message);

// A rectangle of screen points that answers a click, inclusive.
struct ClickArea {
  int x1, y1, x2, y2;
  bool Contains(int x, int y) const { return x >= x1 && x <= x2 && y >= y1 && y <= y2; }
};
// The click area of a square or button drawn from viewport (x1, y1) to (x2, y2): one pixel inside
// its left and right edges, and from 4 pixels below its top to 2 below its bottom on the screen.
// The pool's boxes have always answered there, a little below where they are drawn.
constexpr ClickArea ShiftedClickArea(int x1, int y1, int x2, int y2) {
  return {x1 + 1, y1 + kViewportTop + 4, x2 - 1, y2 + kViewportTop + 2};
}

}  // namespace pool
