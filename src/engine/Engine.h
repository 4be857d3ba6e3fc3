#pragma once

#include <memory>
#include <string>

#include "engine/core/Object.h"

namespace cellworks {

// Owns the engine's services, which are reached through their own classes while it lives. It needs no
// display: drawing is a separate step, by a `Renderer`.
class Engine : public Service<Engine> {
 public:
  // `assetFolder` holds the baked assets.
  explicit Engine(std::string assetFolder);
  ~Engine();

  const std::string& AssetFolder() const { return assetFolder_; }

  // One frame: input, finished loads, updates, tasks, tweens, late updates, then destruction.
  void Step(float seconds);

 private:
  struct Services;

  std::string assetFolder_;
  std::unique_ptr<Services> services_;
};

}  // namespace cellworks
