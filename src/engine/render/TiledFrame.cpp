#include "engine/render/TiledFrame.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "engine/render/Rasterizer.h"

namespace cellworks {
namespace {

constexpr uint64_t kEmptyTile = 0x9e3779b97f4a7c15;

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
  uint64_t hash = Mix(Mix(kEmptyTile, shape.toWorld), shape.toTexels);
  hash = Mix(Mix(hash, Vec2{shape.color.r, shape.color.g}), Vec2{shape.color.b, shape.color.a});
  hash = Mix(Mix(Mix(hash, clip.min), clip.max), std::bit_cast<uintptr_t>(shape.texture));
  return Mix(hash, uint64_t{shape.isTriangle});
}

Rect ToRect(const PixelRect& pixels) {
  return {{static_cast<float>(pixels.x), static_cast<float>(pixels.y)},
          {static_cast<float>(pixels.x + pixels.width), static_cast<float>(pixels.y + pixels.height)}};
}

bool Overlap(const PixelRect& a, const PixelRect& b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

void Paint(Bitmap& target, const PixelRect& part, Texel color) {
  for (int y = part.y; y < part.y + part.height; ++y) {
    std::fill_n(&target.At(part.x, y), part.width, color);
  }
}

}  // namespace

void TiledFrame::DrawWhole(const DrawList& list, const Affine& toPixels, Bitmap& target) {
  std::ranges::fill(target.texels, kBarColor);
  for (const DrawList::Batch& batch : list.Batches()) Rasterize(batch, toPixels, target);
}

std::span<const PixelRect> TiledFrame::Draw(const DrawList& list, const Affine& toPixels, int width,
                                            int height) {
  if (frame_.width != width || frame_.height != height) {
    frame_ = Bitmap(width, height);
    columns_ = (width + kTileSide - 1) / kTileSide;
    rows_ = (height + kTileSide - 1) / kTileSide;
    drawn_ = false;
  }
  HashTiles(list, toPixels);
  const bool moved = Mix(kEmptyTile, toPixels) != Mix(kEmptyTile, toPixels_);
  size_t changes = 0;
  for (size_t tile = 0; tile < hashes_.size(); ++tile) changes += hashes_[tile] != lastHashes_[tile];

  // When most of it changes, one pass over the shapes is cheaper than a pass for each part.
  if (!drawn_ || moved || changes * 2 > hashes_.size()) {
    DrawWhole(list, toPixels, frame_);
    changed_.assign(1, {0, 0, width, height});
  } else {
    CollectChanged();
    DrawChanged(list, toPixels);
  }
  std::swap(hashes_, lastHashes_);
  toPixels_ = toPixels;
  drawn_ = true;
  return changed_;
}

void TiledFrame::HashTiles(const DrawList& list, const Affine& toPixels) {
  hashes_.assign(size_t{1} * columns_ * rows_, kEmptyTile);
  lastHashes_.resize(hashes_.size());
  batchBounds_.clear();
  const Rect whole{{0, 0}, {static_cast<float>(frame_.width), static_cast<float>(frame_.height)}};
  for (const DrawList::Batch& batch : list.Batches()) {
    const Rect clip = toPixels.Bounds(batch.clip).Intersection(whole);
    int left = frame_.width, top = frame_.height, right = 0, bottom = 0;
    for (const DrawList::Shape& shape : batch.shapes) {
      const Rect box = (toPixels * shape.toWorld).Bounds({{0, 0}, {1, 1}}).Intersection(clip);
      if (!(box.min.x < box.max.x && box.min.y < box.max.y)) continue;
      // A pixel is painted when its centre is inside; one more on each side leaves rounding no say.
      const int x0 = std::max(0, static_cast<int>(std::floor(box.min.x)) - 1);
      const int y0 = std::max(0, static_cast<int>(std::floor(box.min.y)) - 1);
      const int x1 = std::min(frame_.width, static_cast<int>(std::ceil(box.max.x)) + 1);
      const int y1 = std::min(frame_.height, static_cast<int>(std::ceil(box.max.y)) + 1);
      left = std::min(left, x0), top = std::min(top, y0), right = std::max(right, x1),
      bottom = std::max(bottom, y1);
      const uint64_t hash = HashOf(shape, clip);
      for (int row = y0 / kTileSide; row <= (y1 - 1) / kTileSide; ++row) {
        uint64_t* tiles = &hashes_[size_t{1} * row * columns_];
        for (int column = x0 / kTileSide; column <= (x1 - 1) / kTileSide; ++column) {
          tiles[column] = Mix(tiles[column], hash);
        }
      }
    }
    batchBounds_.push_back({left, top, std::max(0, right - left), std::max(0, bottom - top)});
  }
}

void TiledFrame::CollectChanged() {
  changed_.clear();
  // The rectangles that reach down to the row being looked at.
  std::vector<size_t> above, here;
  for (int row = 0; row < rows_; ++row) {
    const int y = row * kTileSide;
    const int height = std::min(kTileSide, frame_.height - y);
    here.clear();
    for (int column = 0; column < columns_;) {
      const auto isChanged = [&](int at) {
        const size_t tile = size_t{1} * row * columns_ + at;
        return hashes_[tile] != lastHashes_[tile];
      };
      if (!isChanged(column)) {
        ++column;
        continue;
      }
      const int first = column;
      while (column < columns_ && isChanged(column)) ++column;
      const int x = first * kTileSide;
      const int width = std::min(column * kTileSide, frame_.width) - x;
      const auto same = std::ranges::find_if(
          above, [&](size_t index) { return changed_[index].x == x && changed_[index].width == width; });
      if (same != above.end()) {
        changed_[*same].height += height;
        here.push_back(*same);
      } else {
        here.push_back(changed_.size());
        changed_.push_back({x, y, width, height});
      }
    }
    std::swap(above, here);
  }
}

void TiledFrame::DrawChanged(const DrawList& list, const Affine& toPixels) {
  const auto batches = list.Batches();
  for (const PixelRect& part : changed_) {
    Paint(frame_, part, kBarColor);
    const Rect within = ToRect(part);
    for (size_t i = 0; i < batches.size(); ++i) {
      if (Overlap(batchBounds_[i], part)) Rasterize(batches[i], toPixels, frame_, within);
    }
  }
}

}  // namespace cellworks
