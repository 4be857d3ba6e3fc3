/*
 * Keeps a picture of the draw list up to date in square tiles. `Draw` first has `ListLayers`
 * rebuild the layers of the tiles, along with the placed shapes, their pixel forms and the clips
 * that the drawing steps look up by index. It then compares the layers with those of the frame
 * before and estimates the work, which sends it either through `DrawVisible` for the entire frame
 * or through `DrawTile` for the changed tiles. Layer hashes are chained from the bottom up, so
 * comparing one of them stands for comparing all the layers beneath it too.
 */
#include "engine/render/TiledFrame.h"

#include <algorithm>
#include <ranges>

#include "engine/render/Rasterizer.h"

namespace cellworks {
namespace {

void Paint(Bitmap& target, const PixelRect& part, Texel color) {
  for (int y = part.y; y < part.y + part.height; ++y) std::fill_n(&target.At(part.x, y), part.width, color);
}

// A tile's copy holds its part of the frame row after row.
void Keep(const Bitmap& frame, const PixelRect& part, std::vector<Texel>& copy) {
  copy.resize(size_t{1} * part.width * part.height);
  for (int y = 0; y < part.height; ++y) {
    std::copy_n(&frame.At(part.x, part.y + y), part.width, copy.data() + size_t{1} * y * part.width);
  }
}

void Restore(const std::vector<Texel>& copy, const PixelRect& part, Bitmap& frame) {
  for (int y = 0; y < part.height; ++y) {
    std::copy_n(copy.data() + size_t{1} * y * part.width, part.width, &frame.At(part.x, part.y + y));
  }
}

}  // namespace

// Tiles side by side share an edge, such as 32 for the first two columns, but pixel centres lie at
// halves, so none falls on it and is painted from both sides.
Rect TiledFrame::ToRect(const PixelRect& pixels) {
  return {{static_cast<float>(pixels.x), static_cast<float>(pixels.y)},
          {static_cast<float>(pixels.x + pixels.width), static_cast<float>(pixels.y + pixels.height)}};
}

// The hash of the topmost kept layer covers those below it, so this one match vouches for the
// whole copy; otherwise none of it counts.
size_t TiledFrame::Tile::KeptLayers() const {
  return kept > 0 && kept <= layers.size() && layers[kept - 1].hash == keptHash ? kept : 0;
}

bool TiledFrame::Tile::IsChanged() const {
  if (layers.size() != lastLayers.size()) return true;
  return !layers.empty() && layers.back().hash != lastLayers.back().hash;
}

// With `placed_` empty, the next `ListLayers` has no earlier shapes to take marks from and works
// them all out again.
void TiledFrame::Forget() {
  drawn_ = false;
  placed_.clear();
}

void TiledFrame::DrawWhole(const DrawList& list, const Affine& toPixels, Bitmap& target) {
  std::ranges::fill(target.texels, kBarColor);
  for (const DrawList::Batch& batch : list.Batches()) Rasterize(batch, toPixels, target);
}

std::span<const PixelRect> TiledFrame::Draw(const DrawList& list, const Affine& toPixels, int width,
                                            int height, const std::function<void(const PixelRect&)>& drawn) {
  if (frame_.width != width || frame_.height != height) {
    frame_ = Bitmap(width, height);
    columns_ = (width + kTileSide - 1) / kTileSide;
    rows_ = (height + kTileSide - 1) / kTileSide;
    tiles_.assign(size_t{1} * columns_ * rows_, {});
    // Needed because a new tile without layers equals its empty past and would count as unchanged,
    // leaving its bars unpainted. Old marks would also be wrong for edge tiles whose size changed.
    Forget();
  }
  // Must come before any `IsChanged`, since it moves the previous layers to `lastLayers`.
  ListLayers(list, toPixels);
  // Counted in layers of a tile, with one for its start.
  size_t work = 0, wholeWork = 0;
  for (const Tile& tile : tiles_) {
    wholeWork += tile.layers.size() + 1;
    if (tile.IsChanged()) work += tile.layers.size() + 1 - tile.KeptLayers();
  }

  // When the changes come to most of the work of drawing everything, one pass over the shapes beats a pass
  // for each tile.
  if (!drawn_ || work * 4 > wholeWork * 3) {
    DrawVisible();
    changed_.assign(1, {0, 0, width, height});
    if (drawn) drawn(changed_.front());
  } else {
    CollectChanged();
    for (int index = 0; index < std::ssize(tiles_); ++index) {
      if (!tiles_[index].IsChanged()) continue;
      DrawTile(index);
      if (drawn) drawn(TileRect(index));
    }
  }
  drawn_ = true;
  // The span views `changed_`, so it holds until the next `Draw`.
  return changed_;
}

// Goes through the shapes in drawing order with a cursor per tile in `passed_`. A tile's layers
// are in that order too, so a shape shows in a tile exactly when the layer at its cursor names it.
void TiledFrame::DrawVisible() {
  // The bars go only where no layer hides them.
  for (int row = 0; row < rows_; ++row) {
    EachRun(
        row, [](const Tile& tile) { return !tile.hidden; },
        [&](const PixelRect& run) { Paint(frame_, run, kBarColor); });
  }
  passed_.assign(tiles_.size(), 0);
  const Rect whole = ToRect({0, 0, frame_.width, frame_.height});
  for (size_t p = 0; p < placed_.size(); ++p) {
    const Placed& placed = placed_[p];
    const ShapeInPixels& inPixels = inPixels_[p];
    const Rect& clip = clips_[placed.batch];
    // Whether the shape is the next layer of a tile.
    const auto shows = [&](int row, int column) {
      const size_t index = size_t{1} * row * columns_ + column;
      const std::vector<Layer>& layers = tiles_[index].layers;
      const size_t next = passed_[index];
      return next < layers.size() && layers[next].placed == p;
    };
    // Settled before the loop below moves the cursors that `shows` reads.
    bool showsEverywhere = true;
    for (int row = placed.top; row <= placed.bottom && showsEverywhere; ++row) {
      for (int column = placed.left; column <= placed.right; ++column) showsEverywhere &= shows(row, column);
    }
    // Runs of the tiles of each row in which the shape shows, or all of them at once.
    for (int row = placed.top; row <= placed.bottom; ++row) {
      for (int column = placed.left; column <= placed.right;) {
        if (!shows(row, column)) {
          ++column;
          continue;
        }
        const int first = column;
        while (column <= placed.right && shows(row, column)) ++passed_[size_t{1} * row * columns_ + column++];
        // The cursors had to move even so, or the later layers of these tiles would never come up.
        if (showsEverywhere) continue;
        const PixelRect from = TileRect(row * columns_ + first), to = TileRect(row * columns_ + column - 1);
        Rasterize(inPixels, clip, ToRect({from.x, from.y, to.x + to.width - from.x, from.height}), frame_);
      }
    }
    if (showsEverywhere) Rasterize(inPixels, clip, whole, frame_);
  }
}

void TiledFrame::EachRun(int row, const std::function<bool(const Tile&)>& is,
                         const std::function<void(const PixelRect&)>& run) const {
  for (int column = 0; column < columns_;) {
    const auto isRun = [&](int at) { return is(tiles_[size_t{1} * row * columns_ + at]); };
    if (!isRun(column)) {
      ++column;
      continue;
    }
    const PixelRect first = TileRect(row * columns_ + column);
    while (column < columns_ && isRun(column)) ++column;
    const PixelRect last = TileRect(row * columns_ + column - 1);
    // The last tile may be cut short: in a frame 100 wide, columns 2 and 3 give x 64 and width 96
    // + 4 - 64 = 36.
    run({first.x, first.y, last.x + last.width - first.x, first.height});
  }
}

void TiledFrame::CollectChanged() {
  changed_.clear();
  // The rectangles that reach down to the row being looked at.
  std::vector<size_t> above, here;
  for (int row = 0; row < rows_; ++row) {
    here.clear();
    EachRun(
        row, [](const Tile& tile) { return tile.IsChanged(); },
        [&](const PixelRect& run) {
          // Joins only runs of equal place and width: tiles 1 and 2 changed in rows 0 and 1 give
          // one rectangle of 64 x 64 at x 32. Indices are kept because `push_back` may move the
          // rectangles.
          const auto same = std::ranges::find_if(above, [&](size_t index) {
            return changed_[index].x == run.x && changed_[index].width == run.width;
          });
          if (same != above.end()) {
            changed_[*same].height += run.height;
            here.push_back(*same);
          } else {
            here.push_back(changed_.size());
            changed_.push_back(run);
          }
        });
    std::swap(above, here);
  }
}

// Starts from the kept copy when it still holds the lowest layers, and keeps a new one below the first layer
// that changed since the frame before, which is likely to change again.
void TiledFrame::DrawTile(int index) {
  Tile& tile = tiles_[index];
  const PixelRect part = TileRect(index);
  size_t from = tile.KeptLayers();
  if (from > 0) {
    // The copy was taken over the bars, so they come back with it.
    Restore(tile.keptPixels, part, frame_);
  } else {
    if (!tile.hidden) Paint(frame_, part, kBarColor);
    tile.kept = 0;
  }
  // If the third of five layers changed and there is no copy, `same` is 2: the copy is taken
  // before the third is drawn, and the next change there redraws three layers instead of five.
  size_t same = 0;
  const size_t shared = std::min(tile.layers.size(), tile.lastLayers.size());
  while (same < shared && tile.layers[same].hash == tile.lastLayers[same].hash) ++same;
  const size_t keep = std::max(from, same);

  const Rect within = ToRect(part);
  // Runs one step past the last layer, so that a copy can also hold all of them, as when the top
  // layer went away and the rest stayed the same.
  for (size_t i = from; i <= tile.layers.size(); ++i) {
    if (i == keep && keep > from) {
      Keep(frame_, part, tile.keptPixels);
      tile.kept = keep;
      tile.keptHash = tile.layers[keep - 1].hash;
    }
    if (i == tile.layers.size()) break;
    const Layer& layer = tile.layers[i];
    Rasterize(inPixels_[layer.placed], clips_[layer.batch], within, frame_);
  }
}

// Tiles at the right and bottom edges are cut to the frame: at width 100, column 3 starts at 96
// and is 4 wide.
PixelRect TiledFrame::TileRect(int index) const {
  const int x = index % columns_ * kTileSide, y = index / columns_ * kTileSide;
  return {x, y, std::min(kTileSide, frame_.width - x), std::min(kTileSide, frame_.height - y)};
}

}  // namespace cellworks
