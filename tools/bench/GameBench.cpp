#include <SQLiteCpp/SQLiteCpp.h>
#include <benchmark/benchmark.h>

#include <chrono>

#include "app/GameRoot.h"
#include "app/ui/UISystem.h"
#include "data/Tables.h"
#include "driver/Harness.h"
#include "driver/Sight.h"
#include "driver/Staging.h"
#include "driver/TempFolder.h"
#include "engine/input/Input.h"
#include "engine/render/DrawList.h"
#include "engine/widgets/ScrollView.h"
#include "state/UserDataSystem.h"
#include "world/InGameBase.h"
#include "world/rooms/PrisonRoom.h"

namespace cellworks {
namespace {

// The last stage with every room open, automatic and at four slots, once the line has filled.
class Busiest : public Harness {
 public:
  Busiest() {
    log::SetPrintLevel(log::Level::Error);
    options.dataDir = folder_.File("data");
    Start();
    UntilTrue([] { return GameRoot::Instance().IsInit(); }, "the save to load");
    staging::MarkTutorialsPlayed();
    staging::EnterStage(Quv::Tables::GetTable<Quv::StageClear>().DataList().back().stage);
    staging::AutomateEverything(100);
    GameRoot::Instance().UserData.Save(SaveDataType::All);
    Kill();

    Start();
    Wait(120);
    ClosePopups();
    InGameBase::Instance().GotoRoom(InGameBase::Instance().roomList.at(4)->RoomIndex);
    Wait(1);
  }
  ~Busiest() { Kill(); }

  void ClosePopups() {
    while (const auto popup = Screens().GetOpenPopupLastUI()) {
      popup->Close();
      Wait(0.5);
    }
  }

  void DrawnFrame() {
    Step();
    list.Build(1);
  }

  // The seconds that a drawn frame takes.
  double TimedFrame() {
    const auto start = std::chrono::steady_clock::now();
    DrawnFrame();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  }

  DrawList list;

 private:
  TempFolder folder_;
};

void BusiestFrame(benchmark::State& state) {
  Busiest game;
  size_t drawCalls = 0;
  for ([[maybe_unused]] auto _ : state) {
    game.DrawnFrame();
    drawCalls = std::max(drawCalls, game.list.Batches().size());
  }
  state.counters["most_draw_calls"] = static_cast<double>(drawCalls);
}
BENCHMARK(BusiestFrame)->Unit(benchmark::kMillisecond)->Iterations(3000);

void BusiestSimulation(benchmark::State& state) {
  Busiest game;
  for ([[maybe_unused]] auto _ : state) game.Wait(1);
  state.counters["times_real_time"] = {static_cast<double>(state.iterations()), benchmark::Counter::kIsRate};
}
BENCHMARK(BusiestSimulation)->Unit(benchmark::kMillisecond)->Iterations(600)->UseRealTime();

// Opens whatever the HUD's buttons open, each for the first time, and reports the slowest frame.
void SlowestOpeningFrame(benchmark::State& state) {
  Busiest game;
  for ([[maybe_unused]] auto _ : state) {
    double slowest = 0;
    for (const sight::Seen& seen : sight::Everything()) {
      if (!seen.node || !sight::IsTappable(seen) || seen.node->Path().find("HUD") == std::string::npos)
        continue;
      Input::Click(*seen.node);
      for (int frame = 0; frame < 15; ++frame) {
        if (const double took = game.TimedFrame(); took > slowest) {
          slowest = took;
          state.SetLabel(game.OpenScreens().back());
        }
      }
      game.ClosePopups();
    }
    state.SetIterationTime(slowest);
  }
}
BENCHMARK(SlowestOpeningFrame)->Unit(benchmark::kMillisecond)->Iterations(1)->UseManualTime();

// With every card owned: opens the inventory for the first time, and scrolls it from end to end.
void SlowestInventoryFrame(benchmark::State& state) {
  constexpr int kFrames = 90;
  Busiest game;
  for ([[maybe_unused]] auto _ : state) {
    double slowest = 0;
    Input::Click(*sight::Require("HUDBottom/InvenBtn").node);
    for (int frame = 0; frame <= kFrames; ++frame) {
      slowest = std::max(slowest, game.TimedFrame());
      for (const Ref<Node>& list : sight::Locate("InventoryScroll"))
        list->Get<ScrollView>()->SetNormalizedPosition(1 - Fraction(frame, kFrames));
    }
    state.SetIterationTime(slowest);
  }
}
BENCHMARK(SlowestInventoryFrame)->Unit(benchmark::kMillisecond)->Iterations(1)->UseManualTime();

void SavePlayerRow(benchmark::State& state) {
  Busiest game;
  for ([[maybe_unused]] auto _ : state) GameRoot::Instance().UserData.EarnMiniCoin(1);
}
BENCHMARK(SavePlayerRow)->Unit(benchmark::kMillisecond)->Iterations(3000)->UseRealTime();

// What a save would cost with a connection of its own, at SQLite's defaults.
void SaveByOpeningAndClosing(benchmark::State& state) {
  const TempFolder folder;
  const std::string file = folder.File("plain.db");
  SQLite::Database(file, SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE).exec("create table Row(value)");
  for ([[maybe_unused]] auto _ : state) {
    SQLite::Database(file, SQLite::OPEN_READWRITE)
        .exec("begin; delete from Row; insert into Row values(random()); commit");
  }
}
BENCHMARK(SaveByOpeningAndClosing)->Unit(benchmark::kMillisecond)->Iterations(200)->UseRealTime();

}  // namespace
}  // namespace cellworks
