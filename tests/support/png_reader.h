// Screenshots read back from PNG files, and the screen's colours as they show in them.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace gvn_test {

struct RgbImage {
  int width = 0, height = 0;
  std::vector<uint8_t> rgb;  // 3 bytes a pixel, top row first
  struct Pixel {
    int r, g, b;
  };
  // A point outside the image reads as {-1, -1, -1}, a colour no check takes for a real one.
  Pixel at(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return {-1, -1, -1};
    const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 3;
    return {rgb[i], rgb[i + 1], rgb[i + 2]};
  }
};

// Reads a PNG file as 8-bit RGB; false when it cannot be read.
bool ReadPng(const std::string& path, RgbImage& out);

// The light greys of buttons and bars, black, and the blue of a message box's title bar.
inline bool IsGrey(const RgbImage::Pixel& p) { return p.r == p.g && p.g == p.b && p.r > 150; }
inline bool IsBlack(const RgbImage::Pixel& p) { return p.r == 0 && p.g == 0 && p.b == 0; }
inline bool IsBlue(const RgbImage::Pixel& p) { return p.b > 100 && p.r == 0 && p.g == 0; }

}  // namespace gvn_test
