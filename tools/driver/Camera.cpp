/*
 * Renders the scene into a surface in memory, through a software renderer bound to it, and saves
 * that surface as a PNG.
 */
#include "driver/Camera.h"

#include <SDL.h>
#include <SDL_image.h>
#include <fmt/core.h>

#include "driver/DriverError.h"
#include "engine/core/Saturate.h"
#include "engine/render/Renderer.h"

namespace cellworks {

// A surface that cannot be made leaves target_ null too, so one check covers both. The surface is
// declared first, as the target draws into it and must be destroyed before it.
Camera::Camera(Vec2 size)
    : surface_(SDL_CreateRGBSurfaceWithFormat(0, Saturate32(size.x), Saturate32(size.y), 32,
                                              SDL_PIXELFORMAT_RGB888),
               SDL_FreeSurface),
      target_(surface_ ? SDL_CreateSoftwareRenderer(surface_.get()) : nullptr, SDL_DestroyRenderer) {
  if (!target_) throw DriverError(fmt::format("nothing can be drawn: {}", SDL_GetError()));
  renderer_ = std::make_unique<Renderer>(target_.get());
}

Camera::~Camera() = default;

void Camera::Draw() {
  renderer_->Draw();
  SDL_RenderPresent(target_.get());
}

void Camera::Shoot(const std::string& file) {
  Draw();
  if (IMG_SavePNG(surface_.get(), file.c_str()) != 0) {
    throw DriverError(fmt::format("{} cannot be written: {}", file, SDL_GetError()));
  }
}

}  // namespace cellworks
