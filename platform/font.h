// A font as the surface sees it: advances, line height and glyph drawing at a scale, so that the
// stroked fonts and the 8x8 bitmap font swap behind one interface.
#pragma once

namespace gfx {

struct TextScale {
  double x = 1.0;  // multiplies the font's own size
  double y = 1.0;
};

// Where a glyph goes: `Line` and `Dot` take screen-space points and do their own clipping.
class GlyphCanvas {
 public:
  virtual ~GlyphCanvas() = default;
  virtual void Line(int x1, int y1, int x2, int y2) = 0;
  virtual void Dot(int x, int y) = 0;
};

enum class TextDirection { Horizontal, Vertical };

class Font {
 public:
  virtual ~Font() = default;
  // Horizontal advance of one character in pixels (fractional for stroked fonts).
  virtual double Advance(unsigned char c, TextScale scale) const = 0;
  // Height of a line of text: from the top of the capitals to the bottom of the descenders.
  virtual double Height(TextScale scale) const = 0;
  // Distance from the top of the line to the baseline.
  virtual double Baseline(TextScale scale) const = 0;
  // Draws one character with the top left of its cell at (x, y); vertical text runs upwards,
  // with (x, y) the bottom left of the rotated cell.
  virtual void DrawGlyph(unsigned char c, double x, double y, TextScale scale, TextDirection direction,
                         GlyphCanvas& canvas) const = 0;
};

// The three compiled-in fonts, by the font numbers of gfx.h (0 bitmap, 1 triplex, 2 small);
// nullptr for any other number.
const Font* FontByNumber(int font);

}  // namespace gfx
