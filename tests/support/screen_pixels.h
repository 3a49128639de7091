// The colour indexes a test reads off the drawing surface.
#pragma once
#include <vector>

namespace gvn_test {

// Where a rectangle's coordinates count from: the viewport (as drawing does, gfx::getpixel) or
// the screen (as the mouse does, gfx::ScreenPixel).
enum class Origin { Viewport, Screen };

// The colour indexes of a rectangle, both corners included, row by row.
std::vector<int> Capture(int left, int top, int right, int bottom, Origin origin = Origin::Viewport);
// How many pixels of the rectangle hold the colour.
int CountColour(int left, int top, int right, int bottom, int colour, Origin origin = Origin::Viewport);

}  // namespace gvn_test
