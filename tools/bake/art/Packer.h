#pragma once

#include <span>
#include <vector>

#include "bake/art/Picture.h"

namespace cellworks::bake {

inline constexpr int kPageSide = 2048;
inline constexpr int kPageMargin = 2;
inline constexpr int kLargestPicture = kPageSide - 2 * kPageMargin;

struct Packing {
  struct Place {
    size_t page = 0;
    int x = 0, y = 0;
  };
  std::vector<Picture> pages;
  std::vector<Place> places;  // one for each picture; equal pictures share theirs
};

// Packs pictures of at most `kLargestPicture` a side into pages that are no larger than they need be.
Packing Pack(std::span<const Picture> pictures);

}  // namespace cellworks::bake
