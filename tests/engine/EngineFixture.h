/*
 * Gives tests an engine that moves only when stepped, nodes built from XML under the scene's root,
 * and pointer gestures. Drag runs a frame after each press, move and release, so the engine sees
 * them one at a time.
 */
#pragma once

#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/scene/Scene.h"
#include "engine/templates/TemplateLibrary.h"

namespace cellworks {

// A bare engine without assets, stepped by hand at ten frames a second.
class EngineFixture : public testing::Test {
 protected:
  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) engine.Step(0.1f);
  }

  Node& Build(std::string_view xml) {
    // A new address for each call keeps templates apart.
    const std::string address = "Test" + std::to_string(built_++);
    TemplateLibrary::Instance().Define(address, xml);
    return TemplateLibrary::Instance().Get(address).Instantiate(Scene::Root());
  }

  void Drag(Vec2 from, Vec2 to) {
    Input::Instance().Press(from);
    Step();
    Input::Instance().Move(to);
    Step();
    Input::Instance().Release(to);
    Step();
  }

  void Tap(Vec2 at) { Drag(at, at); }

  Engine engine{"no-assets"};
  std::string trace;
  int errors = 0;

 private:
  int built_ = 0;
  // Declared after `errors`, which it writes, and so destroyed before it.
  log::Listener listener_{
      [this](log::Level level, std::string_view) { errors += level == log::Level::Error; }};
};

}  // namespace cellworks
