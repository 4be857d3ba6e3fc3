#include <benchmark/benchmark.h>

#include <algorithm>

#include "bench/Busiest.h"
#include "engine/render/Rasterizer.h"
#include "engine/scene/Scene.h"

namespace cellworks {
namespace {

// Every pixel of the window drawn again in software, as after a resize, for one still frame of the busiest
// stage's map or of the shop over it. The update and the draw list are not in it.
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

  Bitmap frame(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  for ([[maybe_unused]] auto _ : state) {
    std::ranges::fill(frame.texels, Texel{0, 0, 0, 255});
    for (const DrawList::Batch& batch : list.Batches()) Rasterize(batch, toPixels, frame);
    benchmark::DoNotOptimize(frame.texels.data());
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

}  // namespace
}  // namespace cellworks
