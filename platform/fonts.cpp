#include <cmath>

#include "platform/font.h"
#include "platform/font_data.h"

namespace gfx {
namespace {

using fontdata::kCharCount;
using fontdata::kFirstChar;

int GlyphIndex(unsigned char c) {
  const int i = static_cast<int>(c) - kFirstChar;
  return (i >= 0 && i < kCharCount) ? i : '?' - kFirstChar;
}

int Round(double v) { return static_cast<int>(std::lround(v)); }

// A Hershey font scaled so that a line (capital top to descender bottom) is `line_height` pixels
// at scale 1, and widened by `stretch`.
class StrokedFont : public Font {
 public:
  StrokedFont(const fontdata::StrokeFont& data, double line_height, double stretch)
      : data_(data), unit_(line_height / (data.descender - data.cap_top)), stretch_(stretch) {}

  double Advance(unsigned char c, TextScale scale) const override {
    const fontdata::StrokeGlyph& g = data_.glyphs[GlyphIndex(c)];
    return (g.right - g.left) * unit_ * stretch_ * scale.x;
  }
  double Height(TextScale scale) const override { return (data_.descender - data_.cap_top) * unit_ * scale.y; }
  double Baseline(TextScale scale) const override { return (data_.baseline - data_.cap_top) * unit_ * scale.y; }

  void DrawGlyph(unsigned char c, double x, double y, TextScale scale, TextDirection direction,
                 GlyphCanvas& canvas) const override {
    const fontdata::StrokeGlyph& g = data_.glyphs[GlyphIndex(c)];
    bool pen_down = false;
    int last_x = 0, last_y = 0;
    for (int i = 0; i < g.count; ++i) {
      const fontdata::StrokePoint& p = data_.points[g.first + i];
      if (p.x == fontdata::kPenUp) {
        pen_down = false;
        continue;
      }
      const double along = (p.x - g.left) * unit_ * stretch_ * scale.x;
      const double down = (p.y - data_.cap_top) * unit_ * scale.y;
      int sx = 0, sy = 0;
      if (direction == TextDirection::Horizontal) {
        sx = Round(x + along);
        sy = Round(y + down);
      } else {
        sx = Round(x + down);
        sy = Round(y - along);
      }
      if (pen_down) canvas.Line(last_x, last_y, sx, sy);
      last_x = sx;
      last_y = sy;
      pen_down = true;
    }
    // A glyph of a single vertex (a dot) still shows.
    if (g.count == 1 && pen_down) canvas.Dot(last_x, last_y);
  }

 private:
  const fontdata::StrokeFont& data_;
  double unit_;
  double stretch_;
};

// The 8x8 console font; a scale of n draws each font pixel as an n-by-n block.
class BitmapFont : public Font {
 public:
  double Advance(unsigned char, TextScale scale) const override { return 8.0 * Block(scale.x); }
  double Height(TextScale scale) const override { return 8.0 * Block(scale.y); }
  double Baseline(TextScale scale) const override { return 7.0 * Block(scale.y); }

  void DrawGlyph(unsigned char c, double x, double y, TextScale scale, TextDirection direction,
                 GlyphCanvas& canvas) const override {
    const int bx = Block(scale.x), by = Block(scale.y);
    const int ox = Round(x), oy = Round(y);
    const uint8_t* rows = fontdata::kBitmap8x8[GlyphIndex(c)];
    for (int row = 0; row < 8; ++row) {
      for (int col = 0; col < 8; ++col) {
        if (!(rows[row] & (0x80 >> col))) continue;
        for (int dy = 0; dy < by; ++dy) {
          for (int dx = 0; dx < bx; ++dx) {
            if (direction == TextDirection::Horizontal) {
              canvas.Dot(ox + col * bx + dx, oy + row * by + dy);
            } else {
              canvas.Dot(ox + row * by + dy, oy - col * bx - dx);
            }
          }
        }
      }
    }
  }

 private:
  static int Block(double s) { return s < 1.0 ? 1 : static_cast<int>(s); }
};

// Line heights at scale 1 (the user size 1:1): triplex about 28 px, small about 8 px. The small
// font is drawn a little wider than its strokes' own proportions (about 5 px a character at 1:1),
// which stays legible at its tiny height while the longest prompt still fits the screen's width.
const StrokedFont triplex(fontdata::kTriplex, 28.0, 1.0);
const StrokedFont small(fontdata::kSmall, 8.0, 1.14);
const BitmapFont bitmap;

}  // namespace

const Font* FontByNumber(int font) {
  switch (font) {
    case 0: return &bitmap;
    case 1: return &triplex;
    case 2: return &small;
    default: return nullptr;
  }
}

}  // namespace gfx
