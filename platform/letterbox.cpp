#include "platform/letterbox.h"

#include <algorithm>

#include "platform/gfx.h"

namespace platform {

ScreenPlacement PlaceScreen(int window_width, int window_height) {
  constexpr int w = gfx::kScreenWidth, h = gfx::kScreenHeight;
  window_width = std::max(window_width, 1);
  window_height = std::max(window_height, 1);
  // The widest 4:3 area of whole pixels: as wide as the window unless that is too tall.
  int width = window_width, height = window_width * h / w;
  if (height > window_height) {
    height = window_height;
    width = window_height * w / h;
  }
  width = std::max(width, 1);
  height = std::max(height, 1);
  return {(window_width - width) / 2, (window_height - height) / 2, width, height};
}

void WindowToScreen(const ScreenPlacement& p, int window_x, int window_y, int* screen_x, int* screen_y) {
  const long x = static_cast<long>(window_x - p.x) * gfx::kScreenWidth / std::max(p.width, 1);
  const long y = static_cast<long>(window_y - p.y) * gfx::kScreenHeight / std::max(p.height, 1);
  *screen_x = static_cast<int>(std::clamp<long>(window_x < p.x ? -1 : x, 0, gfx::kScreenWidth - 1));
  *screen_y = static_cast<int>(std::clamp<long>(window_y < p.y ? -1 : y, 0, gfx::kScreenHeight - 1));
}

ScreenPlacement FirstWindowPlace(const DesktopArea& usable, const WindowFrame& frame) {
  const int room_w = usable.width - frame.left - frame.right, room_h = usable.height - frame.top - frame.bottom;
  // Halves of a whole scale: 2 is 1x, 3 is 1.5x, ...
  int halves = 2;
  while (gfx::kScreenWidth * (halves + 1) / 2 <= room_w && gfx::kScreenHeight * (halves + 1) / 2 <= room_h) ++halves;
  const int width = gfx::kScreenWidth * halves / 2, height = gfx::kScreenHeight * halves / 2;
  // Centred in the room the frame leaves; a desktop smaller than 1x keeps the frame's top left
  // corner on it, where the title bar and its buttons are.
  const int x = usable.x + frame.left + std::max(0, (room_w - width) / 2);
  const int y = usable.y + frame.top + std::max(0, (room_h - height) / 2);
  return {x, y, width, height};
}

}  // namespace platform
