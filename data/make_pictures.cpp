// Draws the four shipped pictures with the project's own drawing layer on a headless surface and
// writes them as 16-colour uncompressed BMP files, bottom row first, 4 bits per pixel:
//   main.001     the title picture shown at start-up (552 x 400)
//   mouse.001    no mouse driver          (40 x 40, left of a message box's text)
//   nofile.001   a shipped file is missing
//   warning.001  the screens' warnings
//   gvn.ico      the program's emblem as an icon file (32 x 32, 16 colours, a mask for its clear
//                pixels), the same emblem the window shows as its icon
// Palette entry 0 is all zero, so colour 0 is the transparent colour: what is already on the
// screen shows through it.
//   gvn_make_pictures OUTPUT_DIR
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "platform/emblem.h"
#include "platform/gfx.h"

namespace {

struct Colour6 {
  int red, green, blue;  // 0-63, the display's scale
};
using Palette = std::array<Colour6, 16>;

// The standard palette: the message box around a small picture keeps its colours.
constexpr Palette kStandardPalette{{
    {0, 0, 0},    {0, 0, 43},   {0, 43, 0},   {0, 43, 43},  {43, 0, 0},   {43, 0, 43},
    {43, 23, 0},  {53, 53, 53}, {43, 43, 43}, {0, 0, 63},   {0, 63, 0},   {0, 63, 63},
    {63, 0, 0},   {63, 0, 63},  {63, 63, 0},  {63, 63, 63},
}};

// The title picture's own colours. It tints the whole screen until the menu restores the
// standard palette, so 0 stays black and 7 stays the light grey of the menu bar.
namespace title {
enum : int {
  Clear = 0, Navy, DarkGreen, Green, DarkBrown, Brown, Gold, Grey,
  Steel, Dusk, BrightGreen, Pale, Red, Orange, Yellow, White
};
constexpr Palette kPalette{{
    {0, 0, 0},    {3, 5, 20},   {5, 24, 8},   {10, 38, 12}, {22, 9, 3},   {40, 19, 7},
    {58, 44, 10}, {53, 53, 53}, {22, 24, 30}, {12, 18, 42}, {16, 47, 16}, {40, 55, 62},
    {56, 10, 8},  {62, 34, 8},  {63, 60, 24}, {63, 63, 63},
}};
}  // namespace title

// ---------------------------------------------------------------------------------------------
// Shapes the drawing layer does not have, built from its bars and pixels.

void Span(int x1, int x2, int y, int colour) {
  if (x1 > x2) std::swap(x1, x2);
  gfx::setfillstyle(gfx::SOLID_FILL, colour);
  gfx::bar(x1, y, x2, y);
}

void FillEllipse(int cx, int cy, int rx, int ry, int colour) {
  for (int dy = -ry; dy <= ry; ++dy) {
    const double t = 1.0 - static_cast<double>(dy * dy) / (ry * ry);
    const int half = static_cast<int>(std::lround(rx * std::sqrt(std::max(0.0, t))));
    Span(cx - half, cx + half, cy + dy, colour);
  }
}

struct Point {
  int x, y;
};

// Even-odd scanline fill through the centres of the pixel rows.
void FillPolygon(const std::vector<Point>& points, int colour) {
  int top = points[0].y, bottom = points[0].y;
  for (const Point& p : points) {
    top = std::min(top, p.y);
    bottom = std::max(bottom, p.y);
  }
  for (int y = top; y <= bottom; ++y) {
    const double scan = y + 0.5;
    std::vector<double> crossings;
    for (size_t i = 0; i < points.size(); ++i) {
      const Point a = points[i];
      const Point b = points[(i + 1) % points.size()];
      if ((a.y <= scan) == (b.y <= scan)) continue;
      crossings.push_back(a.x + (scan - a.y) * (b.x - a.x) / static_cast<double>(b.y - a.y));
    }
    std::sort(crossings.begin(), crossings.end());
    for (size_t i = 0; i + 1 < crossings.size(); i += 2) {
      Span(static_cast<int>(std::ceil(crossings[i] - 0.5)),
           static_cast<int>(std::floor(crossings[i + 1] - 0.5)), y, colour);
    }
  }
}

void Line(int x1, int y1, int x2, int y2, int colour) {
  gfx::setcolor(colour);
  gfx::line(x1, y1, x2, y2);
}

void ThickLine(int x1, int y1, int x2, int y2, int colour) {
  for (int d = -1; d <= 1; ++d) {
    Line(x1 + d, y1, x2 + d, y2, colour);
    Line(x1, y1 + d, x2, y2 + d, colour);
  }
}

void Text(int font, int mult, int div, int x, int y, int colour, std::string_view text) {
  gfx::settextstyle(font, gfx::HORIZ_DIR, 1);
  gfx::setusercharsize(mult, div, mult, div);
  gfx::settextjustify(gfx::LEFT_TEXT, gfx::TOP_TEXT);
  gfx::setcolor(colour);
  gfx::outtextxy(x, y, text);
}

int TextWidth(int font, int mult, int div, std::string_view text) {
  gfx::settextstyle(font, gfx::HORIZ_DIR, 1);
  gfx::setusercharsize(mult, div, mult, div);
  return gfx::textwidth(text);
}

// Text centred on x, with a shadow one step down and right.
void CentredText(int font, int mult, int div, int cx, int y, int colour, int shadow,
                 std::string_view text) {
  const int x = cx - TextWidth(font, mult, div, text) / 2;
  if (shadow >= 0) {
    Text(font, mult, div, x + 2, y + 2, shadow, text);
    Text(font, mult, div, x + 1, y + 1, shadow, text);
  }
  Text(font, mult, div, x, y, colour, text);
}

// ---------------------------------------------------------------------------------------------
// The title picture.

constexpr int kTitleWidth = 552;  // 276 bytes a row: no padding pixels
constexpr int kTitleHeight = 400;
constexpr int kHorizon = 236;

// An ordered dither between two colours; level 0-16 is the share of the second colour.
bool DitherPick(int x, int y, int level) {
  static constexpr int kBayer[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
  return kBayer[y & 3][x & 3] < level;
}

void DrawSky() {
  for (int y = 0; y < kHorizon; ++y) {
    const int level = y * 17 / kHorizon;
    for (int x = 0; x < kTitleWidth; ++x) {
      gfx::putpixel(x, y, DitherPick(x, y, level) ? title::Dusk : title::Navy);
    }
  }
  // Stars: a fixed scatter from a small linear congruential sequence.
  uint32_t state = 1996;
  for (int i = 0; i < 90; ++i) {
    state = state * 1103515245u + 12345u;
    const int x = static_cast<int>((state >> 8) % kTitleWidth);
    state = state * 1103515245u + 12345u;
    const int y = static_cast<int>((state >> 8) % 150);
    gfx::putpixel(x, y, i % 5 == 0 ? title::White : title::Pale);
  }
}

// Half the field's width at row y: the field narrows towards the horizon.
double FieldHalfWidth(int y) { return 120.0 + (y - kHorizon) * 1.75; }

void DrawStandsAndField() {
  constexpr int cx = kTitleWidth / 2;
  // The stands: dark rows with a crowd of lit dots.
  for (int y = kHorizon; y < kTitleHeight; ++y) Span(0, kTitleWidth - 1, y, title::Steel);
  uint32_t state = 7;
  for (int i = 0; i < 900; ++i) {
    state = state * 1103515245u + 12345u;
    const int x = static_cast<int>((state >> 8) % kTitleWidth);
    state = state * 1103515245u + 12345u;
    const int y = kHorizon + static_cast<int>((state >> 8) % (kTitleHeight - kHorizon));
    static constexpr int kCrowd[] = {title::Red, title::Pale, title::Yellow, title::Grey, title::Orange};
    gfx::putpixel(x, y, kCrowd[i % 5]);
  }
  // The grass in stripes that grow towards the viewer, and the yard lines.
  for (int y = kHorizon + 4; y < kTitleHeight; ++y) {
    const double depth = std::log(static_cast<double>(y - kHorizon));
    const int stripe = static_cast<int>(depth * 4.0) % 2;
    const int half = static_cast<int>(FieldHalfWidth(y));
    Span(cx - half, cx + half, y, stripe == 0 ? title::Green : title::BrightGreen);
  }
  for (int k = -5; k <= 5; ++k) {
    const int top_x = cx + k * 24;
    const int bottom_x = cx + static_cast<int>(k * 24 * FieldHalfWidth(kTitleHeight - 1) / 120.0);
    Line(top_x, kHorizon + 4, bottom_x, kTitleHeight - 1, title::White);
  }
  // Side lines.
  ThickLine(cx - 120, kHorizon + 4, cx - static_cast<int>(FieldHalfWidth(kTitleHeight - 1)),
            kTitleHeight - 1, title::White);
  ThickLine(cx + 120, kHorizon + 4, cx + static_cast<int>(FieldHalfWidth(kTitleHeight - 1)),
            kTitleHeight - 1, title::White);
}

void DrawLightTower(int x) {
  // Glow, pole, and the bank of lamps.
  for (int r = 34; r >= 18; r -= 8) FillEllipse(x, 132, r + 10, r, r > 20 ? title::Dusk : title::Pale);
  gfx::setfillstyle(gfx::SOLID_FILL, title::Steel);
  gfx::bar(x - 2, 140, x + 2, kHorizon + 40);
  gfx::bar(x - 24, 118, x + 24, 146);
  for (int row = 0; row < 3; ++row) {
    for (int col = 0; col < 5; ++col) {
      FillEllipse(x - 18 + col * 9, 124 + row * 8, 3, 2, (row + col) % 2 ? title::White : title::Yellow);
    }
  }
}

void DrawFootball(int cx, int cy) {
  FillEllipse(cx + 5, cy + 8, 96, 44, title::DarkGreen);  // shadow on the grass
  FillEllipse(cx, cy, 96, 52, title::DarkBrown);
  FillEllipse(cx - 2, cy - 2, 90, 47, title::Brown);
  FillEllipse(cx - 22, cy - 20, 36, 10, title::Orange);  // light from the towers
  // The white bands near the tips and the laces.
  for (int side : {-1, 1}) {
    const int x = cx + side * 62;
    for (int d = 0; d < 6; ++d) {
      const int half = static_cast<int>(35.0 * std::sqrt(1.0 - std::pow((62.0 + d) / 96.0, 2)));
      Line(x + side * d, cy - half, x + side * d, cy + half, title::White);
    }
  }
  gfx::setfillstyle(gfx::SOLID_FILL, title::White);
  gfx::bar(cx - 34, cy - 24, cx + 34, cy - 21);
  for (int i = 0; i < 8; ++i) {
    const int x = cx - 30 + i * 8 + 1;
    gfx::bar(x, cy - 30, x + 2, cy - 15);
  }
}

void DrawVane(int cx, int top, int bottom) {
  gfx::setfillstyle(gfx::SOLID_FILL, title::Gold);
  gfx::bar(cx - 2, top, cx + 2, bottom);
  // The arrow, pointing into the wind, with its tail fin.
  const int y = top + 26;
  gfx::bar(cx - 70, y - 2, cx + 60, y + 2);
  FillPolygon({{cx + 84, y}, {cx + 56, y - 14}, {cx + 60, y}, {cx + 56, y + 14}}, title::Gold);
  FillPolygon({{cx - 92, y - 22}, {cx - 58, y - 3}, {cx - 58, y + 3}, {cx - 92, y + 22}, {cx - 80, y}},
              title::Gold);
  // Compass arms and letters.
  const int arms = y + 38;
  gfx::setfillstyle(gfx::SOLID_FILL, title::Gold);
  gfx::bar(cx - 46, arms - 1, cx + 46, arms + 1);
  FillEllipse(cx, top - 4, 6, 6, title::Gold);
  FillEllipse(cx, arms, 5, 5, title::Yellow);
  Text(gfx::TRIPLEX_FONT, 1, 1, cx - 74, arms - 16, title::Yellow, "W");
  Text(gfx::TRIPLEX_FONT, 1, 1, cx + 54, arms - 16, title::Yellow, "E");
}

void DrawTitlePicture() {
  gfx::setviewport(0, 0, gfx::getmaxx(), gfx::getmaxy(), 1);
  gfx::clearviewport();
  DrawSky();
  DrawLightTower(58);
  DrawLightTower(kTitleWidth - 58);
  DrawStandsAndField();
  constexpr int cx = kTitleWidth / 2;
  DrawVane(cx, 136, 268);
  DrawFootball(cx, 300);

  CentredText(gfx::TRIPLEX_FONT, 3, 1, cx, 6, title::Yellow, title::Red, "GRIDVANE");
  CentredText(gfx::SMALL_FONT, 2, 1, cx, 96, title::Pale, -1,
              "Football handicapping and pool assistant");
  // The caption band at the foot of the picture.
  gfx::setfillstyle(gfx::SOLID_FILL, title::Navy);
  gfx::bar(0, kTitleHeight - 30, kTitleWidth - 1, kTitleHeight - 1);
  Line(0, kTitleHeight - 31, kTitleWidth - 1, kTitleHeight - 31, title::Gold);
  CentredText(gfx::SMALL_FONT, 7, 6, cx, kTitleHeight - 24, title::White, -1,
              "Rest the mouse on a menu title above to begin");
}

// ---------------------------------------------------------------------------------------------
// The three small pictures, 40 x 40 in the standard palette on a transparent ground.

constexpr int kSmallSize = 40;

void DrawMousePicture() {
  gfx::clearviewport();
  // The cable, then the body with its two buttons.
  Line(20, 0, 20, 4, gfx::BLUE);
  Line(20, 4, 26, 8, gfx::BLUE);
  Line(26, 8, 20, 12, gfx::BLUE);
  FillEllipse(20, 26, 12, 13, gfx::BLUE);
  FillEllipse(20, 26, 10, 11, gfx::WHITE);
  gfx::setfillstyle(gfx::SOLID_FILL, gfx::BLUE);
  gfx::bar(10, 22, 30, 22);
  gfx::bar(20, 14, 20, 22);
  // Crossed out in red: no driver answers.
  for (int d = 0; d < 3; ++d) {
    Line(4 + d, 10, 34 + d, 39, gfx::LIGHTRED);
    Line(34 + d, 10, 4 + d, 39, gfx::LIGHTRED);
  }
}

void DrawNoFilePicture() {
  gfx::clearviewport();
  // A page with a folded corner and a few lines of text.
  FillPolygon({{6, 2}, {26, 2}, {34, 10}, {34, 38}, {6, 38}}, gfx::BLUE);
  FillPolygon({{8, 4}, {25, 4}, {32, 11}, {32, 36}, {8, 36}}, gfx::WHITE);
  FillPolygon({{25, 4}, {32, 11}, {25, 11}}, gfx::LIGHTGRAY);
  for (int y = 14; y <= 32; y += 4) Line(11, y, 29, y, gfx::LIGHTGRAY);
  // A red question mark: the file is not there.
  Text(gfx::TRIPLEX_FONT, 1, 1, 13, 6, gfx::LIGHTRED, "?");
  Text(gfx::TRIPLEX_FONT, 1, 1, 14, 6, gfx::LIGHTRED, "?");
}

void DrawWarningPicture() {
  gfx::clearviewport();
  FillPolygon({{20, 1}, {39, 37}, {0, 37}}, gfx::LIGHTRED);
  FillPolygon({{20, 8}, {33, 33}, {7, 33}}, gfx::YELLOW);
  gfx::setfillstyle(gfx::SOLID_FILL, gfx::RED);
  FillPolygon({{18, 14}, {22, 14}, {21, 25}, {19, 25}}, gfx::RED);
  gfx::bar(19, 28, 21, 30);
}

// ---------------------------------------------------------------------------------------------
// The BMP writer: the layout that the picture reader takes, header 54 bytes, 16 palette
// entries, rows bottom first, two pixels a byte (high nibble left), rows padded to 4 bytes.

void Put16(std::vector<uint8_t>& out, uint32_t value) {
  out.push_back(static_cast<uint8_t>(value & 0xFF));
  out.push_back(static_cast<uint8_t>((value >> 8) & 0xFF));
}

void Put32(std::vector<uint8_t>& out, uint32_t value) {
  Put16(out, value & 0xFFFF);
  Put16(out, value >> 16);
}

bool WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) return false;
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  return (std::fclose(file) == 0) && written;
}

bool WriteBmp(const std::string& path, int width, int height, const Palette& palette) {
  const uint32_t row_bytes = ((static_cast<uint32_t>(width) + 1) / 2 + 3) / 4 * 4;
  const uint32_t pixel_offset = 14 + 40 + 16 * 4;
  const uint32_t image_size = row_bytes * static_cast<uint32_t>(height);
  std::vector<uint8_t> out;
  out.push_back('B');
  out.push_back('M');
  Put32(out, pixel_offset + image_size);
  Put16(out, 0);
  Put16(out, 0);
  Put32(out, pixel_offset);
  Put32(out, 40);
  Put32(out, static_cast<uint32_t>(width));
  Put32(out, static_cast<uint32_t>(height));
  Put16(out, 1);  // planes
  Put16(out, 4);  // bits per pixel
  Put32(out, 0);  // no compression
  Put32(out, image_size);
  Put32(out, 2835);  // 72 dots per inch
  Put32(out, 2835);
  Put32(out, 16);
  Put32(out, 0);
  for (const Colour6& c : palette) {
    // 6-bit components to the file's 8 bits; the reader divides by 4 and gets them back.
    out.push_back(static_cast<uint8_t>(c.blue * 4));
    out.push_back(static_cast<uint8_t>(c.green * 4));
    out.push_back(static_cast<uint8_t>(c.red * 4));
    out.push_back(0);
  }
  for (int y = height - 1; y >= 0; --y) {
    std::vector<uint8_t> row(row_bytes, 0);
    for (int x = 0; x < width; ++x) {
      const auto index = static_cast<uint8_t>(gfx::ScreenPixel(x, y) & 0x0F);
      row[static_cast<size_t>(x / 2)] |= static_cast<uint8_t>(x % 2 == 0 ? index << 4 : index);
    }
    out.insert(out.end(), row.begin(), row.end());
  }
  return WriteBytes(path, out);
}

// The icon file: a directory of one image, then the image as a bitmap without its file header,
// of twice its height (the colour rows, then the mask rows), bottom row first. In the mask a set
// bit is a clear pixel; a clear pixel's colour is 0, so the ground shows through unchanged.
bool WriteIco(const std::string& path) {
  constexpr uint32_t size = platform::kEmblemSize;
  constexpr uint32_t colour_row = (size / 2 + 3) / 4 * 4;
  constexpr uint32_t mask_row = ((size + 7) / 8 + 3) / 4 * 4;
  constexpr uint32_t image_bytes = 40 + 16 * 4 + (colour_row + mask_row) * size;
  std::vector<uint8_t> out;
  Put16(out, 0);  // reserved
  Put16(out, 1);  // an icon
  Put16(out, 1);  // one image
  out.push_back(static_cast<uint8_t>(size));
  out.push_back(static_cast<uint8_t>(size));
  out.push_back(16);  // colours
  out.push_back(0);
  Put16(out, 1);  // planes
  Put16(out, 4);  // bits per pixel
  Put32(out, image_bytes);
  Put32(out, 6 + 16);  // where the image starts
  Put32(out, 40);
  Put32(out, size);
  Put32(out, size * 2);
  Put16(out, 1);
  Put16(out, 4);
  Put32(out, 0);
  Put32(out, (colour_row + mask_row) * size);
  Put32(out, 0);
  Put32(out, 0);
  Put32(out, 16);
  Put32(out, 0);
  for (const platform::EmblemColour& c : platform::kEmblemPalette) {
    out.push_back(c.blue);
    out.push_back(c.green);
    out.push_back(c.red);
    out.push_back(0);
  }
  for (int y = static_cast<int>(size) - 1; y >= 0; --y) {
    std::vector<uint8_t> row(colour_row, 0);
    for (int x = 0; x < static_cast<int>(size); ++x) {
      const int index = std::max(0, platform::EmblemPixel(x, y));
      row[static_cast<size_t>(x / 2)] |= static_cast<uint8_t>(x % 2 == 0 ? index << 4 : index);
    }
    out.insert(out.end(), row.begin(), row.end());
  }
  for (int y = static_cast<int>(size) - 1; y >= 0; --y) {
    std::vector<uint8_t> row(mask_row, 0);
    for (int x = 0; x < static_cast<int>(size); ++x) {
      if (platform::EmblemPixel(x, y) == platform::kEmblemClear) {
        row[static_cast<size_t>(x / 8)] |= static_cast<uint8_t>(0x80 >> (x % 8));
      }
    }
    out.insert(out.end(), row.begin(), row.end());
  }
  return WriteBytes(path, out);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s OUTPUT_DIR\n", argv[0]);
    return 2;
  }
  const std::string dir = std::string(argv[1]) + "/";
  gfx::registerbgidriver("egavga");
  gfx::registerbgifont("trip");
  gfx::registerbgifont("litt");
  int driver = gfx::DETECT;
  int mode = 0;
  gfx::initgraph(&driver, &mode, "");

  struct Picture {
    const char* name;
    void (*draw)();
    int width, height;
    const Palette* palette;
  };
  const Picture pictures[] = {
      {"main.001", DrawTitlePicture, kTitleWidth, kTitleHeight, &title::kPalette},
      {"mouse.001", DrawMousePicture, kSmallSize, kSmallSize, &kStandardPalette},
      {"nofile.001", DrawNoFilePicture, kSmallSize, kSmallSize, &kStandardPalette},
      {"warning.001", DrawWarningPicture, kSmallSize, kSmallSize, &kStandardPalette},
  };
  for (const Picture& picture : pictures) {
    gfx::setviewport(0, 0, gfx::getmaxx(), gfx::getmaxy(), 1);
    picture.draw();
    if (!WriteBmp(dir + picture.name, picture.width, picture.height, *picture.palette)) {
      std::fprintf(stderr, "cannot write %s%s\n", dir.c_str(), picture.name);
      return 1;
    }
  }
  gfx::closegraph();
  if (!WriteIco(dir + "gvn.ico")) {
    std::fprintf(stderr, "cannot write %sgvn.ico\n", dir.c_str());
    return 1;
  }
  return 0;
}
