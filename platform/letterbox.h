// Where the 640x480 screen goes in a window of any size, and back: aspect kept, black bars
// around, a whole-number scale whenever the window holds one.
#pragma once

namespace platform {

struct ScreenPlacement {
  int x, y, width, height;  // in window pixels
};

ScreenPlacement PlaceScreen(int window_width, int window_height);

// A window point to a screen pixel, clamped to 0-639 and 0-479.
void WindowToScreen(const ScreenPlacement& placement, int window_x, int window_y, int* screen_x, int* screen_y);

}  // namespace platform
