/*
 * Loads a PNG through libpng's simplified interface, header first and pixels second.
 */
#include "tests/support/png_reader.h"

#include <png.h>

namespace gvn_test {

bool ReadPng(const std::string& path, RgbImage& out) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) return false;
  // Must precede PNG_IMAGE_SIZE, which counts bytes by the format: 2 by 2 pixels need 12.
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
