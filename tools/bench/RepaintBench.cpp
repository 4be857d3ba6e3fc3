#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>

#include "bench/Busiest.h"
#include "engine/render/TiledFrame.h"
#include "engine/scene/Scene.h"
#include "platform/Letterbox.h"

namespace cellworks {
namespace {

// Every pixel of the window drawn again in software, as after a resize or an expose, for one still frame of
// the busiest stage's map or of the shop over it. The update and the draw list are not in it.
void FullRepaint(benchmark::State& state, bool shop) {
  const Vec2 output{static_cast<float>(state.range(0)), static_cast<float>(state.range(1))};
  Busiest game("en", output);
  if (shop) {
    game.Tap("HUDBottom/ShopBtn");
    game.Wait(1);
  }
  const float scale = std::min(output.x / Scene::ScreenSize().x, output.y / Scene::ScreenSize().y);
  const Affine toPixels{{scale, 0}, {0, -scale}, output / 2};
  DrawList list;
  list.Build(scale);
  for (const DrawList::Batch& batch : list.Batches()) {
    for (const DrawList::Shape& shape : batch.shapes) shape.texture->Pixels();
  }

  TiledFrame frame;
  for ([[maybe_unused]] auto _ : state) {
    frame.Forget();
    frame.Draw(list, toPixels, static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    benchmark::DoNotOptimize(frame.Pixels().texels.data());
  }
  state.counters["draw_calls"] = static_cast<double>(list.Batches().size());
}
BENCHMARK_CAPTURE(FullRepaint, Map, false)
    ->Args({540, 960})
    ->Args({576, 1024})
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime();
BENCHMARK_CAPTURE(FullRepaint, Shop, true)
    ->Args({540, 960})
    ->Args({576, 1024})
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime();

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
