#include <benchmark/benchmark.h>

#include <ctime>

#include "bench/Busiest.h"
#include "engine/render/TiledFrame.h"
#include "platform/Letterbox.h"

namespace cellworks {
namespace {

// The busiest map left alone in a window of 540 x 960 that draws only what changed. The time is the
// processor time of the drawing alone, the draw list aside.
void IdleMapRepaint(benchmark::State& state) {
  Busiest game("en", {540, 960});
  const Affine toPixels = platform::WorldToWindow(game.options.size);
  DrawList list;
  TiledFrame frame;
  double area = 0;
  for ([[maybe_unused]] auto _ : state) {
    game.Step();
    list.Build(toPixels.xAxis.x);
    const std::clock_t start = std::clock();
    for (const PixelRect& part : frame.Draw(list, toPixels, 540, 960)) area += part.width * part.height;
    state.SetIterationTime(static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC);
  }
  state.counters["changed"] = area / (540.0 * 960 * static_cast<double>(state.iterations()));
}
BENCHMARK(IdleMapRepaint)->Unit(benchmark::kMillisecond)->Iterations(600)->UseManualTime();

}  // namespace
}  // namespace cellworks
