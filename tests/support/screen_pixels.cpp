/*
 * Reads a rectangle pixel by pixel into a vector, row after row, and counts a colour by scanning
 * that vector.
 */
#include "tests/support/screen_pixels.h"

#include <algorithm>

#include "platform/gfx.h"

namespace gvn_test {

std::vector<int> Capture(int left, int top, int right, int bottom, Origin origin) {
  std::vector<int> pixels;
  // Both bounds are inclusive: 0 to 9 gives 10 rows, and a bottom above the top gives none.
  for (int y = top; y <= bottom; ++y) {
    for (int x = left; x <= right; ++x) {
      pixels.push_back(origin == Origin::Screen ? gfx::ScreenPixel(x, y) : gfx::getpixel(x, y));
    }
  }
  return pixels;
}

int CountColour(int left, int top, int right, int bottom, int colour, Origin origin) {
  const std::vector<int> pixels = Capture(left, top, right, bottom, origin);
  return static_cast<int>(std::count(pixels.begin(), pixels.end(), colour));
}

}  // namespace gvn_test
