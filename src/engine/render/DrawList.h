#pragma once

#include <array>
#include <span>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Texture.h"

namespace cellworks {

struct PlacedNode;

// One frame's pictures, sorted into as few draw calls as their overlaps allow. It needs no display.
class DrawList {
 public:
  // Both transforms map the unit square, or for a triangle its lower left half.
  struct Shape {
    Affine toWorld;
    Affine toTexels;
    Color color;
    bool isTriangle = false;
    Texture* texture = nullptr;
  };

  // One draw call.
  struct Batch {
    const Page* page = nullptr;
    Rect clip;
    std::vector<Shape> shapes;
    // The cells of a coarse grid over the screen that the shapes touch, a bit each.
    std::array<uint64_t, 144> covered{};
  };

  // Replaces the list by what the scene shows now. `pixelsPerUnit` decides how finely text is drawn.
  void Build(float pixelsPerUnit);

  std::span<const Batch> Batches() const { return {batches_.data(), used_}; }
  float PixelsPerUnit() const { return pixelsPerUnit_; }

  // These take the node's local space, and apply its clip and alpha. `part` is in fractions of the region
  // from its bottom left.
  void AddRect(const PlacedNode& placed, const Rect& rect, const Region& region, Color color,
               const Rect& part = {{0, 0}, {1, 1}});
  // Adds a shape whose `toWorld` ends in local space and whose `toTexels` in fractions of the region.
  void Add(const PlacedNode& placed, Shape shape, const Region& region);

 private:
  Batch& BatchFor(const Page& page, const Rect& clip, const Rect& bounds);

  // Those past `used_` only keep their memory.
  std::vector<Batch> batches_;
  size_t used_ = 0;
  Rect screen_;
  float pixelsPerUnit_ = 1;
};

constexpr Color Grey(Color color) {
  const float light = color.r * 0.3f + color.g * 0.59f + color.b * 0.11f;
  return {light, light, light, color.a};
}

// Maps the unit square onto `rect`.
constexpr Affine Onto(const Rect& rect) {
  return {{rect.Size().x, 0}, {0, rect.Size().y}, rect.min};
}

}  // namespace cellworks
