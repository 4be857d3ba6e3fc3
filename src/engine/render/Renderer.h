#pragma once

#include <memory>

struct SDL_Renderer;

namespace cellworks {

// Draws the scene in the middle of a target's output, as large as fits, with bars around it. Presenting is
// the caller's. It must go before the target does, and serves one engine.
class Renderer {
 public:
  explicit Renderer(SDL_Renderer* target);
  ~Renderer();

  void Draw();
  // Of the last frame.
  int DrawCalls() const;

 private:
  class Impl;

  std::unique_ptr<Impl> impl_;
};

}  // namespace cellworks
