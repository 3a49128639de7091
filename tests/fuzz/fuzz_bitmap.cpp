// Any bytes as a picture. ShowBitmapBytes draws inside the corner it was given and the viewport,
// and bytes that are not a bitmap at all leave the palette as it was.
#include <cstdint>
#include <cstring>
#include <span>

#include "platform/gfx.h"
#include "platform/headless.h"
#include "tests/fuzz/fuzz_check.h"
#include "ui/toolkit.h"

namespace {

constexpr int kViewportTop = 17;
constexpr int kLeft = 10;    // the first picture's lower left corner, in the viewport
constexpr int kBottom = 100;

// Row by row with memcmp, which costs the fuzzer one comparison each, not one per pixel.
bool Untouched(const unsigned char* screen, int left, int top, int right, int bottom) {
  static const unsigned char kBlack[gfx::kScreenWidth] = {};
  const auto width = static_cast<size_t>(right - left + 1);
  for (int y = top; y <= bottom; ++y) {
    if (std::memcmp(screen + y * gfx::kScreenWidth + left, kBlack, width) != 0) return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  platform::HeadlessScope machine;
  ui::StartGraphics();
  gfx::setviewport(0, kViewportTop, gfx::kScreenWidth - 1, gfx::kScreenHeight - 1, 1);
  gfx::Rgb palette[16];
  for (int i = 0; i < 16; ++i) palette[i] = gfx::PaletteEntry(i);
  const std::span<const uint8_t> bytes(data, size);

  gfx::moveto(300, 20);  // a refusal's text lands inside the picture's corner
  ui::ShowBitmapBytes(bytes, kLeft, kBottom);
  const unsigned char* screen = gfx::ScreenIndexes();
  const int max_x = gfx::kScreenWidth - 1, max_y = gfx::kScreenHeight - 1;
  GVN_FUZZ_CHECK(Untouched(screen, 0, 0, max_x, kViewportTop - 1));
  GVN_FUZZ_CHECK(Untouched(screen, 0, kViewportTop, kLeft - 1, max_y));
  GVN_FUZZ_CHECK(Untouched(screen, 0, kViewportTop + kBottom + 1, max_x, max_y));
  if (size < 2 || data[0] != 'B' || data[1] != 'M') {
    for (int i = 0; i < 16; ++i) GVN_FUZZ_CHECK(gfx::PaletteEntry(i) == palette[i]);
  }

  // Partly off the viewport, at its lower left.
  ui::ShowBitmapBytes(bytes, -5, 470);
  GVN_FUZZ_CHECK(Untouched(gfx::ScreenIndexes(), 0, 0, max_x, kViewportTop - 1));
  return 0;
}
