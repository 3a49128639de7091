/*
 * Text, click and error helpers over shared graphics state: WriteText sets only the colour, so the
 * text style must be chosen beforehand.
 */
#include "pool/pool_screen.h"

#include "platform/gfx.h"
#include "ui/toolkit.h"

namespace pool {

void SetScreenTextStyle() {
  gfx::settextstyle(gfx::SMALL_FONT, gfx::HORIZ_DIR, 1);
  gfx::setusercharsize(7, 6, 5, 3);
  gfx::settextjustify(gfx::LEFT_TEXT, gfx::TOP_TEXT);
}

void WriteText(int colour, int x, int y, std::string_view text) {
  gfx::setcolor(colour);
  gfx::outtextxy(x, y, text);
}

platform::MouseReading WaitForScreenClick() {
  // The pointer is visible only during the wait, so callers draw with it hidden.
  ui::MouseShow();
  const platform::MouseReading click = ui::WaitForClick();
  ui::MouseHide();
  return click;
}

void ShowError(const std::string& message) {
  ui::MessageBox("ERROR", message, "warning.001");
  // Wipes the caller's drawing too, so it must redraw afterwards.
  gfx::clearviewport();
  ui::SetDefaultPalette();
}

}  // namespace pool
