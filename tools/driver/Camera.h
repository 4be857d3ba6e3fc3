#pragma once

#include <memory>
#include <string>

#include "engine/core/Math.h"

struct SDL_Renderer;
struct SDL_Surface;

namespace cellworks {

class Renderer;

// Draws the running engine's scene in software, without a display.
class Camera {
 public:
  explicit Camera(Vec2 size);
  ~Camera();

  void Draw();
  // Draws, and writes a PNG. Throws `DriverError` when it cannot.
  void Shoot(const std::string& file);

 private:
  std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> surface_;
  std::unique_ptr<SDL_Renderer, void (*)(SDL_Renderer*)> target_;
  std::unique_ptr<Renderer> renderer_;
};

}  // namespace cellworks
