#include "platform/emblem.h"

#include <cmath>

namespace platform {
namespace {

enum : int { Black, DarkBrown, Brown, Tan, White, Gold, Yellow };

// The vane's arrow points right, into the wind, along this row.
constexpr double kArrowRow = 7.0;

bool InsideTriangle(double px, double py, double ax, double ay, double bx, double by, double cx, double cy) {
  auto side = [&](double x1, double y1, double x2, double y2) { return (x2 - x1) * (py - y1) - (y2 - y1) * (px - x1); };
  const double d1 = side(ax, ay, bx, by), d2 = side(bx, by, cx, cy), d3 = side(cx, cy, ax, ay);
  const bool negative = d1 < 0 || d2 < 0 || d3 < 0;
  const bool positive = d1 > 0 || d2 > 0 || d3 > 0;
  return !(negative && positive);
}

int Vane(double px, double py) {
  // The head, the shaft, the tail fin with its notch, the pole and the pole's cap.
  if (InsideTriangle(px, py, 31, kArrowRow, 24, kArrowRow - 4.5, 24, kArrowRow + 4.5)) return Yellow;
  if (px >= 5 && px <= 24 && std::abs(py - kArrowRow) <= 1.0) return Gold;
  if (px >= 1 && px <= 8 && std::abs(py - kArrowRow) <= 4.0 - (8 - px) * 0.25 &&
      !(px < 4 && std::abs(py - kArrowRow) < 1.5)) {
    return Gold;
  }
  if (px >= 15 && px <= 17 && py >= 2 && py <= 15) return Gold;
  if (std::hypot(px - 16, py - 2) <= 1.6) return Yellow;
  return kEmblemClear;
}

int Football(double px, double py) {
  const double dx = (px - 16) / 15.0, dy = (py - 22.5) / 8.5;
  const double e = dx * dx + dy * dy;
  if (e > 1.0) return kEmblemClear;
  if (e > 0.8) return DarkBrown;
  // The white bands near both tips, and the laces on top.
  if (std::abs(std::abs(px - 16) - 9.5) <= 0.8) return White;
  if (px >= 11 && px <= 21 && std::abs(py - 19.5) <= 0.5) return White;
  for (double stitch = 12.5; stitch <= 20.5; stitch += 2) {
    if (std::abs(px - stitch) < 0.5 && py >= 17 && py <= 22) return White;
  }
  const double hx = (px - 11) / 5.0, hy = (py - 20) / 2.5;
  if (hx * hx + hy * hy <= 1.0) return Tan;  // light from above left
  return Brown;
}

}  // namespace

const std::array<EmblemColour, 16> kEmblemPalette{{
    {0, 0, 0}, {86, 38, 14}, {150, 76, 30}, {205, 140, 80}, {255, 255, 255}, {230, 175, 40}, {255, 240, 100},
}};

int EmblemPixel(int x, int y) {
  if (x < 0 || y < 0 || x >= kEmblemSize || y >= kEmblemSize) return kEmblemClear;
  const double px = x + 0.5, py = y + 0.5;
  // The ball lies in front of the pole's foot.
  const int ball = Football(px, py);
  return ball != kEmblemClear ? ball : Vane(px, py);
}

}  // namespace platform
