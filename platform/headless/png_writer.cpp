/*
 * Renders the current screen into 32-bit pixels, repacks them as RGB bytes and hands libpng one
 * pointer per row. The pixels are complete before the file is opened, and each failure to open or
 * write ends in a runtime_error.
 */
#include "platform/headless/png_writer.h"

#include <png.h>

#include <cstdio>
#include <memory>
#include <stdexcept>
#include <vector>

#include "platform/frame.h"
#include "platform/gfx.h"

namespace platform {

void WriteScreenPng(const std::string& path) {
  constexpr int w = gfx::kScreenWidth, h = gfx::kScreenHeight;
  std::vector<uint32_t> frame(static_cast<size_t>(w) * h);
  RenderFrame(frame.data(), w, 1);
  std::vector<unsigned char> rgb(frame.size() * 3);
  for (size_t i = 0; i < frame.size(); ++i) {
    // Red is in bits 16-23: 0x00112233 becomes the bytes 0x11, 0x22, 0x33.
    rgb[3 * i] = static_cast<unsigned char>(frame[i] >> 16);
    rgb[3 * i + 1] = static_cast<unsigned char>(frame[i] >> 8);
    rgb[3 * i + 2] = static_cast<unsigned char>(frame[i]);
  }

  std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path.c_str(), "wb"), &std::fclose);
  if (!file) throw std::runtime_error("cannot write " + path);
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!png || !info) {
    png_destroy_write_struct(&png, &info);
    throw std::runtime_error("cannot write " + path + ": out of memory");
  }
  std::vector<png_bytep> rows(h);
  for (int y = 0; y < h; ++y) rows[y] = rgb.data() + static_cast<size_t>(y) * w * 3;
  // libpng reports an error by jumping back here. The vectors are built before this point, so the
  // jump skips no destructor.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    throw std::runtime_error("cannot write " + path);
  }
  png_init_io(png, file.get());
  png_set_IHDR(png, info, w, h, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  png_write_image(png, rows.data());
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  // Buffered bytes may fail only now, and the closing deleter's result goes unseen.
  if (std::fflush(file.get()) != 0) throw std::runtime_error("cannot write " + path);
}

}  // namespace platform
