#pragma once

#include <deque>
#include <map>
#include <tuple>
#include <unordered_map>

#include "engine/core/Object.h"
#include "engine/core/Text.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

namespace cellworks {

// Owns every page and texture: the baked ones, and those that are made while the game runs.
class SpriteLibrary : public Service<SpriteLibrary> {
 public:
  // A folder without an index has no sprites; an index that does not parse is a `FatalError`.
  explicit SpriteLibrary(const std::string& folder);

  const Sprite* Find(std::string_view name) const;
  std::span<const Sprite* const> OfAtlas(std::string_view atlas) const;

  // The sprite in grey, or turned around the colour wheel. Each variant is made once.
  Region Recolored(const Sprite& sprite, bool grey, int hueDegrees);
  // Plain white.
  Region Solid();
  // Keeps a picture, which must not be empty, for good.
  Region Store(const Bitmap& picture);

 private:
  template <class T>
  using ByName = std::unordered_map<std::string, T, TextHash, std::equal_to<>>;

  void AddRow(std::string_view row, const std::string& folder);

  ByName<Page> bakedPages_;
  // By page and offset, as equal sprites share one.
  std::map<std::pair<const Page*, int>, Texture> bakedTextures_;
  ByName<Sprite> sprites_;
  ByName<std::vector<const Sprite*>> atlases_;

  std::deque<Page> madePages_;
  std::deque<Texture> madeTextures_;
  // The last page is filled shelf by shelf. A shelf's width is what it has used so far.
  std::vector<TexelRect> shelves_;
  std::map<std::tuple<const Sprite*, bool, int>, Region> recolored_;
  Region solid_;
};

}  // namespace cellworks
