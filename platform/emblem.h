// The program's emblem: a weather vane over a football, 32 by 32 pixels in 16 colours of its own
// on a clear ground. The window shows it as its icon; the picture generator writes it as the
// icon file of the distribution.
#pragma once
#include <array>
#include <cstdint>

namespace platform {

inline constexpr int kEmblemSize = 32;
inline constexpr int kEmblemClear = -1;  // a pixel through which the ground shows

struct EmblemColour {
  uint8_t red, green, blue;  // 0-255
};
// The emblem's colours; index 0 is black.
extern const std::array<EmblemColour, 16> kEmblemPalette;

// The colour index (0-15) of pixel (x, y), top row first, or kEmblemClear; kEmblemClear outside
// the emblem too.
int EmblemPixel(int x, int y);

}  // namespace platform
