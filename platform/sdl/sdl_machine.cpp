#include "platform/sdl/sdl_machine.h"

#include <SDL.h>
#include <SDL_syswm.h>
#if defined(GVN_HAVE_XLIB) && defined(SDL_VIDEO_DRIVER_X11)
#include <X11/Xatom.h>
#include <X11/Xproto.h>
#endif

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <deque>
#include <memory>
#include <random>
#include <stdexcept>
#include <vector>

#include "platform/emblem.h"
#include "platform/frame.h"
#include "platform/gfx.h"
#include "platform/letterbox.h"
#include "platform/run_program.h"

namespace platform {
namespace {

constexpr int kSampleRate = 44100;
constexpr int16_t kToneAmplitude = 6000;
// Keys typed while the program is not reading them wait here, as in a keyboard buffer.
constexpr size_t kKeyBufferSize = 32;

struct ExtendedKey {
  SDL_Keycode key;
  int scan;
};
constexpr ExtendedKey kExtendedKeys[] = {
    {SDLK_UP, 72},     {SDLK_DOWN, 80},     {SDLK_LEFT, 75},   {SDLK_RIGHT, 77}, {SDLK_HOME, 71},
    {SDLK_END, 79},    {SDLK_PAGEUP, 73},   {SDLK_PAGEDOWN, 81}, {SDLK_INSERT, 82}, {SDLK_DELETE, 83},
    {SDLK_F1, 59},     {SDLK_F2, 60},       {SDLK_F3, 61},     {SDLK_F4, 62},    {SDLK_F5, 63},
    {SDLK_F6, 64},     {SDLK_F7, 65},       {SDLK_F8, 66},     {SDLK_F9, 67},    {SDLK_F10, 68},
    {SDLK_F11, 133},   {SDLK_F12, 134},
};

// The emblem as the window's icon, its clear pixels transparent.
void SetEmblemIcon(SDL_Window* window) {
  SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormat(0, kEmblemSize, kEmblemSize, 32, SDL_PIXELFORMAT_RGBA32);
  if (icon == nullptr) return;  // the window does without
  auto* pixels = static_cast<uint8_t*>(icon->pixels);
  for (int y = 0; y < kEmblemSize; ++y) {
    uint8_t* row = pixels + static_cast<ptrdiff_t>(y) * icon->pitch;
    for (int x = 0; x < kEmblemSize; ++x) {
      const int index = EmblemPixel(x, y);
      const EmblemColour colour = index == kEmblemClear ? EmblemColour{0, 0, 0} : kEmblemPalette[static_cast<size_t>(index)];
      uint8_t* pixel = row + 4 * x;
      pixel[0] = colour.red;
      pixel[1] = colour.green;
      pixel[2] = colour.blue;
      pixel[3] = index == kEmblemClear ? 0 : 255;
    }
  }
  SDL_SetWindowIcon(window, icon);
  SDL_FreeSurface(icon);
}

// The longest a wait sleeps when nothing happens. Input and window events end it at once; it
// bounds only what comes without one, such as SDL noticing a termination signal.
constexpr int kIdleWaitMs = 100;

// How long a window manager gets to carry out a full-screen request before we take it that
// nobody will (a bare X server has no one to do it).
constexpr uint64_t kFullScreenGraceMs = 1000;

// The size the windowing system really gives the window, where it can be asked (X11); false
// elsewhere. SDL sets its own idea of the size as soon as full screen is requested, before
// anyone has carried the request out, and keeps it when nobody does.
bool RealWindowSize(SDL_Window* window, int* width, int* height) {
#if defined(GVN_HAVE_XLIB) && defined(SDL_VIDEO_DRIVER_X11)
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return false;
  XWindowAttributes attributes{};
  if (!XGetWindowAttributes(info.info.x11.display, info.info.x11.window, &attributes)) return false;
  *width = attributes.width;
  *height = attributes.height;
  return true;
#else
  (void)window;
  (void)width;
  (void)height;
  return false;
#endif
}

// Whether a window manager announces itself on the X server (an EWMH check window on the root),
// so that a frame will come round a new window; true where it cannot be asked.
bool WindowManagerRuns(SDL_Window* window) {
#if defined(GVN_HAVE_XLIB) && defined(SDL_VIDEO_DRIVER_X11)
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return true;
  Display* display = info.info.x11.display;
  const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
  if (check == 0) return false;
  Atom type = 0;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  const bool found = XGetWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False, XA_WINDOW, &type,
                                        &format, &count, &after, &data) == Success &&
                     count == 1;
  if (data != nullptr) XFree(data);
  return found;
#else
  (void)window;
  return true;
#endif
}

// How long a new window waits for the frame a window manager puts round it.
constexpr uint64_t kFrameGraceMs = 1000;

// Where no display can be reached SDL falls back to drivers that show nothing (an offscreen
// buffer, a dummy); a program there would wait for clicks from a user who cannot see it. They
// are taken only when asked for by name.
bool ShowsNothingUnasked(const char* driver) {
  if (driver == nullptr) return true;
  if (std::strcmp(driver, "offscreen") != 0 && std::strcmp(driver, "dummy") != 0) return false;
  const char* asked = SDL_GetHint(SDL_HINT_VIDEODRIVER);
  return asked == nullptr || std::strstr(asked, driver) == nullptr;
}

#if defined(GVN_HAVE_XLIB) && defined(SDL_VIDEO_DRIVER_X11)
// SDL ends its own event wait by sending its window a message over a second connection to the X
// server. One still on its way when the window is destroyed at the end comes back as a BadWindow
// error, and Xlib's default handler would end the program with status 1 as it closes. A message
// to a window that is gone has nowhere to go, so that error is dropped; any other goes on to the
// handler that was there before.
XErrorHandler previous_x_error_handler = nullptr;

int DropMessagesToGoneWindows(Display* display, XErrorEvent* error) {
  if (error->error_code == BadWindow && error->request_code == X_SendEvent) return 0;
  return previous_x_error_handler != nullptr ? previous_x_error_handler(display, error) : 0;
}

void InstallXErrorHandler() {
  static const bool installed = [] {
    previous_x_error_handler = XSetErrorHandler(DropMessagesToGoneWindows);
    return true;
  }();
  (void)installed;
}
#else
void InstallXErrorHandler() {}
#endif

int ButtonBit(uint8_t sdl_button) {
  switch (sdl_button) {
    case SDL_BUTTON_LEFT: return 1;
    case SDL_BUTTON_RIGHT: return 2;
    case SDL_BUTTON_MIDDLE: return 4;
    default: return 0;
  }
}

// SDL's video and events, started for the machine and quit when it goes.
struct SdlLibrary {
  SdlLibrary() {
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) throw std::runtime_error(SDL_GetError());
  }
  ~SdlLibrary() { SDL_Quit(); }
  SdlLibrary(const SdlLibrary&) = delete;
  SdlLibrary& operator=(const SdlLibrary&) = delete;
};

struct DestroyWindow {
  void operator()(SDL_Window* window) const { SDL_DestroyWindow(window); }
};
struct FreeSurface {
  void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using WindowHandle = std::unique_ptr<SDL_Window, DestroyWindow>;
using SurfaceHandle = std::unique_ptr<SDL_Surface, FreeSurface>;

// An opened audio device (0: none), closed when it goes.
struct AudioDevice {
  SDL_AudioDeviceID id = 0;
  AudioDevice() = default;
  ~AudioDevice() {
    if (id != 0) SDL_CloseAudioDevice(id);
  }
  AudioDevice(const AudioDevice&) = delete;
  AudioDevice& operator=(const AudioDevice&) = delete;
};

}  // namespace

struct SdlMachine::Impl {
  // Declared first, so destroyed last: the window, surfaces and device go before SDL quits.
  SdlLibrary sdl;
  WindowHandle window;
  // The picture in 0x00RRGGBB, for a window surface of another pixel format to convert from.
  SurfaceHandle staging;
  AudioDevice audio;
  bool audio_tried = false;
  unsigned long long presented_generation = 0;
  bool needs_present = true;
  bool quit = false;
  MouseReading mouse{320, 240, 0};
  int windowed_width = 0, windowed_height = 0;  // the window's size before full screen
  std::deque<int> keys;

  ScreenPlacement Placement() const {
    int w = 0, h = 0;
    SDL_GetWindowSizeInPixels(window.get(), &w, &h);
    return PlaceScreen(w, h);
  }

  void PushKey(int key) {
    if (keys.size() < kKeyBufferSize) keys.push_back(key);
  }

  void OnKeyDown(const SDL_KeyboardEvent& e) {
    const SDL_Keycode k = e.keysym.sym;
    const uint16_t mod = e.keysym.mod;
    if ((k == SDLK_RETURN || k == SDLK_KP_ENTER) && (mod & KMOD_ALT)) {
      ToggleFullScreen();
      return;
    }
    switch (k) {
      case SDLK_RETURN:
      case SDLK_KP_ENTER: PushKey(13); return;
      case SDLK_BACKSPACE: PushKey(8); return;
      case SDLK_ESCAPE: PushKey(27); return;
      case SDLK_TAB: PushKey(9); return;
      default: break;
    }
    for (const ExtendedKey& x : kExtendedKeys) {
      if (x.key == k) {
        PushKey(0);
        PushKey(x.scan);
        return;
      }
    }
    // Control letters give their control codes; printable characters come as text input.
    if ((mod & KMOD_CTRL) && k >= SDLK_a && k <= SDLK_z) PushKey(static_cast<int>(k - SDLK_a + 1));
  }

  // Full screen covers the display; leaving it gives the window back the size it had before.
  // When nobody carries the request out (an X server without a window manager), the window stays
  // as it was and SDL is told its real size again, so the picture is laid out for the window that
  // is really there rather than for a screen-sized one that is not.
  void ToggleFullScreen() {
    needs_present = true;
    if (SDL_GetWindowFlags(window.get()) & SDL_WINDOW_FULLSCREEN) {
      SDL_SetWindowFullscreen(window.get(), 0);
      RestoreWindowedSize();
      return;
    }
    SDL_GetWindowSize(window.get(), &windowed_width, &windowed_height);
    if (SDL_SetWindowFullscreen(window.get(), SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) return;
    if (!FullScreenCarriedOut()) {
      SDL_SetWindowFullscreen(window.get(), 0);
      RestoreWindowedSize();
    }
  }

  void RestoreWindowedSize() {
    if (windowed_width > 0 && windowed_height > 0) SDL_SetWindowSize(window.get(), windowed_width, windowed_height);
  }

  // Waits, boundedly, until the real window has left its windowed size or has the size SDL now
  // believes it has. True at once where the real size cannot be asked.
  bool FullScreenCarriedOut() const {
    const uint64_t end = SDL_GetTicks64() + kFullScreenGraceMs;
    for (;;) {
      int real_w = 0, real_h = 0, sdl_w = 0, sdl_h = 0;
      if (!RealWindowSize(window.get(), &real_w, &real_h)) return true;
      SDL_GetWindowSize(window.get(), &sdl_w, &sdl_h);
      if ((real_w == sdl_w && real_h == sdl_h) || real_w != windowed_width || real_h != windowed_height) return true;
      if (SDL_GetTicks64() >= end) return false;
      SDL_Delay(10);
    }
  }

  void OnText(const char* text) {
    // Only plain ASCII reaches the program, as from the old keyboard.
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text); *p; ++p) {
      if (*p >= 32 && *p < 127) PushKey(*p);
    }
  }

  // Handles one event; returns true when the mouse buttons changed, so that a poll returns
  // before a later event hides the change (a press and its release are each seen by a poll).
  bool Handle(const SDL_Event& e) {
    switch (e.type) {
      case SDL_QUIT: quit = true; return false;
      case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_CLOSE) quit = true;
        needs_present = true;
        return false;
      case SDL_KEYDOWN: OnKeyDown(e.key); return false;
      case SDL_TEXTINPUT: OnText(e.text.text); return false;
      case SDL_MOUSEMOTION: MoveTo(e.motion.x, e.motion.y); return false;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP: {
        MoveTo(e.button.x, e.button.y);
        const int bit = ButtonBit(e.button.button);
        const int before = mouse.buttons;
        mouse.buttons = e.type == SDL_MOUSEBUTTONDOWN ? (mouse.buttons | bit) : (mouse.buttons & ~bit);
        return mouse.buttons != before;
      }
      default: return false;
    }
  }

  void MoveTo(int window_x, int window_y) {
    int ww = 0, wh = 0, ow = 0, oh = 0;
    SDL_GetWindowSize(window.get(), &ww, &wh);
    SDL_GetWindowSizeInPixels(window.get(), &ow, &oh);
    // Window coordinates to output pixels (they differ on high-density displays).
    const int px = ww > 0 ? window_x * ow / ww : window_x;
    const int py = wh > 0 ? window_y * oh / wh : window_y;
    WindowToScreen(Placement(), px, py, &mouse.x, &mouse.y);
  }

  // Pumps pending events; returns whether anything happened.
  bool Pump() {
    bool any = false;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
      any = true;
      if (Handle(e)) break;
    }
    if (quit) throw QuitRequested{};
    return any;
  }

  bool PresentIfChanged() {
    if (!needs_present && presented_generation == gfx::ScreenGeneration()) return false;
    Show();
    return true;
  }

  // Draws the picture into the window's own surface, scaled on the CPU, bars black, and shows
  // it. The surface is SDL's window framebuffer: on X11 a shared-memory image, with no GL stack
  // (and none of its threads and megabytes) behind it.
  void Show() {
    presented_generation = gfx::ScreenGeneration();
    needs_present = false;
    SDL_Surface* surface = SDL_GetWindowSurface(window.get());
    if (!surface) return;
    const ScreenPlacement place = PlaceScreen(surface->w, surface->h);
    FillBars(surface, place);
    if (surface->format->format == SDL_PIXELFORMAT_XRGB8888) {
      if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return;
      uint8_t* corner = static_cast<uint8_t*>(surface->pixels) + static_cast<ptrdiff_t>(place.y) * surface->pitch +
                        static_cast<ptrdiff_t>(place.x) * 4;
      RenderFrameScaled(reinterpret_cast<uint32_t*>(corner), surface->pitch / 4, place.width, place.height);
      if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
    } else if (!BlitThroughStaging(surface, place)) {
      return;
    }
    SDL_UpdateWindowSurface(window.get());
  }

  static void FillBars(SDL_Surface* surface, const ScreenPlacement& p) {
    const int right = p.x + p.width, bottom = p.y + p.height;
    const SDL_Rect bars[] = {{0, 0, surface->w, p.y},
                             {0, bottom, surface->w, surface->h - bottom},
                             {0, p.y, p.x, p.height},
                             {right, p.y, surface->w - right, p.height}};
    SDL_FillRects(surface, bars, 4, SDL_MapRGB(surface->format, 0, 0, 0));
  }

  // A window surface in another format (a 16-bit display, say): the picture is made in
  // 0x00RRGGBB and SDL converts it on the copy.
  bool BlitThroughStaging(SDL_Surface* surface, const ScreenPlacement& p) {
    if (!staging || staging->w != p.width || staging->h != p.height) {
      staging.reset(SDL_CreateRGBSurfaceWithFormat(0, p.width, p.height, 32, SDL_PIXELFORMAT_XRGB8888));
      if (!staging) return false;
    }
    RenderFrameScaled(static_cast<uint32_t*>(staging->pixels), staging->pitch / 4, p.width, p.height);
    SDL_Rect dest{p.x, p.y, p.width, p.height};
    return SDL_BlitSurface(staging.get(), nullptr, surface, &dest) == 0;
  }

  // Sound is optional: without an audio device tones are silent waits. The device is opened at
  // the first tone, so a program that never beeps never touches the sound system.
  bool OpenAudio() {
    if (audio_tried) return audio.id != 0;
    audio_tried = true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    SDL_AudioSpec want{};
    want.freq = kSampleRate;
    want.format = AUDIO_S16SYS;
    want.channels = 1;
    want.samples = 512;
    SDL_AudioSpec have{};
    audio.id = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (audio.id != 0) SDL_PauseAudioDevice(audio.id, 0);
    return audio.id != 0;
  }

  // Gives a new window the largest size that fits the desktop's usable area with the frame a
  // window manager puts round it, and a place wholly on it. It is sized and placed while still
  // hidden, as though it had no frame, so that it appears at its size; where a window manager
  // runs, the frame is known only once the window is shown, and the window is then sized and
  // placed again for it (its size changes only where the frame's height tips it under a step).
  void FitToDesktop() {
    PlaceOnDesktop(WindowFrame{});
    SDL_ShowWindow(window.get());
    if (!WindowManagerRuns(window.get())) return;
    WindowFrame frame;
    for (const uint64_t end = SDL_GetTicks64() + kFrameGraceMs;;) {
      SDL_PumpEvents();  // the frame's size comes as a property of the window
      if (SDL_GetWindowBordersSize(window.get(), &frame.top, &frame.left, &frame.bottom, &frame.right) != 0) return;
      if (frame.top + frame.left + frame.bottom + frame.right > 0) break;
      if (SDL_GetTicks64() >= end) return;
      SDL_Delay(5);
    }
    PlaceOnDesktop(frame);
  }

  void PlaceOnDesktop(const WindowFrame& frame) {
    const int display = std::max(0, SDL_GetWindowDisplayIndex(window.get()));
    SDL_Rect usable{};
    if (SDL_GetDisplayUsableBounds(display, &usable) != 0 && SDL_GetDisplayBounds(display, &usable) != 0) return;
    const ScreenPlacement place = FirstWindowPlace({usable.x, usable.y, usable.w, usable.h}, frame);
    int width = 0, height = 0;
    SDL_GetWindowSize(window.get(), &width, &height);
    if (width != place.width || height != place.height) SDL_SetWindowSize(window.get(), place.width, place.height);
    SDL_SetWindowPosition(window.get(), place.x, place.y);
  }

  // Sleeps until the next event, or kIdleWaitMs at most, and handles that event.
  void WaitForEvent() {
    SDL_Event e;
    if (SDL_WaitEventTimeout(&e, kIdleWaitMs)) {
      Handle(e);
      if (quit) throw QuitRequested{};
    }
  }

  // One round of waiting: events, a frame when something changed, else a sleep that the next
  // event ends, so a click is answered as soon as it comes and an idle program stays asleep.
  void Idle() {
    const bool events = Pump();
    const bool shown = PresentIfChanged();
    if (!events && !shown) WaitForEvent();
  }
};

SdlMachine::SdlMachine() : SdlMachine(Options{}) {}

SdlMachine::SdlMachine(Options options) {
  InstallXErrorHandler();  // before SDL's own, which passes errors on to it
  impl_ = std::make_unique<Impl>();  // starts SDL; on any throw below it is all undone
  Impl& m = *impl_;
  if (ShowsNothingUnasked(SDL_GetCurrentVideoDriver())) {
    throw std::runtime_error("no display to show it on (is DISPLAY set?)");
  }
  // X11 has a window framebuffer of its own; left to itself SDL would put a GL texture behind
  // the window surface instead, loading the GL stack and its software rasteriser's thread per
  // core to scale a picture we scale ourselves. Other video drivers have only that texture
  // framebuffer and keep SDL's choice; the environment variable still overrides either.
  if (const char* driver = SDL_GetCurrentVideoDriver(); driver && std::strcmp(driver, "x11") == 0) {
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  }
  const bool fit = options.scale <= 0;
  const int scale = std::max(1, options.scale);
  m.window.reset(SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                  gfx::kScreenWidth * scale, gfx::kScreenHeight * scale,
                                  SDL_WINDOW_RESIZABLE | (fit ? SDL_WINDOW_HIDDEN : 0)));
  if (!m.window) throw std::runtime_error(SDL_GetError());
  if (fit) m.FitToDesktop();
  if (!SDL_GetWindowSurface(m.window.get())) throw std::runtime_error(SDL_GetError());
  SDL_SetWindowMinimumSize(m.window.get(), gfx::kScreenWidth / 4, gfx::kScreenHeight / 4);
  SetEmblemIcon(m.window.get());
  SDL_StartTextInput();

  m.Show();
}

SdlMachine::~SdlMachine() = default;

bool SdlMachine::ResetMouse(int* button_count) {
  if (button_count) *button_count = 3;
  SetCursorVisible(false);
  return true;
}

void SdlMachine::SetCursorVisible(bool visible) { SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE); }

MouseReading SdlMachine::PollMouse() {
  impl_->Idle();
  return impl_->mouse;
}

int SdlMachine::ReadKey() {
  Impl& m = *impl_;
  for (;;) {
    m.Pump();
    if (!m.keys.empty()) {
      const int key = m.keys.front();
      m.keys.pop_front();
      return key;
    }
    m.PresentIfChanged();
    m.WaitForEvent();
  }
}

void SdlMachine::Sound(int frequency_hz, int milliseconds) {
  Impl& m = *impl_;
  if (milliseconds <= 0) return;
  m.PresentIfChanged();
  if (frequency_hz > 0 && m.OpenAudio()) {
    const size_t count = static_cast<size_t>(kSampleRate) * static_cast<size_t>(milliseconds) / 1000;
    std::vector<int16_t> samples(count);
    const double half_period = kSampleRate / (2.0 * frequency_hz);
    for (size_t i = 0; i < count; ++i) {
      samples[i] = (static_cast<long>(static_cast<double>(i) / half_period) % 2) ? -kToneAmplitude : kToneAmplitude;
    }
    SDL_QueueAudio(m.audio.id, samples.data(), static_cast<uint32_t>(count * sizeof(int16_t)));
  }
  // The speaker blocks for the tone's length; the window stays alive meanwhile.
  const uint64_t end = SDL_GetTicks64() + static_cast<uint64_t>(milliseconds);
  while (SDL_GetTicks64() < end) {
    try {
      m.Pump();
    } catch (const QuitRequested&) {
      if (m.audio.id != 0) SDL_ClearQueuedAudio(m.audio.id);
      throw;
    }
    SDL_Delay(1);
  }
}

void SdlMachine::Present() { impl_->Show(); }

DateRec SdlMachine::Date() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return DateRec{static_cast<uint16_t>(local.tm_mday), static_cast<uint16_t>(local.tm_mon + 1),
                 static_cast<uint16_t>(local.tm_year + 1900)};
}

uint32_t SdlMachine::Seed() {
  std::random_device device;
  return device() ^ static_cast<uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count());
}

uint64_t SdlMachine::Milliseconds() { return SDL_GetTicks64(); }

bool SdlMachine::Has(Capability capability) const {
  switch (capability) {
    case Capability::RealWindow:
    case Capability::FullScreen: return true;
    case Capability::Audio: return impl_->OpenAudio();
  }
  return false;
}

int RunInWindow(const std::string& title, void (*top_routine)()) {
  std::unique_ptr<SdlMachine> machine;
  try {
    machine = std::make_unique<SdlMachine>(SdlMachine::Options{title});
  } catch (const std::runtime_error& e) {
    std::fprintf(stderr, "%s: cannot open a window: %s\n", title.c_str(), e.what());
    return 1;
  }
  return RunProgram(*machine, top_routine);
}

}  // namespace platform
