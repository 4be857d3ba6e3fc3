/*
 * Times the engine apart from the game's play: frames of a crowded scene, and a load of the tables
 * with the last stage's upgrade curves. The scene is built once outside the timed loop, where each
 * iteration changes a label, steps the engine and rebuilds the draw list. The tables are loaded
 * anew in each iteration.
 */
#include <benchmark/benchmark.h>

#include "data/StageUpgradeExtension.h"
#include "data/Tables.h"
#include "engine/Engine.h"
#include "engine/animation/Tween.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/render/DrawList.h"
#include "engine/scene/Scene.h"
#include "engine/templates/TemplateLibrary.h"
#include "engine/widgets/Label.h"
#include "platform/DataFolder.h"

namespace cellworks {
namespace {

Vec2 Anywhere() {
  return {Random::Real(-340, 340), Random::Real(-620, 620)};
}

// 400 moving sprites, and 60 labels of which one changes every frame.
void CrowdedSceneFrame(benchmark::State& state) {
  Engine engine(platform::DefaultAssetFolder());
  TemplateLibrary& templates = TemplateLibrary::Instance();
  templates.Define("Coin", R"(<Image sprite="Dynamic_Icon_Money"/>)");
  templates.Define("Amount", R"(<Label style="outlined" text="123.4a"/>)");
  for (int i = 0; i < 400; ++i) {
    Node& coin = templates.Get("Coin").Instantiate(Scene::Root());
    coin.anchoredPosition = Anywhere();
    // The tweens never end, so late iterations move as many sprites as the first.
    MoveLocal(coin, Anywhere(), 2).SetLoops(Tween::kForever, Tween::Loop::Yoyo);
  }
  std::vector<Ref<Label>> labels;
  for (int i = 0; i < 60; ++i) {
    labels.emplace_back(templates.Get("Amount").Instantiate<Label>(Scene::Root()))
        ->GetNode()
        .anchoredPosition = Anywhere();
  }

  DrawList list;
  for ([[maybe_unused]] auto _ : state) {
    // With 60 labels, frame 125 writes "125" to labels[5].
    labels[Time::Frame() % labels.size()]->SetText(std::to_string(Time::Frame()));
    engine.Step(1.0f / 60);
    list.Build(1);
  }
  state.counters["draw_calls"] = static_cast<double>(list.Batches().size());
}
BENCHMARK(CrowdedSceneFrame)->Unit(benchmark::kMillisecond);

void LoadTablesAndLastCurves(benchmark::State& state) {
  for ([[maybe_unused]] auto _ : state) {
    Quv::Tables tables;
    tables.Load(platform::DefaultAssetFolder() + "/tables");
    // GetTable is called on the class and not on `tables`, so the load has to come first.
    Quv::StageUpgradeExtension::CalculateUpgradeTable(
        Quv::Tables::GetTable<Quv::StageClear>().DataList().back().stage, false);
  }
}
BENCHMARK(LoadTablesAndLastCurves)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace cellworks
