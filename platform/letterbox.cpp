#include "platform/letterbox.h"

#include <algorithm>

#include "platform/gfx.h"

namespace platform {

ScreenPlacement PlaceScreen(int window_width, int window_height) {
  constexpr int w = gfx::kScreenWidth, h = gfx::kScreenHeight;
  window_width = std::max(window_width, 1);
  window_height = std::max(window_height, 1);
  const int whole = std::min(window_width / w, window_height / h);
  if (whole >= 1) {
    return {(window_width - whole * w) / 2, (window_height - whole * h) / 2, whole * w, whole * h};
  }
  // Smaller than 640x480: the largest 4:3 area that fits.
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

}  // namespace platform
