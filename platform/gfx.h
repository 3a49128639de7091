// The drawing surface, with the operations and conventions of the PC graphics interface the
// system was written for: a 640x480 surface of colour indexes 0-15, inclusive rectangles,
// drawing relative to the viewport and clipped to it, transparent text, 6-bit palette components.
// The palette is applied only when a frame is presented, so a palette change recolours the whole
// screen at once.
#pragma once
#include <string>
#include <string_view>

namespace gfx {

// Driver and mode numbers.
inline constexpr int DETECT = 0;
inline constexpr int VGA = 9;
inline constexpr int VGAHI = 2;

// Graph results.
inline constexpr int grOk = 0;
inline constexpr int grNoInitGraph = -1;
inline constexpr int grNotDetected = -2;
inline constexpr int grFileNotFound = -3;
inline constexpr int grInvalidDriver = -4;
inline constexpr int grNoLoadMem = -5;
inline constexpr int grFontNotFound = -8;
inline constexpr int grInvalidMode = -10;
inline constexpr int grError = -11;
inline constexpr int grIOerror = -12;
inline constexpr int grInvalidFont = -13;
inline constexpr int grInvalidFontNum = -14;

// Colours of the standard palette.
enum Colour {
  BLACK, BLUE, GREEN, CYAN, RED, MAGENTA, BROWN, LIGHTGRAY,
  DARKGRAY, LIGHTBLUE, LIGHTGREEN, LIGHTCYAN, LIGHTRED, LIGHTMAGENTA, YELLOW, WHITE
};

// Fonts, directions, justification.
inline constexpr int DEFAULT_FONT = 0;  // built-in 8x8 bitmap font
inline constexpr int TRIPLEX_FONT = 1;
inline constexpr int SMALL_FONT = 2;
inline constexpr int HORIZ_DIR = 0;
inline constexpr int VERT_DIR = 1;
inline constexpr int USER_CHAR_SIZE = 0;
inline constexpr int LEFT_TEXT = 0;
inline constexpr int CENTER_TEXT = 1;
inline constexpr int RIGHT_TEXT = 2;
inline constexpr int BOTTOM_TEXT = 0;
inline constexpr int TOP_TEXT = 2;

// Fill and line styles.
inline constexpr int EMPTY_FILL = 0;
inline constexpr int SOLID_FILL = 1;
inline constexpr int SOLID_LINE = 0;
inline constexpr int DOTTED_LINE = 1;
inline constexpr int CENTER_LINE = 2;
inline constexpr int DASHED_LINE = 3;
inline constexpr int USERBIT_LINE = 4;  // the pattern given to setlinestyle
inline constexpr int NORM_WIDTH = 1;
inline constexpr int THICK_WIDTH = 3;

inline constexpr int kScreenWidth = 640;
inline constexpr int kScreenHeight = 480;

// Registration of the linked-in driver ("egavga") and fonts ("trip", "litt"), names compared
// without regard to case. Returns the driver or font number, or a negative graph result.
int registerbgidriver(std::string_view name);
int registerbgifont(std::string_view name);

// Enters graphics mode: 640x480, 16 colours, viewport the whole screen, default palette and
// styles. The path is ignored (nothing is read from disk).
void initgraph(int* driver, int* mode, const char* path);
void closegraph();
// The result of the last operation that can fail; reading it resets it to grOk.
int graphresult();
const char* grapherrormsg(int code);

void setviewport(int left, int top, int right, int bottom, int clip);
void clearviewport();  // fills the viewport with colour 0 and moves to (0, 0)
void setcolor(int colour);
int getcolor();
void setfillstyle(int pattern, int colour);
void bar(int left, int top, int right, int bottom);  // inclusive, fill colour, no outline
void line(int x1, int y1, int x2, int y2);           // current colour and line style
void setlinestyle(int style, unsigned pattern, int thickness);
void moveto(int x, int y);
int getx();
int gety();
int getmaxx();      // 639
int getmaxy();      // 479
int getmaxcolor();  // 15
void outtext(std::string_view text);  // at the current position, which it advances
void outtextxy(int x, int y, std::string_view text);
void settextstyle(int font, int direction, int charsize);
void setusercharsize(int multx, int divx, int multy, int divy);
void settextjustify(int horizontal, int vertical);
int textwidth(std::string_view text);
int textheight(std::string_view text);
void setrgbpalette(int colour, int red, int green, int blue);  // components 0-63
void setpalette(int colour, int hardware_colour);
void putpixel(int x, int y, int colour);  // viewport-relative, clipped
int getpixel(int x, int y);               // viewport-relative

// Further operations of the same interface.
void cleardevice();  // the whole screen to colour 0, current position (0, 0)
void lineto(int x, int y);
void rectangle(int left, int top, int right, int bottom);

// For tests and backends: the screen as it would be presented.
struct Rgb {
  unsigned char r, g, b;  // 6-bit components, 0-63
  bool operator==(const Rgb&) const = default;
};
int ScreenPixel(int screen_x, int screen_y);  // colour index at an absolute screen point
Rgb PaletteEntry(int colour);
// Makes the named registration fail, to test the failure path ("" clears it).
void FailRegistrationForTest(std::string_view name);

// For backends: the 640x480 colour indexes, row by row, and a number that changes whenever a
// pixel or the palette changes (a backend presents only when it moved).
const unsigned char* ScreenIndexes();
unsigned long long ScreenGeneration();
// Puts every piece of graphics state back as initgraph leaves it, on a black screen, and clears
// FailRegistrationForTest (tests start from here).
void ResetGraphicsForTest();

}  // namespace gfx
