/*
 * Builds the object tree of one run from a template and forwards the host's calls to the root
 * object on it. Pausing and quitting go through `Attempt`, while the two queries read the screen
 * system directly.
 */
#include "app/Game.h"

#include "app/GameRoot.h"
#include "app/ui/UISystem.h"
#include "engine/scene/Scene.h"
#include "engine/templates/TemplateLibrary.h"

namespace cellworks {

Game::Game() {
  Node& scene =
      TemplateLibrary::Instance().Get("GameRoot").Instantiate(Scene::Root(), Template::Start::Inactive);
  // The tables are read while the tree is inactive, so they are in place before it is activated.
  scene.Add<GameRoot>().LoadDataAssets();
  scene.SetActive(true);
}

Game::~Game() {
  Scene::Instance().Clear();
}

void Game::SetPaused(bool paused) {
  Attempt([paused] { GameRoot::Instance().OnApplicationPause(paused); });
}

void Game::Quit() {
  Attempt([] { GameRoot::Instance().OnApplicationQuit(); });
}

std::vector<std::string> Game::OpenScreens() const {
  std::vector<std::string> names;
  for (const auto& screen : Screens().GetOpendedUI()) {
    if (screen->IsShown()) names.emplace_back(screen->TypeName());
  }
  return names;
}

bool Game::IsBackEarly() const {
  return Screens().IsBackEarly();
}

}  // namespace cellworks
