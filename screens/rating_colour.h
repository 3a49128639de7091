// The colour a star rating is drawn in, on the computer's picks and a member's picks alike: their
// pick bars and their legends.
#pragma once
#include <array>
#include <string_view>

#include "platform/gfx.h"

namespace screens {

// "0", a plain pick, in light blue; "1" to "4" stars in light magenta, light green, yellow and
// light red. Black, unseen on the black screen, for "5" (too close to call, or not yet rated)
// and for any text that is no rating.
constexpr int RatingColour(std::string_view star) {
  constexpr std::array<int, 5> kColours{gfx::LIGHTBLUE, gfx::LIGHTMAGENTA, gfx::LIGHTGREEN, gfx::YELLOW,
                                        gfx::LIGHTRED};
  if (star.size() != 1 || star[0] < '0' || star[0] > '4') return gfx::BLACK;
  return kColours[static_cast<size_t>(star[0] - '0')];
}

}  // namespace screens
