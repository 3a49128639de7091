#include "platform/frame.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "platform/gfx.h"

namespace platform {

void RenderFrame(uint32_t* out, int pitch, int scale) {
  std::array<uint32_t, 16> colours{};
  for (int i = 0; i < 16; ++i) {
    const gfx::Rgb c = gfx::PaletteEntry(i);
    colours[i] = (uint32_t{Widen6(c.r)} << 16) | (uint32_t{Widen6(c.g)} << 8) | Widen6(c.b);
  }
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
    for (int copy = 1; copy < scale; ++copy) std::memcpy(row + static_cast<size_t>(copy) * pitch, row, row_pixels * sizeof(uint32_t));
  }
}

}  // namespace platform
