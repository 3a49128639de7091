// Redrawing the week selector into the surface: the whole screen a person waits for after each
// week, which has to stay far below one frame (16 ms). Presenting it is measured with the platform.
#include <benchmark/benchmark.h>

#include "platform/gfx.h"
#include "platform/headless.h"
#include "ui/toolkit.h"
#include "ui/week_selector.h"

namespace {

void BM_RedrawWeekSelector(benchmark::State& state) {
  platform::HeadlessScope scope;
  ui::StartGraphics();
  gfx::setviewport(0, 17, 639, 479, 1);
  for (auto _ : state) {
    ui::DrawWeekSelector();
    benchmark::DoNotOptimize(gfx::getpixel(320, 200));
  }
}
BENCHMARK(BM_RedrawWeekSelector)->Unit(benchmark::kMicrosecond);

}  // namespace
