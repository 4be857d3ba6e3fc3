#pragma once

#include <memory>

struct SDL_Renderer;
struct SDL_Window;

namespace cellworks {

// Draws the scene in the middle of a target's output, as large as fits, with bars around it. It must go
// before the target does, and serves one engine.
class Renderer {
 public:
  // Presenting is the caller's.
  explicit Renderer(SDL_Renderer* target);
  // Draws in memory, only what changed since the frame before, and presents just that on the window's
  // surface, which no graphics card's interface stands between.
  explicit Renderer(SDL_Window* window);
  ~Renderer();

  void Draw();
  // The next frame is drawn whole, as after the window was covered.
  void DrawAllNext();
  // Of the last frame.
  int DrawCalls() const;

 private:
  class Impl;

  std::unique_ptr<Impl> impl_;
};

}  // namespace cellworks
