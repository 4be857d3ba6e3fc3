#pragma once

#include <memory>

struct SDL_Renderer;

namespace cellworks {

// Draws the scene in the middle of a target's output, as large as fits, with bars around it. Presenting is
// the caller's. It must go before the target does, and serves one engine.
class Renderer {
 public:
  // With `InBackground` no frame waits for a page to be read: its sprites appear a few frames later.
  enum class PageLoading { AtOnce, InBackground };

  explicit Renderer(SDL_Renderer* target, PageLoading loading = PageLoading::AtOnce);
  ~Renderer();

  void Draw();
  // Of the last frame.
  int DrawCalls() const;

 private:
  class Impl;

  std::unique_ptr<Impl> impl_;
};

}  // namespace cellworks
