// The one text style of bonus's screens and text in a colour: every text of the program is the
// small stroked font, horizontal, at 7/6 across and 5/3 up, from its top left corner.
#pragma once
#include <string_view>

#include "platform/gfx.h"

namespace bonus {

inline void UseScreenFont() {
  gfx::settextstyle(gfx::SMALL_FONT, gfx::HORIZ_DIR, gfx::USER_CHAR_SIZE);
  gfx::setusercharsize(7, 6, 5, 3);
  gfx::settextjustify(gfx::LEFT_TEXT, gfx::TOP_TEXT);
}

inline void WriteText(int colour, int x, int y, std::string_view text) {
  gfx::setcolor(colour);
  gfx::outtextxy(x, y, text);
}

}  // namespace bonus
