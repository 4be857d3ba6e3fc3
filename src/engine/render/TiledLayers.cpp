// How a tiled frame finds the layers of each tile, and keeps what it can of that for the next frame.
#include "engine/render/TiledFrame.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "engine/render/Rasterizer.h"

namespace cellworks {
namespace {

constexpr uint64_t kNoLayers = 0x9e3779b97f4a7c15;

uint64_t Mix(uint64_t hash, uint64_t value) {
  hash = (hash ^ value) * 0xff51afd7ed558ccd;
  return hash ^ (hash >> 32);
}

uint64_t Mix(uint64_t hash, Vec2 value) {
  return Mix(hash, uint64_t{std::bit_cast<uint32_t>(value.x)} << 32 | std::bit_cast<uint32_t>(value.y));
}

uint64_t Mix(uint64_t hash, const Affine& value) {
  return Mix(Mix(Mix(hash, value.xAxis), value.yAxis), value.origin);
}

// All that decides the pixels of a shape, but for what it is drawn over.
uint64_t HashOf(const DrawList::Shape& shape, const Rect& clip) {
  uint64_t hash = Mix(Mix(kNoLayers, shape.toWorld), shape.toTexels);
  hash = Mix(Mix(hash, Vec2{shape.color.r, shape.color.g}), Vec2{shape.color.b, shape.color.a});
  hash = Mix(Mix(Mix(hash, clip.min), clip.max), std::bit_cast<uintptr_t>(shape.texture));
  return Mix(hash, uint64_t{shape.isTriangle});
}

}  // namespace

void TiledFrame::ListLayers(const DrawList& list, const Affine& toPixels) {
  // The layers of another scale or place have other pixels.
  const uint64_t seed = Mix(kNoLayers, toPixels);
  for (Tile& tile : tiles_) {
    std::swap(tile.layers, tile.lastLayers);
    tile.layers.clear();
    tile.marks.clear();
  }
  std::swap(placed_, lastPlaced_);
  std::swap(marks_, lastMarks_);
  placed_.clear();
  inPixels_.clear();
  marks_.clear();
  matched_ = 0;
  clips_.clear();
  const Rect whole{{0, 0}, {static_cast<float>(frame_.width), static_cast<float>(frame_.height)}};
  const auto batches = list.Batches();
  for (size_t b = 0; b < batches.size(); ++b) {
    const Rect clip = clips_.emplace_back(toPixels.Bounds(batches[b].clip).Intersection(whole));
    for (size_t s = 0; s < batches[b].shapes.size(); ++s) {
      const DrawList::Shape& shape = batches[b].shapes[s];
      const ShapeInPixels inPixels(shape, toPixels * shape.toWorld);
      const Rect box = inPixels.bounds.Intersection(clip);
      if (!(box.min.x < box.max.x && box.min.y < box.max.y)) continue;
      // A pixel is painted when its centre is inside; one more on each side leaves rounding no say.
      const int left = std::max(0, static_cast<int>(std::floor(box.min.x)) - 1) / kTileSide;
      const int top = std::max(0, static_cast<int>(std::floor(box.min.y)) - 1) / kTileSide;
      const int right = (std::min(frame_.width, static_cast<int>(std::ceil(box.max.x)) + 1) - 1) / kTileSide;
      const int bottom =
          (std::min(frame_.height, static_cast<int>(std::ceil(box.max.y)) + 1) - 1) / kTileSide;
      // Until `KeepShown`, a layer's hash is its shape's own.
      const uint64_t hash = HashOf(shape, clip);
      const Placed& placed =
          placed_.emplace_back(Placed{static_cast<uint32_t>(b), static_cast<uint32_t>(s), left, top, right,
                                      bottom, Mix(seed, hash), marks_.size()});
      RecallMarks(placed);
      const auto index = static_cast<uint32_t>(inPixels_.size());
      inPixels_.push_back(inPixels);
      auto mark = static_cast<uint32_t>(placed.marks);
      for (int row = top; row <= bottom; ++row) {
        for (int column = left; column <= right; ++column) {
          Tile& tile = tiles_[size_t{1} * row * columns_ + column];
          tile.layers.push_back({static_cast<uint32_t>(b), index, hash});
          tile.marks.push_back(mark++);
        }
      }
    }
  }
  for (int index = 0; index < std::ssize(tiles_); ++index) KeepShown(seed, index);
}

// Takes the marks of the same shape in the same place in the frame before, a little ahead of the last one
// found, since a shape that moved, came or went leaves the others in order.
void TiledFrame::RecallMarks(const Placed& placed) {
  constexpr size_t kLookAhead = 8;
  const size_t count = size_t{1} * (placed.bottom - placed.top + 1) * (placed.right - placed.left + 1);
  for (size_t at = matched_; at < std::min(matched_ + kLookAhead, lastPlaced_.size()); ++at) {
    const Placed& last = lastPlaced_[at];
    if (!last.IsLike(placed)) continue;
    marks_.insert(marks_.end(), lastMarks_.begin() + static_cast<ptrdiff_t>(last.marks),
                  lastMarks_.begin() + static_cast<ptrdiff_t>(last.marks + count));
    matched_ = at + 1;
    return;
  }
  marks_.insert(marks_.end(), count, kUnknown);
}

void TiledFrame::KeepShown(uint64_t seed, int index) {
  Tile& tile = tiles_[index];
  const Rect within = ToRect(TileRect(index));
  size_t lowest = 0;
  tile.hidden = false;
  for (size_t i = tile.layers.size(); i-- > 0;) {
    Mark& mark = marks_[tile.marks[i]];
    if (mark == kUnknown) {
      const Layer& layer = tile.layers[i];
      const ShapeInPixels& inPixels = inPixels_[layer.placed];
      mark = Hides(inPixels, clips_[layer.batch], within) ? kHides
             : ShowsNothing(inPixels, within)             ? kIsClear
                                                          : kShows;
    }
    if (mark == kHides) {
      lowest = i;
      tile.hidden = true;
      break;
    }
  }
  size_t shown = 0;
  uint64_t hash = seed;
  for (size_t i = lowest; i < tile.layers.size(); ++i) {
    if (marks_[tile.marks[i]] == kIsClear) continue;
    hash = Mix(hash, tile.layers[i].hash);
    tile.layers[shown++] = {tile.layers[i].batch, tile.layers[i].placed, hash};
  }
  tile.layers.resize(shown);
}

}  // namespace cellworks
