/*
 * Works out from the enabled flag and the node's state when a component is created, enabled or
 * disabled, and looks component types up by name.
 */
#include "engine/scene/Component.h"

#include <unordered_map>

#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

namespace cellworks {
namespace {

std::unordered_map<std::string_view, const ComponentType*>& Registry() {
  // Built on first use, since the static `ComponentType` objects of other source files may
  // register before this file's statics exist.
  static std::unordered_map<std::string_view, const ComponentType*> registry;
  return registry;
}

}  // namespace

void Component::SetActive(bool active) const {
  node_->SetActive(active);
}
bool Component::IsActive() const {
  return node_->IsActive();
}

void Component::SetEnabled(bool enabled) {
  enabled_ = enabled;
  RefreshRunning();
}

void Component::RefreshRunning() {
  if (!created_ && node_->IsActiveInHierarchy()) {
    // Set before the call, so that an `OnCreate` that leads back here does not run twice.
    created_ = true;
    Attempt([this] { OnCreate(); });
  }
  // Judged only now: `OnCreate` may have hidden the node again.
  const bool running = enabled_ && node_->IsActiveInHierarchy();
  if (running == running_) return;
  running_ = running;
  if (running) Scene::Instance().Enlist(*this);
  Attempt([&] { running ? OnEnable() : OnDisable(); });
}

ComponentType::ComponentType(std::string_view name, Factory create) : name(name), create(create) {
  // A name already taken keeps its first type.
  Registry().emplace(name, this);
}

const ComponentType* ComponentType::Find(std::string_view name) {
  const auto found = Registry().find(name);
  return found == Registry().end() ? nullptr : found->second;
}

}  // namespace cellworks
