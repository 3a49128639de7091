// The raw tables of the three fonts compiled into every program. The build converts them from
// Debian's Hershey font files and console font (see platform/fontconv); nothing is read at run time.
#pragma once
#include <cstdint>

namespace gfx::fontdata {

// Characters 32 to 127, one glyph each.
inline constexpr int kFirstChar = 32;
inline constexpr int kCharCount = 96;

// A stroked glyph's vertices in font units, y growing downwards; a vertex with x == kPenUp lifts
// the pen between strokes.
inline constexpr int8_t kPenUp = -128;
struct StrokePoint {
  int8_t x, y;
};
struct StrokeGlyph {
  int8_t left, right;  // the advance is right - left; vertices are drawn relative to left
  uint16_t first;      // index of the first vertex in the font's point table
  uint16_t count;
};
struct StrokeFont {
  const StrokeGlyph* glyphs;  // kCharCount entries
  const StrokePoint* points;
  int cap_top;    // top of the capitals
  int baseline;   // bottom of the capitals
  int descender;  // bottom of the lowest descender
};

extern const StrokeFont kTriplex;
extern const StrokeFont kSmall;
// 8 rows of 8 pixels per character, the most significant bit leftmost.
extern const uint8_t kBitmap8x8[kCharCount][8];

}  // namespace gfx::fontdata
