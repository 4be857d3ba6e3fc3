#include <benchmark/benchmark.h>

#include <algorithm>
#include <deque>
#include <map>

#include "app/ui/UISystem.h"
#include "bench/Busiest.h"
#include "driver/Sight.h"
#include "engine/core/BigInt.h"
#include "engine/input/Input.h"
#include "engine/scene/Scene.h"
#include "engine/templates/TemplateLibrary.h"
#include "engine/widgets/ScrollView.h"

namespace cellworks {
namespace {

constexpr int kOpeningFrames = 30;

struct Opening {
  double slowestFrame = 0;
  size_t mostDrawCalls = 0;
};
using Openings = std::map<std::string, Opening>;

Opening WatchOpening(Busiest& game) {
  Opening opening;
  for (int frame = 0; frame < kOpeningFrames && game.IsRunning(); ++frame) {
    opening.slowestFrame = std::max(opening.slowestFrame, game.DrawnFrame());
    opening.mostDrawCalls = std::max(opening.mostDrawCalls, game.DrawCalls());
  }
  return opening;
}

// Lists every screen. The time of the benchmark is the slowest frame of all.
void Report(benchmark::State& state, const Openings& openings) {
  Opening worst;
  for (const auto& [screen, opening] : openings) {
    fmt::print(stderr, "  {:<40}{:5.1f} ms{:4} draw calls\n", screen, opening.slowestFrame * 1000,
               opening.mostDrawCalls);
    if (opening.slowestFrame > worst.slowestFrame) state.SetLabel(screen);
    worst = {std::max(worst.slowestFrame, opening.slowestFrame),
             std::max(worst.mostDrawCalls, opening.mostDrawCalls)};
  }
  state.SetIterationTime(worst.slowestFrame);
  state.counters["screens"] = static_cast<double>(openings.size());
  state.counters["most_draw_calls"] = static_cast<double>(worst.mostDrawCalls);
}

// The first control of each name on the top popup, or else in the whole scene.
std::map<std::string, Ref<Node>> Controls() {
  const auto popup = Screens().GetOpenPopupLastUI();
  std::map<std::string, Ref<Node>> controls;
  (popup ? popup->GetNode() : Scene::Root()).Visit([&](const Node& node) {
    if (node.IsActiveInHierarchy() && !node.PointerHandlers().empty()) {
      controls.emplace(node.name, const_cast<Node&>(node));
    }
  });
  return controls;
}

// Some screens lift the HUD above themselves.
std::string TopScreen(const Busiest& game) {
  std::vector<std::string> screens = game.OpenScreens();
  std::erase_if(screens, [](const std::string& screen) { return screen.starts_with("HUD"); });
  return screens.empty() ? "HUD" : screens.back();
}

// Follows every control to the screens that it leads to, each time in a game that has just started.
void FirstOpeningByTaps(benchmark::State& state, const char* language) {
  Busiest game(language);
  for ([[maybe_unused]] auto _ : state) {
    Openings openings;
    for (std::deque<std::vector<std::string>> routes(1); !routes.empty(); routes.pop_front()) {
      game.Restart();
      Opening opening;
      for (const std::string& name : routes.front()) {
        if (const Ref<Node> control = Controls()[name]) Input::Click(*control);
        opening = WatchOpening(game);
      }
      if (!game.IsRunning() || !openings.emplace(TopScreen(game), opening).second) continue;
      if (!routes.front().empty() && Screens().GetOpenPopupCount() == 0) continue;
      for (const auto& [name, control] : Controls()) routes.emplace_back(routes.front()).push_back(name);
    }
    Report(state, openings);
  }
}
BENCHMARK_CAPTURE(FirstOpeningByTaps, en, "en")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->UseManualTime();
BENCHMARK_CAPTURE(FirstOpeningByTaps, ja, "ja")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->UseManualTime();

// Also covers the screens that the game opens by itself, though without what their openers would fill in.
void FirstOpeningOfEveryTemplate(benchmark::State& state) {
  Busiest game;
  for ([[maybe_unused]] auto _ : state) {
    Openings openings;
    for (const std::string& address : TemplateLibrary::Instance().Addresses()) {
      if (!address.starts_with("UI/Popup/") && !address.starts_with("UI/Page/")) continue;
      game.Restart();
      LoadTemplate(&Screens(), address, [](Template screen) { screen.Instantiate(Screens().UIRootT()); });
      openings[address] = WatchOpening(game);
    }
    Report(state, openings);
  }
}
BENCHMARK(FirstOpeningOfEveryTemplate)->Unit(benchmark::kMillisecond)->Iterations(1)->UseManualTime();

// With every card owned: opens the inventory for the first time, and scrolls it from end to end.
void SlowestInventoryFrame(benchmark::State& state) {
  constexpr int kFrames = 90;
  Busiest game;
  for ([[maybe_unused]] auto _ : state) {
    double slowest = 0;
    Input::Click(*sight::Require("HUDBottom/InvenBtn").node);
    for (int frame = 0; frame <= kFrames; ++frame) {
      slowest = std::max(slowest, game.DrawnFrame());
      for (const Ref<Node>& list : sight::Locate("InventoryScroll")) {
        list->Get<ScrollView>()->SetNormalizedPosition(1 - Fraction(frame, kFrames));
      }
    }
    state.SetIterationTime(slowest);
  }
}
BENCHMARK(SlowestInventoryFrame)->Unit(benchmark::kMillisecond)->Iterations(1)->UseManualTime();

}  // namespace
}  // namespace cellworks
