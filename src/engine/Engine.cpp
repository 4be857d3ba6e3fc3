/*
 * Builds the services from the asset folder, runs them in a fixed order each frame and takes them
 * down with the scene first.
 */
#include "engine/Engine.h"

#include "engine/animation/Tween.h"
#include "engine/audio/Audio.h"
#include "engine/core/Task.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/scene/Scene.h"
#include "engine/templates/TemplateLibrary.h"
#include "engine/text/Fonts.h"

namespace cellworks {

struct Engine::Services {
  explicit Services(const std::string& folder)
      : sprites(folder + "/atlas"), audio(folder + "/sound"), templates(folder + "/templates") {}

  // Members are destroyed in reverse order, so a service that another needs to the end must stand
  // above it.
  Time time;
  SpriteLibrary sprites;
  Fonts fonts;
  Audio audio;
  TemplateLibrary templates;
  Scheduler scheduler;
  Tweens tweens;
  Input input;
  // Last, so that the nodes go while everything that they use is still there.
  Scene scene;
};

Engine::Engine(std::string assetFolder)
    : assetFolder_(std::move(assetFolder)), services_(std::make_unique<Services>(assetFolder_)) {}

Engine::~Engine() {
  services_->scene.Clear();
}

void Engine::Step(float seconds) {
  Services& services = *services_;
  services.time.BeginFrame(seconds);
  services.input.Dispatch();
  services.templates.Update();
  services.scene.Update();
  services.scheduler.Update();
  services.tweens.Update();
  // Runs after the tweens, so late updates see what they set in this frame.
  services.scene.LateUpdate();
  services.scene.EndFrame();
}

}  // namespace cellworks
