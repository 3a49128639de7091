// Pictures: uncompressed 16-colour Windows bitmaps, drawn pixel by pixel with their own palette,
// from a file or from bytes in memory through the one reader.
// Every other kind of file is answered with a one-line text at the current drawing position.
// The reader trusts nothing in the file: sizes are checked against what was actually read, and
// a refused file leaves the palette as it was.
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <span>
#include <vector>

#include "platform/files.h"
#include "platform/gfx.h"
#include "ui/toolkit.h"

namespace ui {

namespace {

constexpr std::size_t kHeaderSize = 54;   // file header (14) and information header (40)
constexpr std::size_t kPaletteSize = 64;  // 16 entries of blue, green, red, reserved
constexpr int kPaletteEntries = 16;

// Field offsets inside the header.
constexpr std::size_t kSignature = 0;
constexpr std::size_t kReserved1 = 6;
constexpr std::size_t kReserved2 = 8;
constexpr std::size_t kWidth = 18;
constexpr std::size_t kHeight = 22;
constexpr std::size_t kPlanes = 26;
constexpr std::size_t kBitsPerPixel = 28;
constexpr std::size_t kCompression = 30;

constexpr const char* kNoFile = "File doesn't exist";
constexpr const char* kNotBitmap = "Not a valid Windows BitMap File.";
constexpr const char* kCompressed = "Cannot read compressed files.";
constexpr const char* kEightBit = "8 bit color not supported yet.";
constexpr const char* kTwentyFourBit = "24 bit color not supported.";
constexpr const char* kOneBit = "1 bit color not supported.";
constexpr const char* kFewColours = "This machine does not support 4 bit color.";

// Nothing can be seen beyond these distances from the viewport origin, so drawing stops there
// instead of walking a huge declared picture to its end.
constexpr int64_t kLastVisibleColumn = gfx::kScreenWidth - 1;
constexpr int64_t kFirstVisibleRow = -gfx::kScreenHeight;

// Where a picture's bytes come from, read in order: a file, or bytes held in memory.
class ByteSource {
 public:
  virtual ~ByteSource() = default;
  // The bytes read into `data`, fewer at the end.
  virtual std::size_t Read(uint8_t* data, std::size_t size) = 0;
  // Bytes from here to the end (0 when it cannot be told).
  virtual int64_t BytesLeft() = 0;
};

class FileSource : public ByteSource {
 public:
  explicit FileSource(std::FILE* file) : file_(file) {}
  ~FileSource() override { std::fclose(file_); }
  FileSource(const FileSource&) = delete;
  FileSource& operator=(const FileSource&) = delete;
  std::size_t Read(uint8_t* data, std::size_t size) override { return std::fread(data, 1, size, file_); }
  int64_t BytesLeft() override {
    const long here = std::ftell(file_);
    if (here < 0 || std::fseek(file_, 0, SEEK_END) != 0) return 0;
    const long end = std::ftell(file_);
    if (std::fseek(file_, here, SEEK_SET) != 0 || end < here) return 0;
    return end - here;
  }

 private:
  std::FILE* file_;
};

class MemorySource : public ByteSource {
 public:
  explicit MemorySource(std::span<const uint8_t> bytes) : bytes_(bytes) {}
  std::size_t Read(uint8_t* data, std::size_t size) override {
    const std::size_t count = std::min(size, bytes_.size());
    if (count > 0) std::memcpy(data, bytes_.data(), count);
    bytes_ = bytes_.subspan(count);
    return count;
  }
  int64_t BytesLeft() override { return static_cast<int64_t>(bytes_.size()); }

 private:
  std::span<const uint8_t> bytes_;
};

uint16_t Le16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }
uint32_t Le32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
         static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24;
}
int32_t LeSigned32(const uint8_t* p) { return static_cast<int32_t>(Le32(p)); }

void DrawSixteenColours(ByteSource& source, const std::array<uint8_t, kHeaderSize>& header, int x, int y) {
  if (gfx::getmaxcolor() < 15) {
    gfx::outtext(kFewColours);
    return;
  }
  std::array<uint8_t, kPaletteSize> palette{};
  if (source.Read(palette.data(), palette.size()) != palette.size()) {
    // A picture without its whole palette is not a picture; the screen stays as it was.
    gfx::outtext(kNotBitmap);
    return;
  }
  int transparent = -1;
  for (int i = 0; i < kPaletteEntries; ++i) {
    const uint8_t* entry = &palette[static_cast<std::size_t>(i) * 4];
    gfx::setrgbpalette(i, entry[2] / 4, entry[1] / 4, entry[0] / 4);
    gfx::setpalette(i, i);
    if (entry[0] == 0 && entry[1] == 0 && entry[2] == 0 && entry[3] == 0) transparent = i;
  }

  const int64_t width = LeSigned32(&header[kWidth]);
  const int64_t height = LeSigned32(&header[kHeight]);
  if (width <= 0 || height <= 0) return;
  const int64_t row_length = ((width + 1) / 2 + 3) / 4 * 4;
  // The buffer never outgrows the file: a row longer than what is left is a short last row.
  const int64_t buffer_length = std::min(row_length, source.BytesLeft());
  if (buffer_length <= 0) return;
  std::vector<uint8_t> row(static_cast<std::size_t>(buffer_length));

  for (int64_t r = y; r > static_cast<int64_t>(y) - height && r >= kFirstVisibleRow; --r) {
    const std::size_t got = source.Read(row.data(), row.size());
    int64_t column = x;
    for (std::size_t i = 0; i < got && column <= kLastVisibleColumn; ++i, column += 2) {
      const int high = row[i] >> 4;
      const int low = row[i] & 0x0F;
      if (high != transparent) gfx::putpixel(static_cast<int>(column), static_cast<int>(r), high);
      if (low != transparent) gfx::putpixel(static_cast<int>(column + 1), static_cast<int>(r), low);
    }
    // What the file does not hold stays undrawn.
    if (got < static_cast<std::size_t>(row_length)) return;
  }
}

void ShowPicture(ByteSource& source, int16_t x, int16_t y) {
  std::array<uint8_t, kHeaderSize> header{};
  if (source.Read(header.data(), header.size()) != header.size() || header[kSignature] != 'B' ||
      header[kSignature + 1] != 'M' || Le16(&header[kReserved1]) != 0 ||
      Le16(&header[kReserved2]) != 0 || Le16(&header[kPlanes]) != 1) {
    gfx::outtext(kNotBitmap);
    return;
  }
  if (Le32(&header[kCompression]) != 0) {
    gfx::outtext(kCompressed);
    return;
  }
  switch (Le16(&header[kBitsPerPixel])) {
    case 4:
      DrawSixteenColours(source, header, x, y);
      break;
    case 8:
      gfx::outtext(kEightBit);
      break;
    case 24:
      gfx::outtext(kTwentyFourBit);
      break;
    case 1:
      gfx::outtext(kOneBit);
      break;
    default:
      gfx::outtext(kNotBitmap);
      break;
  }
}

}  // namespace

void ShowBitmap(const std::string& file_name, int16_t x, int16_t y) {
  std::FILE* file =
      file_name.empty() ? nullptr : std::fopen(platform::ResolveExistingName(file_name).c_str(), "rb");
  if (file == nullptr) {
    gfx::outtext(kNoFile);
    return;
  }
  FileSource source(file);
  ShowPicture(source, x, y);
}

void ShowBitmapBytes(std::span<const uint8_t> bytes, int16_t x, int16_t y) {
  MemorySource source(bytes);
  ShowPicture(source, x, y);
}

}  // namespace ui
