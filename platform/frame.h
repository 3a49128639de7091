// Turning the indexed surface into the colours a screen shows.
#pragma once
#include <cstdint>

namespace platform {

// Writes the surface through the current palette as 0x00RRGGBB pixels (6-bit components widened
// to 8 bits), each surface pixel a scale-by-scale block. `out` holds 480 * scale rows of
// `pitch` pixels, pitch >= 640 * scale.
void RenderFrame(uint32_t* out, int pitch, int scale);

// The same at any size: `out` holds `height` rows of `pitch` pixels, pitch >= width, and output
// pixel (x, y) shows surface pixel (x * 640 / width, y * 480 / height), the one the mouse mapping
// of the letterbox gives for that point. Whole multiples of 640x480 take RenderFrame's path.
void RenderFrameScaled(uint32_t* out, int pitch, int width, int height);

// A 6-bit palette component on the 8-bit scale (0 -> 0, 63 -> 255).
constexpr uint8_t Widen6(unsigned v) { return static_cast<uint8_t>(((v & 63) << 2) | ((v & 63) >> 4)); }

}  // namespace platform
