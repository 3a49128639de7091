/*
 * Expands the screen's colour indexes into 32-bit pixels in a buffer the caller owns. Both
 * renderers build a 16-entry colour table once per frame and look each pixel up in it, without
 * blending neighbours. Pixels between the drawn width and the pitch are left untouched.
 */
#include "platform/frame.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

#include "platform/gfx.h"

namespace platform {

namespace {

std::array<uint32_t, 16> Colours() {
  std::array<uint32_t, 16> colours{};
  for (int i = 0; i < 16; ++i) {
    const gfx::Rgb c = gfx::PaletteEntry(i);
    colours[i] = (uint32_t{Widen6(c.r)} << 16) | (uint32_t{Widen6(c.g)} << 8) | Widen6(c.b);
  }
  return colours;
}

}  // namespace

void RenderFrame(uint32_t* out, int pitch, int scale) {
  const std::array<uint32_t, 16> colours = Colours();
  const unsigned char* source = gfx::ScreenIndexes();
  const size_t row_pixels = static_cast<size_t>(gfx::kScreenWidth) * scale;
  for (int y = 0; y < gfx::kScreenHeight; ++y) {
    uint32_t* row = out + static_cast<size_t>(y) * scale * pitch;
    const unsigned char* indexes = source + static_cast<size_t>(y) * gfx::kScreenWidth;
    if (scale == 1) {
      for (int x = 0; x < gfx::kScreenWidth; ++x) row[x] = colours[indexes[x] & 15];
    } else if (scale == 2) {
      for (int x = 0; x < gfx::kScreenWidth; ++x) row[2 * x] = row[2 * x + 1] = colours[indexes[x] & 15];
    } else {
      for (int x = 0; x < gfx::kScreenWidth; ++x) std::fill_n(row + static_cast<size_t>(x) * scale, scale, colours[indexes[x] & 15]);
    }
    // The block's first row is complete by now and is copied down. Pitch counts pixels; only the
    // length is in bytes.
    for (int copy = 1; copy < scale; ++copy) std::memcpy(row + static_cast<size_t>(copy) * pitch, row, row_pixels * sizeof(uint32_t));
  }
}

void RenderFrameScaled(uint32_t* out, int pitch, int width, int height) {
  if (width <= 0 || height <= 0) return;
  const int whole = width / gfx::kScreenWidth;
  // 1280x960 gives 2 and passes; 1280x720 fails on height and is sampled below.
  if (whole >= 1 && width == whole * gfx::kScreenWidth && height == whole * gfx::kScreenHeight) {
    RenderFrame(out, pitch, whole);
    return;
  }
  const std::array<uint32_t, 16> colours = Colours();
  std::vector<int> source_x(static_cast<size_t>(width));
  // At width 960, x = 0, 1, 2, 3 take columns 0, 0, 1, 2.
  for (int x = 0; x < width; ++x) source_x[x] = static_cast<int>(static_cast<long>(x) * gfx::kScreenWidth / width);
  const unsigned char* source = gfx::ScreenIndexes();
  int previous_y = -1;
  for (int y = 0; y < height; ++y) {
    uint32_t* row = out + static_cast<size_t>(y) * pitch;
    const int sy = static_cast<int>(static_cast<long>(y) * gfx::kScreenHeight / height);
    // sy does not decrease as y grows, so repeats are adjacent. Starting previous_y at -1 keeps
    // row 0 from copying out of memory before the buffer.
    if (sy == previous_y) {
      std::memcpy(row, row - pitch, static_cast<size_t>(width) * sizeof(uint32_t));
      continue;
    }
    previous_y = sy;
    const unsigned char* indexes = source + static_cast<size_t>(sy) * gfx::kScreenWidth;
    for (int x = 0; x < width; ++x) row[x] = colours[indexes[source_x[x]] & 15];
  }
}

}  // namespace platform
