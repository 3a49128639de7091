// Presenting one frame at 2x: the palette conversion and scaling into a 1280x960 buffer, and,
// where a display is available, a whole present into a shown 1280x960 window two ways side by
// side: the real backend (the picture scaled on the CPU into the window's own surface) and, as
// the reference, an SDL renderer with a streaming texture as the backend used to present (with
// and without the vsync it asked for).
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <stdexcept>
#include <vector>

#include "platform/frame.h"
#include "platform/gfx.h"
#include "platform/headless.h"
#include "platform/sdl/sdl_machine.h"

namespace {

void DrawSomething() {
  int driver = gfx::DETECT, mode = 0;
  gfx::initgraph(&driver, &mode, "");
  for (int i = 0; i < 16; ++i) {
    gfx::setfillstyle(gfx::SOLID_FILL, i);
    gfx::bar(i * 40, 0, i * 40 + 39, 479);
  }
}

bool HaveDisplay() { return std::getenv("DISPLAY") != nullptr; }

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

// The reference: conversion, texture upload, clear, copy, present through SDL's renderer.
// Argument 1 asks for vsync, as the backend did.
void BM_PresentThroughRenderer(benchmark::State& state) {
  if (!HaveDisplay() || SDL_Init(SDL_INIT_VIDEO) != 0) {
    state.SkipWithError("no display");
    return;
  }
  SDL_Window* window = SDL_CreateWindow("bench", 0, 0, 1280, 960, 0);
  const Uint32 flags = state.range(0) != 0 ? SDL_RENDERER_PRESENTVSYNC : 0;
  SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, flags) : nullptr;
  SDL_Texture* texture =
      renderer ? SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING, 1280, 960) : nullptr;
  if (!texture) {
    state.SkipWithError("no renderer");
  } else {
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer, &info);
    state.SetLabel(info.name);
    platform::HeadlessScope scope;
    DrawSomething();
    std::vector<uint32_t> frame(1280 * 960);
    for (auto _ : state) {
      platform::RenderFrame(frame.data(), 1280, 2);
      SDL_UpdateTexture(texture, nullptr, frame.data(), 1280 * 4);
      SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
      SDL_RenderClear(renderer);
      SDL_RenderCopy(renderer, texture, nullptr, nullptr);
      SDL_RenderPresent(renderer);
    }
  }
  if (texture) SDL_DestroyTexture(texture);
  if (renderer) SDL_DestroyRenderer(renderer);
  if (window) SDL_DestroyWindow(window);
  SDL_Quit();
}
BENCHMARK(BM_PresentThroughRenderer)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

// The real backend's present: bars, conversion and scaling into the window surface, update.
void BM_PresentThroughWindowSurface(benchmark::State& state) {
  if (!HaveDisplay()) {
    state.SkipWithError("no display");
    return;
  }
  try {
    platform::SdlMachine machine(platform::SdlMachine::Options{"bench", 2});
    platform::HeadlessScope scope;
    DrawSomething();
    for (auto _ : state) machine.Present();
    state.SetLabel("window surface");
  } catch (const std::runtime_error& e) {
    state.SkipWithError(e.what());
  }
}
BENCHMARK(BM_PresentThroughWindowSurface)->Unit(benchmark::kMicrosecond);

}  // namespace
