#include <benchmark/benchmark.h>
#include <malloc.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>

#include "bench/Busiest.h"
#include "driver/Camera.h"
#include "driver/Sight.h"
#include "engine/input/Input.h"
#include "platform/DataFolder.h"

namespace cellworks {
namespace {

// The driver is the game without its window. Its answer to `shot` marks the first frame, PNG encoding
// included.
void StartToFirstFrame(benchmark::State& state) {
  using Clock = std::chrono::steady_clock;
  Busiest game;
  game.Quit();
  const std::string command = fmt::format("echo shot /dev/null | '{}/../cellworks-driver' --data-dir '{}'",
                                          platform::DefaultAssetFolder(), game.options.dataDir);
  for ([[maybe_unused]] auto _ : state) {
    const auto start = Clock::now();
    FILE* answers = popen(command.c_str(), "r");
    if (!answers) return state.SkipWithError("the driver did not start");
    std::fgetc(answers);
    state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
    if (pclose(answers) != 0) return state.SkipWithError("the driver failed");
  }
}
BENCHMARK(StartToFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(10)->UseManualTime();

// "VmRSS:" is the resident memory of this process, and "VmHWM:" its peak.
double Megabytes(std::string_view field) {
  std::ifstream status("/proc/self/status");
  double kibibytes = 0;
  for (std::string word; status >> word;) {
    if (word == field) status >> kibibytes;
  }
  return kibibytes * 1024 / 1e6;
}

void ForgetEarlierBenchmarks() {
  malloc_trim(0);
  std::ofstream("/proc/self/clear_refs") << 5;
}

// Opens what the HUD's buttons open, one screen a second, and draws it in software.
void TourTheScreens(Busiest& game, Camera& camera) {
  for (const sight::Seen& seen : sight::Everything()) {
    if (!seen.node || !sight::IsTappable(seen) || seen.node->Path().find("HUD") == std::string::npos) {
      continue;
    }
    Input::Click(*seen.node);
    game.Wait(0.5);
    camera.Draw();
    game.ClosePopups();
  }
}

// The line runs all day, with a tour of the screens every hour.
void MemoryOverHours(benchmark::State& state) {
  ForgetEarlierBenchmarks();
  Busiest game("en", {540, 960});
  Camera camera(game.options.size);
  for ([[maybe_unused]] auto _ : state) {
    for (int hour = 1; hour <= state.range(); ++hour) {
      TourTheScreens(game, camera);
      for (int minute = 0; minute < 60; ++minute) {
        game.Wait(60);
        game.ClosePopups();
        camera.Draw();
      }
      fmt::print(stderr, "  hour {:2}: {:.1f} MB\n", hour, Megabytes("VmRSS:"));
    }
  }
  state.counters["peak_MB"] = Megabytes("VmHWM:");
}
BENCHMARK(MemoryOverHours)->Unit(benchmark::kSecond)->Iterations(1)->Arg(1)->Arg(24);

}  // namespace
}  // namespace cellworks
