#pragma once

#include <span>
#include <string>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/render/Region.h"

namespace cellworks {

// One baked picture. Sprites live as long as the engine and are passed as `const Sprite*`.
class Sprite {
 public:
  std::string name;
  // In design units.
  Vec2 size;
  Region region;
  // What is left after trimming, as fractions of the whole from its bottom left.
  Rect stored;
  // The nine-slice borders in design units: left and bottom, right and top.
  Vec2 lowBorder;
  Vec2 highBorder;
};

// None when there is no sprite of that name.
const Sprite* FindSprite(std::string_view name);
// Empty when there is no atlas of that name.
std::span<const Sprite* const> SpritesOfAtlas(std::string_view atlas);

}  // namespace cellworks
