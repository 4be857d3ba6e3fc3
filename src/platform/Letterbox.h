#pragma once

#include <algorithm>

#include "engine/scene/Scene.h"

namespace cellworks::platform {

// From the world to the pixels of a window, whose y points down: the screen is centred, as large as fits.
inline Affine WorldToWindow(Vec2 windowSize) {
  const Vec2 screen = Scene::ScreenSize();
  const float scale = std::min(windowSize.x / screen.x, windowSize.y / screen.y);
  return {{scale, 0}, {0, -scale}, windowSize / 2};
}

}  // namespace cellworks::platform
