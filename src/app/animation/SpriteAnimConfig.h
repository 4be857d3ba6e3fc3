#pragma once

#include <span>
#include <string_view>

#include "engine/render/Sprite.h"

namespace cellworks {

// Where flip-books find their frames. Every atlas of the sprite library will do, so none needs listing.
struct SpriteAnimConfig {
  // Empty when there is no atlas of that name.
  static std::span<const Sprite* const> GetSpriteAtlas(std::string_view atlasName) {
    return SpritesOfAtlas(atlasName);
  }
};

}  // namespace cellworks
