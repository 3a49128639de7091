// Where the 640x480 screen goes in a window of any size, and back: the largest area of its 4:3
// aspect that the window holds, at any scale, centred with black bars around; and the size and
// place of a new window on the desktop.
#pragma once

namespace platform {

struct ScreenPlacement {
  int x, y, width, height;  // in window pixels
};

ScreenPlacement PlaceScreen(int window_width, int window_height);

// A window point to a screen pixel, clamped to 0-639 and 0-479.
void WindowToScreen(const ScreenPlacement& placement, int window_x, int window_y, int* screen_x, int* screen_y);

// The part of the desktop that windows may use, and the frame a window manager puts around a
// window (zero where there is none).
struct DesktopArea {
  int x, y, width, height;
};
struct WindowFrame {
  int left = 0, right = 0, top = 0, bottom = 0;
};

// A new window: the largest multiple of 640x480 in steps of a half (1x, 1.5x, 2x, ...) whose
// window, frame included, fits the usable area, at least 1x; placed so that the frame lies
// wholly inside the area, centred in it. x and y are the window's inside, below its frame.
ScreenPlacement FirstWindowPlace(const DesktopArea& usable, const WindowFrame& frame);

}  // namespace platform
