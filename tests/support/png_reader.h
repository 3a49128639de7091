// Reads a PNG into 8-bit RGB for checks on screenshots.
#pragma once
#include <png.h>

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

// The screen's colours as screenshots show them: the light greys of buttons and bars, and black.
inline bool IsGrey(const RgbImage::Pixel& p) { return p.r == p.g && p.g == p.b && p.r > 150; }
inline bool IsBlack(const RgbImage::Pixel& p) { return p.r == 0 && p.g == 0 && p.b == 0; }

inline bool ReadPng(const std::string& path, RgbImage& out) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) return false;
  image.format = PNG_FORMAT_RGB;
  out.width = static_cast<int>(image.width);
  out.height = static_cast<int>(image.height);
  out.rgb.resize(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, out.rgb.data(), 0, nullptr)) {
    png_image_free(&image);
    return false;
  }
  return true;
}

}  // namespace gvn_test
