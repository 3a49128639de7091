// The drawing surface: one state (pixels, palette, viewport, pens, text style) and the
// operations of gfx.h on it.
#include <algorithm>
#include <array>
#include <cassert>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/font.h"
#include "platform/gfx.h"

namespace gfx {
namespace {

struct Rect {
  int left, top, right, bottom;  // inclusive
  bool Contains(int x, int y) const { return x >= left && x <= right && y >= top && y <= bottom; }
};

constexpr Rect kScreen{0, 0, kScreenWidth - 1, kScreenHeight - 1};

// Colour k of the 64-colour EGA set: bits r g b R G B (lower case the one-third intensities).
Rgb EgaColour(int k) {
  // The high bit adds 42 and the low bit 21. Colour 20 has bits 4 and 2 set: red 42, green 21,
  // blue 0, which is brown.
  auto component = [k](int high_bit, int low_bit) {
    return static_cast<unsigned char>(((k >> high_bit) & 1) * 42 + ((k >> low_bit) & 1) * 21);
  };
  return Rgb{component(2, 5), component(1, 4), component(0, 3)};
}
// The EGA colours that colour indexes 0-15 show after initgraph.
constexpr std::array<int, 16> kDefaultEgaColours{0, 1, 2, 3, 4, 5, 20, 7, 56, 57, 58, 59, 60, 61, 62, 63};

// Stroked font sizes 1-10, as multiples of the font's own size (4 is 1:1).
constexpr std::array<double, 11> kCharSizeFactor{1.0, 0.6, 2.0 / 3, 0.75, 1.0, 4.0 / 3, 5.0 / 3, 2.0, 8.0 / 3, 3.0, 10.0 / 3};

// Indexed by line style and read from the top bit down: 0xCCCC draws two pixels, skips two and
// repeats. The user-defined style has no entry; setlinestyle takes its pattern from the caller.
constexpr std::array<unsigned, 4> kLinePatterns{0xFFFF, 0xCCCC, 0xFC78, 0xF8F8};

struct State {
  std::array<uint8_t, kScreenWidth * kScreenHeight> pixels{};
  // A colour index shows the colour register that `palette_map` names; setrgbpalette sets the
  // register of the same number, setpalette remaps (setpalette(i, i) after setrgbpalette(i, ...)
  // shows what was set).
  std::array<uint8_t, 16> palette_map{};
  std::array<Rgb, 64> registers{};
  // Held in screen coordinates and, since setviewport refuses others, inside the screen. Its top
  // left is the drawing origin even when clip is off.
  Rect viewport = kScreen;
  bool clip = true;
  int colour = 15;
  int fill_pattern = SOLID_FILL;
  int fill_colour = 15;
  int line_style = SOLID_LINE;
  unsigned line_pattern = 0xFFFF;
  int thickness = NORM_WIDTH;
  int cp_x = 0, cp_y = 0;
  int font = DEFAULT_FONT;
  int direction = HORIZ_DIR;
  int char_size = 1;
  bool user_size = false;
  int mult_x = 1, div_x = 1, mult_y = 1, div_y = 1;
  int justify_h = LEFT_TEXT, justify_v = TOP_TEXT;
  int result = grOk;
  bool in_graphics_mode = false;
  // Lets a viewer detect a change by comparing with the last value it saw. It may rise when
  // nothing visible changed, as for a line clipped away entirely.
  unsigned long long generation = 1;
  std::string failing_registration;
};

State& S() {
  static State state;
  return state;
}

void Changed() { ++S().generation; }

// Every register first gets the EGA colour of its own number, then 0-15 are overwritten with the
// defaults. Index 6 therefore shows register 6, which holds colour 20.
void ResetPalette(State& s) {
  for (int k = 0; k < 64; ++k) s.registers[k] = EgaColour(k);
  for (int i = 0; i < 16; ++i) {
    s.palette_map[i] = static_cast<uint8_t>(i);
    s.registers[i] = EgaColour(kDefaultEgaColours[i]);
  }
}

// The generation goes on from its old value, because restarting at 1 could match a number a viewer
// has already seen and hide the change.
void ResetState(State& s) {
  const std::string failing = s.failing_registration;
  const bool mode = s.in_graphics_mode;
  const unsigned long long generation = s.generation;
  s = State{};
  ResetPalette(s);
  s.failing_registration = failing;
  s.in_graphics_mode = mode;
  s.generation = generation + 1;
}

bool InitialisedOnce() {
  static bool done = [] {
    ResetPalette(S());
    return true;
  }();
  return done;
}

// Public functions reach the state through here rather than S, so that the palette is filled even
// when they are called before initgraph.
State& Ready() {
  InitialisedOnce();
  return S();
}

Rect ClipRect(const State& s) { return s.clip ? s.viewport : kScreen; }

// The one place a pixel is written.
void WriteScreenPixel(State& s, int x, int y, int colour) {
  assert(kScreen.Contains(x, y));
  s.pixels[static_cast<size_t>(y) * kScreenWidth + x] = static_cast<uint8_t>(colour & 15);
}

// A point in screen coordinates, kept inside the clip rectangle and the screen.
void PlotScreen(State& s, const Rect& clip, int x, int y, int colour) {
  if (!clip.Contains(x, y) || !kScreen.Contains(x, y)) return;
  WriteScreenPixel(s, x, y, colour);
}

// Liang-Barsky clipping: points on the segment are start + t * (dx, dy), and each edge narrows the
// range t0 to t1 that lies inside. From x = 0 to 10000 with hi_x = 4096, the right edge gives t1 =
// 0.4096 and the end moves to 4096. On false nothing is inside and the ends are unchanged.
bool ClipSegment(double& x1, double& y1, double& x2, double& y2, double lo_x, double lo_y, double hi_x, double hi_y) {
  double t0 = 0.0, t1 = 1.0;
  const double dx = x2 - x1, dy = y2 - y1;
  const double p[4] = {-dx, dx, -dy, dy};
  const double q[4] = {x1 - lo_x, hi_x - x1, y1 - lo_y, hi_y - y1};
  for (int i = 0; i < 4; ++i) {
    // Parallel to this edge, so there is no crossing to divide for: the segment is wholly beyond
    // the edge or not limited by it.
    if (p[i] == 0.0) {
      if (q[i] < 0) return false;
      continue;
    }
    const double t = q[i] / p[i];
    // A negative p enters across this edge and limits the start; a positive one leaves and limits
    // the end.
    if (p[i] < 0) t0 = std::max(t0, t);
    else t1 = std::min(t1, t);
  }
  if (t0 > t1) return false;
  // Both new ends are measured from the old start, so x1 and y1 are replaced last.
  const double nx1 = x1 + t0 * dx, ny1 = y1 + t0 * dy;
  x2 = x1 + t1 * dx;
  y2 = y1 + t1 * dy;
  x1 = nx1;
  y1 = ny1;
  return true;
}

// Bresenham from (x1, y1) to (x2, y2) in screen coordinates, both ends drawn, through the line
// pattern (most significant bit first, restarting with each line).
void LineScreen(State& s, long x1, long y1, long x2, long y2, unsigned pattern, int colour) {
  const Rect clip = ClipRect(s);
  if ((x1 < clip.left && x2 < clip.left) || (x1 > clip.right && x2 > clip.right) ||
      (y1 < clip.top && y2 < clip.top) || (y1 > clip.bottom && y2 > clip.bottom)) {
    return;
  }
  // Far-away ends are first brought near the screen so that the walk stays short.
  constexpr long kFar = 4096;
  if (std::labs(x1) > kFar || std::labs(x2) > kFar || std::labs(y1) > kFar || std::labs(y2) > kFar) {
    double a = static_cast<double>(x1), b = static_cast<double>(y1), c = static_cast<double>(x2),
           d = static_cast<double>(y2);
    // When the start is cut, the pattern begins at the new end rather than the one asked for.
    if (!ClipSegment(a, b, c, d, -kFar, -kFar, kFar, kFar)) return;
    x1 = std::lround(a);
    y1 = std::lround(b);
    x2 = std::lround(c);
    y2 = std::lround(d);
  }
  // dy is kept negative so that one error term serves every slope. From (0, 0) to (3, 1), err
  // starts at 3 - 1 = 2 and the walk visits (0, 0), (1, 0), (2, 1), (3, 1).
  const long dx = std::labs(x2 - x1), dy = -std::labs(y2 - y1);
  const long step_x = x1 < x2 ? 1 : -1, step_y = y1 < y2 ? 1 : -1;
  long err = dx + dy;
  unsigned bit = 0;
  for (;;) {
    if ((pattern >> (15 - (bit & 15))) & 1) PlotScreen(s, clip, static_cast<int>(x1), static_cast<int>(y1), colour);
    // Counted for clipped and blank pixels too, so dashes keep their place along the line whatever
    // part of it shows.
    ++bit;
    if (x1 == x2 && y1 == y2) break;
    const long e2 = 2 * err;
    if (e2 >= dy) {
      err += dy;
      x1 += step_x;
    }
    if (e2 <= dx) {
      err += dx;
      y1 += step_y;
    }
  }
}

// A line in viewport coordinates with the current colour, style and thickness.
void DrawLine(State& s, int x1, int y1, int x2, int y2) {
  const long ax = long{x1} + s.viewport.left, ay = long{y1} + s.viewport.top;
  const long bx = long{x2} + s.viewport.left, by = long{y2} + s.viewport.top;
  // A thick line is three copies one pixel apart, shifted up and down for a mostly horizontal line
  // and sideways otherwise. Each copy restarts the pattern, so their dashes line up.
  if (s.thickness == THICK_WIDTH) {
    const bool mostly_horizontal = std::labs(bx - ax) >= std::labs(by - ay);
    for (long offset = -1; offset <= 1; ++offset) {
      const long ox = mostly_horizontal ? 0 : offset, oy = mostly_horizontal ? offset : 0;
      LineScreen(s, ax + ox, ay + oy, bx + ox, by + oy, s.line_pattern, s.colour);
    }
  } else {
    LineScreen(s, ax, ay, bx, by, s.line_pattern, s.colour);
  }
  Changed();
}

void FillScreenRect(State& s, Rect r, int colour) {
  const Rect clip = ClipRect(s);
  // A rectangle wholly outside ends with left > right or top > bottom, and the loops then draw
  // nothing.
  r.left = std::max({r.left, clip.left, 0});
  r.top = std::max({r.top, clip.top, 0});
  r.right = std::min({r.right, clip.right, kScreenWidth - 1});
  r.bottom = std::min({r.bottom, clip.bottom, kScreenHeight - 1});
  for (int y = r.top; y <= r.bottom; ++y)
    for (int x = r.left; x <= r.right; ++x) WriteScreenPixel(s, x, y, colour);
  Changed();
}

// Limits the sum to 2^30 either way: far beyond the screen edges, so clipping is unaffected, and
// well inside int.
int AddClamped(int a, int b) {
  const long v = long{a} + b;
  return static_cast<int>(std::clamp<long>(v, -(1L << 30), 1L << 30));
}

// --- text ---

const Font& CurrentFont(const State& s) {
  const Font* f = FontByNumber(s.font);
  return f ? *f : *FontByNumber(DEFAULT_FONT);
}

// The default font grows in whole multiples and ignores setusercharsize. Stroked fonts use the
// caller's ratios when user_size is set, otherwise the table: size 5 gives 4/3. Where no user size
// applies, size 0 counts as 1.
TextScale CurrentScale(const State& s) {
  if (s.font == DEFAULT_FONT) {
    const double n = std::max(1, s.char_size);
    return {n, n};
  }
  if (s.user_size) return {static_cast<double>(s.mult_x) / s.div_x, static_cast<double>(s.mult_y) / s.div_y};
  const double f = kCharSizeFactor[std::clamp(s.char_size, 1, 10)];
  return {f, f};
}

double TextAdvance(const State& s, std::string_view text) {
  const Font& font = CurrentFont(s);
  const TextScale scale = CurrentScale(s);
  double w = 0;
  for (unsigned char c : text) w += font.Advance(c, scale);
  return w;
}

// Receives a glyph's strokes and dots in screen coordinates. Strokes are solid and one pixel wide,
// whatever setlinestyle has chosen. The clip rectangle for dots is taken once, at construction, so
// a canvas must not be kept across a viewport change.
class SurfaceCanvas : public GlyphCanvas {
 public:
  explicit SurfaceCanvas(State& s) : s_(s), clip_(ClipRect(s)) {}
  void Line(int x1, int y1, int x2, int y2) override { LineScreen(s_, x1, y1, x2, y2, 0xFFFF, s_.colour); }
  void Dot(int x, int y) override { PlotScreen(s_, clip_, x, y, s_.colour); }

 private:
  State& s_;
  Rect clip_;
};

void DrawText(State& s, int x, int y, std::string_view text) {
  const Font& font = CurrentFont(s);
  const TextScale scale = CurrentScale(s);
  const double width = TextAdvance(s, text);
  const double height = font.Height(scale);
  // Justification moves the start back by half or all of the text's size. With the viewport at the
  // screen's origin, centred text 40 wide at x = 100 starts at 80. In vertical text at y = 100 it
  // starts at 120 and runs up to 80.
  const double shift_h = s.justify_h == CENTER_TEXT ? width / 2 : s.justify_h == RIGHT_TEXT ? width : 0.0;
  const double shift_v = s.justify_v == CENTER_TEXT ? height / 2 : s.justify_v == BOTTOM_TEXT ? height : 0.0;
  SurfaceCanvas canvas(s);
  const double sx = static_cast<double>(x) + s.viewport.left, sy = static_cast<double>(y) + s.viewport.top;
  double pen = 0;
  for (unsigned char c : text) {
    if (s.direction == VERT_DIR) {
      // Rotated a quarter turn anticlockwise: the line runs upwards.
      font.DrawGlyph(c, sx - shift_v, sy + shift_h - pen, scale, TextDirection::Vertical, canvas);
    } else {
      font.DrawGlyph(c, sx - shift_h + pen, sy - shift_v, scale, TextDirection::Horizontal, canvas);
    }
    pen += font.Advance(c, scale);
  }
  Changed();
}

bool SameName(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char p, char q) {
           return std::tolower(static_cast<unsigned char>(p)) == std::tolower(static_cast<unsigned char>(q));
         });
}

// Success returns the driver or font number and leaves the stored result alone; failure returns
// the code and also stores it for graphresult. A name set by FailRegistrationForTest fails even
// when it is the accepted one.
int Register(std::string_view name, std::string_view accepted, int number, int failure) {
  State& s = Ready();
  if (!SameName(name, accepted) || (!s.failing_registration.empty() && SameName(name, s.failing_registration))) {
    s.result = failure;
    return failure;
  }
  return number;
}

}  // namespace

int registerbgidriver(std::string_view name) { return Register(name, "egavga", VGA, grInvalidDriver); }

int registerbgifont(std::string_view name) {
  if (SameName(name, "trip")) return Register(name, "trip", TRIPLEX_FONT, grInvalidFont);
  return Register(name, "litt", SMALL_FONT, grInvalidFont);
}

void FailRegistrationForTest(std::string_view name) { Ready().failing_registration = std::string(name); }

void initgraph(int* driver, int* mode, const char*) {
  State& s = Ready();
  // A refused request returns before the reset, so the picture and settings stay as they were. A
  // null driver skips both checks, and with DETECT the mode passed in is not checked.
  if (driver && *driver != DETECT && *driver != VGA) {
    s.result = grNotDetected;
    return;
  }
  if (driver && *driver == VGA && mode && *mode != VGAHI) {
    s.result = grInvalidMode;
    return;
  }
  ResetState(s);
  s.in_graphics_mode = true;
  if (driver) *driver = VGA;
  if (mode) *mode = VGAHI;
  s.result = grOk;
}

// The surface keeps its pixels, so that what was last shown can still be saved afterwards.
void closegraph() { Ready().in_graphics_mode = false; }

void ResetGraphicsForTest() {
  State& s = Ready();
  s.failing_registration.clear();
  ResetState(s);
  s.in_graphics_mode = false;
}

int graphresult() {
  State& s = Ready();
  const int r = s.result;
  // Reading clears the error, so a second call in a row returns grOk; a caller that needs the code
  // twice must keep it.
  s.result = grOk;
  return r;
}

const char* grapherrormsg(int code) {
  switch (code) {
    case 0: return "No error";
    case -1: return "(BGI) graphics not installed";
    case -2: return "Graphics hardware not detected";
    case -3: return "Device driver file not found";
    case -4: return "Invalid device driver file";
    case -5: return "Not enough memory to load driver";
    case -6: return "Out of memory in scan fill";
    case -7: return "Out of memory in flood fill";
    case -8: return "Font file not found";
    case -9: return "Not enough memory to load font";
    case -10: return "Invalid graphics mode for selected driver";
    case -11: return "Graphics error";
    case -12: return "Graphics I/O error";
    case -13: return "Invalid font file";
    case -14: return "Invalid font number";
    case -15: return "Invalid device number";
    case -18: return "Invalid version number";
    default: return "Graphics error";
  }
}

void setviewport(int left, int top, int right, int bottom, int clip) {
  State& s = Ready();
  // These are screen coordinates, not relative to the previous viewport. A refused request keeps
  // the old viewport, clipping and current position.
  if (left < 0 || top < 0 || right >= kScreenWidth || bottom >= kScreenHeight || left > right || top > bottom) {
    s.result = grError;
    return;
  }
  s.viewport = Rect{left, top, right, bottom};
  s.clip = clip != 0;
  s.cp_x = s.cp_y = 0;
}

void clearviewport() {
  State& s = Ready();
  const bool clip = s.clip;
  s.clip = true;
  FillScreenRect(s, s.viewport, 0);
  s.clip = clip;
  s.cp_x = s.cp_y = 0;
}

void cleardevice() {
  State& s = Ready();
  s.pixels.fill(0);
  s.cp_x = s.cp_y = 0;
  Changed();
}

void setcolor(int colour) { Ready().colour = colour & 15; }
int getcolor() { return Ready().colour; }

void setfillstyle(int pattern, int colour) {
  State& s = Ready();
  s.fill_pattern = pattern;
  s.fill_colour = colour & 15;
}

void bar(int left, int top, int right, int bottom) {
  State& s = Ready();
  // Corners may come in either order, but FillScreenRect draws nothing unless they ascend: bar(10,
  // 0, 5, 8) covers columns 5 to 10.
  if (left > right) std::swap(left, right);
  if (top > bottom) std::swap(top, bottom);
  const Rect r{AddClamped(left, s.viewport.left), AddClamped(top, s.viewport.top), AddClamped(right, s.viewport.left),
               AddClamped(bottom, s.viewport.top)};
  // Only solid fills are drawn as such; the empty fill paints the background colour.
  FillScreenRect(s, r, s.fill_pattern == EMPTY_FILL ? 0 : s.fill_colour);
}

void line(int x1, int y1, int x2, int y2) { DrawLine(Ready(), x1, y1, x2, y2); }

void lineto(int x, int y) {
  State& s = Ready();
  DrawLine(s, s.cp_x, s.cp_y, x, y);
  s.cp_x = x;
  s.cp_y = y;
}

void rectangle(int left, int top, int right, int bottom) {
  State& s = Ready();
  DrawLine(s, left, top, right, top);
  DrawLine(s, right, top, right, bottom);
  DrawLine(s, right, bottom, left, bottom);
  DrawLine(s, left, bottom, left, top);
}

void setlinestyle(int style, unsigned pattern, int thickness) {
  State& s = Ready();
  if (style < SOLID_LINE || style > USERBIT_LINE || (thickness != NORM_WIDTH && thickness != THICK_WIDTH)) {
    s.result = grError;
    return;
  }
  s.line_style = style;
  // The pattern argument counts only for USERBIT_LINE, and just its low 16 bits.
  s.line_pattern = style == USERBIT_LINE ? (pattern & 0xFFFF) : kLinePatterns[style];
  s.thickness = thickness;
}

void moveto(int x, int y) {
  State& s = Ready();
  s.cp_x = x;
  s.cp_y = y;
}
int getx() { return Ready().cp_x; }
int gety() { return Ready().cp_y; }
int getmaxx() { return kScreenWidth - 1; }
int getmaxy() { return kScreenHeight - 1; }
int getmaxcolor() { return 15; }

void outtext(std::string_view text) {
  State& s = Ready();
  DrawText(s, s.cp_x, s.cp_y, text);
  // Other alignments and vertical text leave the position where it was.
  if (s.direction == HORIZ_DIR && s.justify_h == LEFT_TEXT) s.cp_x = AddClamped(s.cp_x, textwidth(text));
}

void outtextxy(int x, int y, std::string_view text) { DrawText(Ready(), x, y, text); }

void settextstyle(int font, int direction, int charsize) {
  State& s = Ready();
  if (!FontByNumber(font)) {
    s.result = grInvalidFontNum;
    return;
  }
  s.font = font;
  s.direction = direction == VERT_DIR ? VERT_DIR : HORIZ_DIR;
  s.char_size = std::clamp(charsize, 0, 10);
  // USER_CHAR_SIZE brings back the ratios last given to setusercharsize, or 1:1 if none were set
  // since the last reset.
  s.user_size = charsize == USER_CHAR_SIZE;
}

// Takes effect at once, for the stroked fonts, until the next settextstyle with a size above 0.
void setusercharsize(int multx, int divx, int multy, int divy) {
  State& s = Ready();
  // Zero divisors must not be stored, as CurrentScale divides by them. A ratio of 3 to 2 scales by
  // 1.5.
  if (multx <= 0 || divx <= 0 || multy <= 0 || divy <= 0) {
    s.result = grError;
    return;
  }
  s.mult_x = multx;
  s.div_x = divx;
  s.mult_y = multy;
  s.div_y = divy;
  s.user_size = true;
}

void settextjustify(int horizontal, int vertical) {
  State& s = Ready();
  if (horizontal < LEFT_TEXT || horizontal > RIGHT_TEXT || vertical < BOTTOM_TEXT || vertical > TOP_TEXT) {
    s.result = grError;
    return;
  }
  s.justify_h = horizontal;
  s.justify_v = vertical;
}

// Character advances are summed as fractions and rounded once here, so rounding errors do not
// build up along the text.
int textwidth(std::string_view text) { return static_cast<int>(std::lround(TextAdvance(Ready(), text))); }

int textheight(std::string_view) {
  const State& s = Ready();
  return static_cast<int>(std::lround(CurrentFont(s).Height(CurrentScale(s))));
}

void setrgbpalette(int colour, int red, int green, int blue) {
  State& s = Ready();
  if (colour < 0 || colour > 63) {
    s.result = grError;
    return;
  }
  // Components keep six bits, so 63 is full intensity and 64 wraps to 0. Pixels hold indexes, so
  // what is already drawn through this register changes colour too. Registers 16-63 show only once
  // setpalette maps an index to them.
  s.registers[colour] = Rgb{static_cast<unsigned char>(red & 63), static_cast<unsigned char>(green & 63),
                            static_cast<unsigned char>(blue & 63)};
  Changed();
}

void setpalette(int colour, int hardware_colour) {
  State& s = Ready();
  if (colour < 0 || colour > 15 || hardware_colour < 0 || hardware_colour > 63) {
    s.result = grError;
    return;
  }
  s.palette_map[colour] = static_cast<uint8_t>(hardware_colour);
  Changed();
}

void putpixel(int x, int y, int colour) {
  State& s = Ready();
  PlotScreen(s, ClipRect(s), AddClamped(x, s.viewport.left), AddClamped(y, s.viewport.top), colour);
  Changed();
}

int getpixel(int x, int y) {
  const State& s = Ready();
  const long sx = long{x} + s.viewport.left, sy = long{y} + s.viewport.top;
  // Reads ignore clipping, so pixels outside the viewport can be read. Off the screen gives 0, the
  // same as a pixel of colour 0.
  if (sx < 0 || sy < 0 || sx >= kScreenWidth || sy >= kScreenHeight) return 0;
  return s.pixels[static_cast<size_t>(sy) * kScreenWidth + static_cast<size_t>(sx)];
}

int ScreenPixel(int screen_x, int screen_y) {
  if (!kScreen.Contains(screen_x, screen_y)) return 0;
  return Ready().pixels[static_cast<size_t>(screen_y) * kScreenWidth + screen_x];
}

Rgb PaletteEntry(int colour) {
  const State& s = Ready();
  // Two lookups: index to register, then register to colour. After setpalette(1, 20) index 1 shows
  // register 20, brown unless setrgbpalette changed it.
  return s.registers[s.palette_map[colour & 15]];
}

// One byte per pixel, row by row from the top. The pointer leads into the one static state, which
// is reset in place, so it stays valid and later drawing shows through it.
const unsigned char* ScreenIndexes() { return Ready().pixels.data(); }
unsigned long long ScreenGeneration() { return Ready().generation; }

}  // namespace gfx
