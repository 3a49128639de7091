// Pictures: 16-colour BMP files from real writers drawn pixel for pixel, the refusal texts, and
// damaged files.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "platform/gfx.h"
#include "platform/headless.h"
#include "tests/support/files.h"
#include "tests/support/run_command.h"
#include "tests/support/screen_pixels.h"
#include "tests/support/screen_test.h"
#include "ui/toolkit.h"

namespace {

using gvn_test::Capture;
using gvn_test::ReadFile;
using gvn_test::WriteFile;
using Bytes = std::vector<uint8_t>;
using ToolkitScreen = gvn_test::ScreenTest;

using Colour = std::array<uint8_t, 3>;  // 8-bit red, green, blue

// A picture as rows of colours, top row first: the oracle the drawn screen is checked against.
struct Image {
  int width = 0, height = 0;
  std::vector<Colour> pixels;
  const Colour& at(int x, int y) const { return pixels[static_cast<std::size_t>(y * width + x)]; }
};

// Components that are multiples of 4, so that the 6-bit screen value is exact.
std::vector<Colour> Palette(int count, bool with_black) {
  std::vector<Colour> colours;
  if (with_black) colours.push_back({0, 0, 0});
  const uint8_t steps[] = {0, 84, 168, 252};
  for (uint8_t r : steps)
    for (uint8_t g : steps)
      for (uint8_t b : steps) {
        if (r == 0 && g == 0 && b == 0) continue;
        if (static_cast<int>(colours.size()) < count) colours.push_back({r, g, b});
      }
  return colours;
}

Image Pattern(int width, int height, const std::vector<Colour>& colours) {
  Image image{width, height, {}};
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      image.pixels.push_back(colours[static_cast<std::size_t>((x * 7 + y * 3) % static_cast<int>(colours.size()))]);
  return image;
}

void WritePpm(const std::string& path, const Image& image) {
  std::string ppm = "P6\n" + std::to_string(image.width) + ' ' + std::to_string(image.height) + "\n255\n";
  for (const Colour& c : image.pixels) ppm.append(reinterpret_cast<const char*>(c.data()), 3);
  WriteFile(path, ppm);
}

uint32_t Le32(const std::vector<uint8_t>& b, std::size_t at) {
  return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<uint32_t>(b[at + 3]) << 24;
}
void PutLe32(std::vector<uint8_t>& b, std::size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) b[at + static_cast<std::size_t>(i)] = static_cast<uint8_t>(v >> (8 * i));
}
void PutLe16(std::vector<uint8_t>& b, std::size_t at, uint16_t v) {
  b[at] = static_cast<uint8_t>(v);
  b[at + 1] = static_cast<uint8_t>(v >> 8);
}

// Runs one of the real BMP writers on a PPM of the image.
enum class Writer { ImageMagick, Netpbm };

std::string WriteWithTool(Writer writer, const Image& image, const std::string& stem) {
  const std::string ppm = stem + ".ppm", bmp = stem + ".bmp";
  WritePpm(ppm, image);
  const std::string command =
      writer == Writer::ImageMagick
          ? "convert " + ppm + " +dither -colors 16 BMP3:" + bmp + " 2>" + stem + ".log"
          : "ppmtobmp -bpp 4 " + ppm + " >" + bmp + " 2>" + stem + ".log";
  EXPECT_EQ(gvn_test::RunCommand(command).status, 0) << command << " failed (is the package installed?)";
  const std::vector<uint8_t> bytes = ReadFile<Bytes>(bmp);
  EXPECT_GE(bytes.size(), 118u) << command;
  if (bytes.size() >= 118) {
    EXPECT_EQ(bytes[28], 4) << command << " did not write 4 bits per pixel";
    EXPECT_EQ(Le32(bytes, 18), static_cast<uint32_t>(image.width));
    EXPECT_EQ(Le32(bytes, 10), 118u) << "pixels do not follow a 16-entry palette";
  }
  return bmp;
}

// The index of the last all-zero palette entry of a file, -1 when there is none.
int TransparentIndexOf(const std::vector<uint8_t>& bytes) {
  int transparent = -1;
  for (int i = 0; i < 16; ++i) {
    const std::size_t at = 54 + 4 * static_cast<std::size_t>(i);
    if ((bytes[at] | bytes[at + 1] | bytes[at + 2] | bytes[at + 3]) == 0) transparent = i;
  }
  return transparent;
}

constexpr int kLeft = 30;      // where pictures are drawn: lower left corner, viewport
constexpr int kBottom = 120;
constexpr int kBackground = 5;

void FillBackground() {
  gfx::setfillstyle(gfx::SOLID_FILL, kBackground);
  gfx::bar(0, 0, 639, 462);
}

// The colour shown at a viewport point, through the palette.
gfx::Rgb ScreenRgb(int x, int y) { return gfx::PaletteEntry(gfx::getpixel(x, y)); }

gfx::Rgb SixBit(const Colour& c) {
  return {static_cast<unsigned char>(c[0] / 4), static_cast<unsigned char>(c[1] / 4),
          static_cast<unsigned char>(c[2] / 4)};
}

// Every pixel of the image on screen, its black pixels left out when black is see-through.
void ExpectDrawn(const Image& image, bool black_is_transparent) {
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      const int sx = kLeft + x, sy = kBottom - (image.height - 1 - y);
      const Colour& want = image.at(x, y);
      if (black_is_transparent && want == Colour{0, 0, 0}) {
        ASSERT_EQ(gfx::getpixel(sx, sy), kBackground) << "see-through pixel " << x << "," << y;
      } else {
        ASSERT_EQ(ScreenRgb(sx, sy), SixBit(want)) << "pixel " << x << "," << y;
      }
    }
  }
  // Nothing above or beside the picture.
  ASSERT_EQ(gfx::getpixel(kLeft - 1, kBottom), kBackground);
  ASSERT_EQ(gfx::getpixel(kLeft, kBottom - image.height), kBackground);
  ASSERT_EQ(gfx::getpixel(kLeft, kBottom + 1), kBackground);
}

TEST_F(ToolkitScreen, SixteenColourPicturesFromRealWritersDrawPixelForPixel) {
  struct Case {
    Writer writer;
    int width, height, colours;
    bool with_black;
    const char* stem;
  };
  const Case cases[] = {
      {Writer::ImageMagick, 40, 6, 16, false, "im40"},
      {Writer::ImageMagick, 9, 5, 16, false, "im9"},
      {Writer::Netpbm, 40, 6, 8, false, "pbm40"},
      {Writer::Netpbm, 9, 5, 8, false, "pbm9"},
      // Black as the only all-zero entry: its pixels let the background through.
      {Writer::ImageMagick, 40, 4, 16, true, "im40black"},
      {Writer::Netpbm, 40, 4, 16, true, "pbm40black"},
      {Writer::Netpbm, 9, 3, 16, true, "pbm9black"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stem);
    const Image image = Pattern(c.width, c.height, Palette(c.colours, c.with_black));
    const std::string bmp = WriteWithTool(c.writer, image, c.stem);
    const std::vector<uint8_t> bytes = ReadFile<Bytes>(bmp);
    ASSERT_GE(bytes.size(), 118u);
    const int transparent = TransparentIndexOf(bytes);
    ui::SetDefaultPalette();
    FillBackground();
    ui::ShowBitmap(bmp, kLeft, kBottom);
    ExpectDrawn(image, c.with_black);

    // The picture's palette now holds for the whole screen.
    for (int i = 0; i < 16; ++i) {
      const std::size_t at = 54 + 4 * static_cast<std::size_t>(i);
      EXPECT_EQ(gfx::PaletteEntry(i), (gfx::Rgb{static_cast<unsigned char>(bytes[at + 2] / 4),
                                                static_cast<unsigned char>(bytes[at + 1] / 4),
                                                static_cast<unsigned char>(bytes[at] / 4)}));
    }
    // Rows are padded to 4 bytes and every nibble of a row is drawn, the padding ones too.
    const int row_bytes = ((c.width + 1) / 2 + 3) / 4 * 4;
    EXPECT_EQ(bytes.size(), 118u + static_cast<std::size_t>(row_bytes * c.height));
    for (int row = 0; row < c.height; ++row) {
      for (int column = c.width; column < 2 * row_bytes; ++column) {
        const uint8_t byte = bytes[118 + static_cast<std::size_t>(row * row_bytes + column / 2)];
        const int nibble = column % 2 == 0 ? byte >> 4 : byte & 0x0F;
        EXPECT_EQ(gfx::getpixel(kLeft + column, kBottom - row), nibble == transparent ? kBackground : nibble)
            << "padding pixel " << column << " of file row " << row;
      }
      EXPECT_EQ(gfx::getpixel(kLeft + 2 * row_bytes, kBottom - row), kBackground);
    }
  }
}

// A 4-bit file laid out as the reader expects it, for cutting and corrupting.
std::vector<uint8_t> BuildBmp(int32_t width, int32_t height, int32_t stored_rows, uint8_t index) {
  std::vector<uint8_t> b(54, 0);
  b[0] = 'B';
  b[1] = 'M';
  PutLe32(b, 10, 118);
  PutLe32(b, 14, 40);
  PutLe32(b, 18, static_cast<uint32_t>(width));
  PutLe32(b, 22, static_cast<uint32_t>(height));
  PutLe16(b, 26, 1);
  PutLe16(b, 28, 4);
  for (int i = 0; i < 16; ++i) {  // entry i: blue i*4, green 8, red 252; none all zero
    b.push_back(static_cast<uint8_t>(i * 4));
    b.push_back(8);
    b.push_back(252);
    b.push_back(0);
  }
  const int row_bytes = 20;  // 40 pixels
  for (int i = 0; i < stored_rows * row_bytes; ++i) b.push_back(static_cast<uint8_t>(index << 4 | index));
  PutLe32(b, 2, static_cast<uint32_t>(b.size()));
  return b;
}

TEST_F(ToolkitScreen, OnlyTheLastAllZeroPaletteEntryIsSeeThrough) {
  // Entries 2 and 9 are all zero, entry 12 is black with a nonzero fourth byte.
  std::vector<uint8_t> b = BuildBmp(8, 1, 0, 0);
  for (const std::size_t entry : {2u, 9u, 12u}) {
    for (std::size_t i = 0; i < 4; ++i) b[54 + 4 * entry + i] = 0;
  }
  b[54 + 4 * 12 + 3] = 5;
  for (const int pair : {0x29, 0xC3, 0x29, 0xC3}) b.push_back(static_cast<uint8_t>(pair));  // 2 9 12 3 2 9 12 3
  WriteFile("two_zero_entries.bmp", b);
  FillBackground();
  ui::ShowBitmap("two_zero_entries.bmp", kLeft, kBottom);
  const int expected[] = {2, kBackground, 12, 3, 2, kBackground, 12, 3};
  for (int x = 0; x < 8; ++x) EXPECT_EQ(gfx::getpixel(kLeft + x, kBottom), expected[x]) << "pixel " << x;
  EXPECT_EQ(gfx::PaletteEntry(2), (gfx::Rgb{0, 0, 0}));
  EXPECT_EQ(gfx::PaletteEntry(12), (gfx::Rgb{0, 0, 0}));
}

void SetMarkerPalette() {
  for (int i = 0; i < 16; ++i) gfx::setrgbpalette(i, i, 63 - i, 2 * i);
}

bool PaletteIsMarker() {
  for (int i = 0; i < 16; ++i) {
    if (!(gfx::PaletteEntry(i) == gfx::Rgb{static_cast<unsigned char>(i), static_cast<unsigned char>(63 - i),
                                            static_cast<unsigned char>(2 * i)}))
      return false;
  }
  return true;
}

TEST_F(ToolkitScreen, RefusedPicturesWriteTheirTextAndLeaveThePaletteAlone) {
  const Image two_colours = Pattern(16, 4, Palette(2, true));
  WritePpm("refused.ppm", two_colours);
  ASSERT_EQ(gvn_test::RunCommand("ppmtobmp -bpp 8 refused.ppm >eight.bmp 2>/dev/null").status, 0);
  ASSERT_EQ(gvn_test::RunCommand("ppmtobmp -bpp 24 refused.ppm >truecolour.bmp 2>/dev/null").status, 0);
  ASSERT_EQ(gvn_test::RunCommand("ppmtobmp -bpp 1 refused.ppm >mono.bmp 2>/dev/null").status, 0);
  ASSERT_EQ(ReadFile<Bytes>("eight.bmp")[28], 8);
  ASSERT_EQ(ReadFile<Bytes>("truecolour.bmp")[28], 24);
  ASSERT_EQ(ReadFile<Bytes>("mono.bmp")[28], 1);

  auto variant = [](const char* name, auto change) {
    std::vector<uint8_t> b = BuildBmp(40, 4, 4, 3);
    change(b);
    WriteFile(name, b);
    return std::string(name);
  };
  struct Case {
    std::string file;
    const char* text;
  };
  const Case cases[] = {
      {"eight.bmp", "8 bit color not supported yet."},
      {"truecolour.bmp", "24 bit color not supported."},
      {"mono.bmp", "1 bit color not supported."},
      {variant("rle.bmp", [](auto& b) { PutLe32(b, 30, 2); }), "Cannot read compressed files."},
      {variant("signature.bmp", [](auto& b) { b[1] = 'N'; }), "Not a valid Windows BitMap File."},
      {variant("reserved.bmp", [](auto& b) { b[8] = 1; }), "Not a valid Windows BitMap File."},
      {variant("planes.bmp", [](auto& b) { PutLe16(b, 26, 2); }), "Not a valid Windows BitMap File."},
      {variant("sixteen.bmp", [](auto& b) { PutLe16(b, 28, 16); }), "Not a valid Windows BitMap File."},
      {"missing.bmp", "File doesn't exist"},
      {"", "File doesn't exist"},
      // Cut short: within the header, within the palette.
      {variant("header_cut.bmp", [](auto& b) { b.resize(30); }), "Not a valid Windows BitMap File."},
      {variant("palette_cut.bmp", [](auto& b) { b.resize(80); }), "Not a valid Windows BitMap File."},
  };
  gfx::settextstyle(gfx::DEFAULT_FONT, gfx::HORIZ_DIR, 1);
  gfx::settextjustify(gfx::LEFT_TEXT, gfx::TOP_TEXT);
  gfx::setcolor(14);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    gfx::clearviewport();
    SetMarkerPalette();
    gfx::moveto(10, 300);
    ui::ShowBitmap(c.file, kLeft, kBottom);
    EXPECT_TRUE(PaletteIsMarker());
    EXPECT_EQ(gfx::getx(), 10 + gfx::textwidth(c.text));
    const std::vector<int> drawn = Capture(0, 0, 639, 462);
    gfx::clearviewport();
    gfx::moveto(10, 300);
    gfx::outtext(c.text);
    EXPECT_TRUE(drawn == Capture(0, 0, 639, 462)) << "the screen differs from the text alone";
  }
}

TEST_F(ToolkitScreen, DamagedPicturesDrawWhatTheFileHoldsAndNoMore) {
  struct Case {
    const char* name;
    int32_t width, height, stored_rows;
    std::size_t cut;    // bytes kept; 0 keeps the file whole
    int full_rows;      // rows expected drawn whole (of 40 pixels)
    int partial_pixels; // pixels of the next row
  };
  const Case cases[] = {
      {"after_palette", 40, 4, 4, 118, 0, 0},
      {"mid_row", 40, 4, 4, 118 + 20 + 10, 1, 20},
      {"rows_missing", 40, 10, 3, 0, 3, 0},
      {"width_huge", 0x7fffffff, 4, 4, 0, 0, 160},
      {"height_huge", 40, 0x7fffffff, 5, 0, 5, 0},
      {"both_huge", 0x7fffffff, 0x7fffffff, 5, 0, 0, 200},
      {"width_negative", -40, 4, 4, 0, 0, 0},
      {"height_negative", 40, -4, 4, 0, 0, 0},
      {"height_lowest", 40, INT32_MIN, 4, 0, 0, 0},
      {"width_zero", 0, 4, 4, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<uint8_t> b = BuildBmp(c.width, c.height, c.stored_rows, 9);
    if (c.cut != 0) b.resize(c.cut);
    const std::string file = std::string(c.name) + ".bmp";
    WriteFile(file, b);
    FillBackground();
    ui::ShowBitmap(file, kLeft, kBottom);
    for (int row = 0; row < 12; ++row) {
      for (int x = kLeft - 1; x < 640; ++x) {
        const int offset = x - kLeft;
        bool drawn = false;
        if (offset >= 0) {
          drawn = row < c.full_rows ? offset < 40 : row == c.full_rows && offset < c.partial_pixels;
        }
        ASSERT_EQ(gfx::getpixel(x, kBottom - row), drawn ? 9 : kBackground) << "row " << row << " x " << x;
      }
    }
  }
}

// Random damage to a real picture (fixed seed): every run ends, and nothing is drawn left of or
// below the corner the picture hangs from. Run under the sanitizers this also proves the reads
// stay inside their buffers.
TEST_F(ToolkitScreen, RandomlyDamagedPicturesStayInsideTheirCorner) {
  const Image image = Pattern(40, 6, Palette(16, false));
  const std::vector<uint8_t> original = ReadFile<Bytes>(WriteWithTool(Writer::ImageMagick, image, "damage_source"));
  ASSERT_GE(original.size(), 118u);
  std::mt19937 random(20240601);
  const uint32_t extremes[] = {0, 1, 0x7fffffff, 0x80000000, 0xffffffff, 0x10000, 41, 9};
  int refused = 0;
  for (int run = 0; run < 400; ++run) {
    std::vector<uint8_t> bytes = original;
    for (int change = 0; change < 4; ++change) {
      const std::size_t at = random() % 120;  // header and palette
      bytes[at] = static_cast<uint8_t>(random());
    }
    if (random() % 2) PutLe32(bytes, 18, extremes[random() % std::size(extremes)]);
    if (random() % 2) PutLe32(bytes, 22, extremes[random() % std::size(extremes)]);
    if (random() % 2) bytes.resize(random() % (bytes.size() + 1));
    // Keep most files readable as 16-colour pictures so the drawing path is the one exercised.
    if (random() % 4 != 0) {
      bytes.resize(std::max<std::size_t>(bytes.size(), 54));
      bytes[0] = 'B';
      bytes[1] = 'M';
      PutLe16(bytes, 6, 0);
      PutLe16(bytes, 8, 0);
      PutLe16(bytes, 26, 1);
      PutLe16(bytes, 28, 4);
      PutLe32(bytes, 30, 0);
    }
    WriteFile("damaged.bmp", bytes);
    FillBackground();
    gfx::moveto(kLeft + 10, 300);  // a refusal text lands clear of the lines checked
    ui::ShowBitmap("damaged.bmp", kLeft, kBottom);
    refused += gfx::getx() != kLeft + 10;
    for (int y = 0; y <= 462; ++y) ASSERT_EQ(gfx::getpixel(kLeft - 1, y), kBackground) << "run " << run;
    for (int x = 0; x <= 639; ++x) ASSERT_EQ(gfx::getpixel(x, kBottom + 1), kBackground) << "run " << run;
  }
  // Both paths were taken: some files refused with a text, most drawn.
  EXPECT_GT(refused, 20);
  EXPECT_LT(refused, 300);
}

TEST_F(ToolkitScreen, MessageBoxShowsItsPictureBesideTheTextAndKeepsItsPalette) {
  const Image image = Pattern(40, 6, Palette(16, false));
  const std::string bmp = WriteWithTool(Writer::ImageMagick, image, "boxpicture");
  machine().QueueKey(13);
  ui::MessageBox("warning", "Look left", bmp);
  const int x0 = 194, y0 = 184;
  // Lower left corner at (x0 + 2, y0 + 60).
  EXPECT_EQ(ScreenRgb(x0 + 2, y0 + 60), SixBit(image.at(0, image.height - 1)));
  EXPECT_EQ(ScreenRgb(x0 + 41, y0 + 55), SixBit(image.at(39, 0)));
  const std::vector<uint8_t> bytes = ReadFile<Bytes>(bmp);
  EXPECT_EQ(gfx::PaletteEntry(7), (gfx::Rgb{static_cast<unsigned char>(bytes[54 + 28 + 2] / 4),
                                            static_cast<unsigned char>(bytes[54 + 28 + 1] / 4),
                                            static_cast<unsigned char>(bytes[54 + 28] / 4)}));
}

}  // namespace
