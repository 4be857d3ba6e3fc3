/*
 * Times the busiest stage's frame, its simulation without the draw list, and two ways of saving.
 * Busiest is built before the loop, so its long preparation is not timed. The iteration counts are
 * fixed, so that runs cover the same stretch of play.
 */
#include <SQLiteCpp/SQLiteCpp.h>
#include <benchmark/benchmark.h>

#include <algorithm>

#include "app/GameRoot.h"
#include "bench/Busiest.h"
#include "state/UserDataSystem.h"

namespace cellworks {
namespace {

void BusiestFrame(benchmark::State& state) {
  Busiest game;
  size_t drawCalls = 0;
  for ([[maybe_unused]] auto _ : state) {
    game.DrawnFrame();
    drawCalls = std::max(drawCalls, game.DrawCalls());
  }
  state.counters["most_draw_calls"] = static_cast<double>(drawCalls);
}
BENCHMARK(BusiestFrame)->Unit(benchmark::kMillisecond)->Iterations(3000);

void BusiestSimulation(benchmark::State& state) {
  Busiest game;
  for ([[maybe_unused]] auto _ : state) game.Wait(1);
  // Each iteration plays one second and kIsRate divides by the measured time, so 600 iterations in
  // 3 seconds give 200.
  state.counters["times_real_time"] = {static_cast<double>(state.iterations()), benchmark::Counter::kIsRate};
}
BENCHMARK(BusiestSimulation)->Unit(benchmark::kMillisecond)->Iterations(600);

void SavePlayerRow(benchmark::State& state) {
  Busiest game;
  for ([[maybe_unused]] auto _ : state) GameRoot::Instance().UserData.EarnMiniCoin(1);
}
BENCHMARK(SavePlayerRow)->Unit(benchmark::kMillisecond)->Iterations(3000);

// What a save would cost with a connection of its own, at SQLite's defaults.
void SaveByOpeningAndClosing(benchmark::State& state) {
  const TempFolder folder;
  const std::string file = folder.File("plain.db");
  SQLite::Database(file, SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE).exec("create table Row(value)");
  for ([[maybe_unused]] auto _ : state) {
    // The temporary connection closes at the end of the statement, so the closing is timed too.
    // The delete keeps the table at one row.
    SQLite::Database(file, SQLite::OPEN_READWRITE)
        .exec("begin; delete from Row; insert into Row values(random()); commit");
  }
}
BENCHMARK(SaveByOpeningAndClosing)->Unit(benchmark::kMillisecond)->Iterations(200);

}  // namespace
}  // namespace cellworks
