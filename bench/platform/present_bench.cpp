// Presenting one frame at 2x: the palette conversion and scaling into a 1280x960 buffer, and,
// where a display is available, the upload of that frame into a window through SDL.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <vector>

#include "platform/frame.h"
#include "platform/gfx.h"
#include "platform/headless.h"

namespace {

void DrawSomething() {
  int driver = gfx::DETECT, mode = 0;
  gfx::initgraph(&driver, &mode, "");
  for (int i = 0; i < 16; ++i) {
    gfx::setfillstyle(gfx::SOLID_FILL, i);
    gfx::bar(i * 40, 0, i * 40 + 39, 479);
  }
}

void BM_RenderFrame2x(benchmark::State& state) {
  platform::HeadlessScope scope;
  DrawSomething();
  std::vector<uint32_t> frame(1280 * 960);
  for (auto _ : state) {
    platform::RenderFrame(frame.data(), 1280, 2);
    benchmark::DoNotOptimize(frame.data());
  }
  state.SetLabel("640x480 indexes -> 1280x960 RGB");
}
BENCHMARK(BM_RenderFrame2x)->Unit(benchmark::kMicrosecond);

// The whole of a present in a real window: conversion, texture upload, copy, present.
void BM_PresentToWindow(benchmark::State& state) {
  if (!std::getenv("DISPLAY") || SDL_Init(SDL_INIT_VIDEO) != 0) {
    state.SkipWithError("no display");
    return;
  }
  SDL_Window* window = SDL_CreateWindow("bench", 0, 0, 1280, 960, SDL_WINDOW_HIDDEN);
  SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, 0) : nullptr;
  SDL_Texture* texture =
      renderer ? SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING, 1280, 960) : nullptr;
  if (!texture) {
    state.SkipWithError("no renderer");
  } else {
    platform::HeadlessScope scope;
    DrawSomething();
    std::vector<uint32_t> frame(1280 * 960);
    for (auto _ : state) {
      platform::RenderFrame(frame.data(), 1280, 2);
      SDL_UpdateTexture(texture, nullptr, frame.data(), 1280 * 4);
      SDL_RenderCopy(renderer, texture, nullptr, nullptr);
      SDL_RenderPresent(renderer);
    }
  }
  if (texture) SDL_DestroyTexture(texture);
  if (renderer) SDL_DestroyRenderer(renderer);
  if (window) SDL_DestroyWindow(window);
  SDL_Quit();
}
BENCHMARK(BM_PresentToWindow)->Unit(benchmark::kMicrosecond);

}  // namespace
