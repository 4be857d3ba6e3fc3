#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "engine/render/DrawList.h"

namespace cellworks {

// Around the screen, where the window's shape differs from it.
inline constexpr Texel kBarColor{0x1f, 0x14, 0x29, 0xff};

// A rectangle of whole pixels.
struct PixelRect {
  int x = 0, y = 0, width = 0, height = 0;
};

// A picture of the draw list that is kept from frame to frame. Only the square tiles whose shapes changed are
// drawn again, each by itself and from a copy of its layers below the change; the picture is always, to the
// bit, what drawing everything would give. Shapes are told apart by their transforms, tint, clip and texture,
// so a texture's pixels must never change.
class TiledFrame {
 public:
  static constexpr int kTileSide = 32;

  // Brings the picture up to date at `width` x `height`, and gives the rectangles that changed. `drawn` is
  // told of each part of them as soon as it is drawn, while its pixels are at hand.
  std::span<const PixelRect> Draw(const DrawList& list, const Affine& toPixels, int width, int height,
                                  const std::function<void(const PixelRect&)>& drawn = {});
  // The next `Draw` draws everything and looks at every shape afresh, as a window must after it was covered.
  void Forget();

  const Bitmap& Pixels() const { return frame_; }

  // Draws everything, bars included.
  static void DrawWhole(const DrawList& list, const Affine& toPixels, Bitmap& target);

 private:
  // A shape that shows in a tile; `hash` covers it and all below it there.
  struct Layer {
    uint32_t batch = 0, shape = 0;
    uint64_t hash = 0;
  };
  // What a shape that may touch a tile does there, kept for the next frame: a key that covers the shape and
  // the scale, in all but the lowest two bits, which are the flags.
  using Mark = uint64_t;
  static constexpr Mark kHides = 1, kIsClear = 2, kFlags = kHides | kIsClear;
  struct Tile {
    // The shapes that change the tile, from the highest one that hides all below it.
    std::vector<Layer> layers, lastLayers;
    // Of every shape that may touch the tile, in drawing order.
    std::vector<Mark> marks, lastMarks;
    // How far `lastMarks` has been matched.
    size_t matched = 0;
    // How many of the lowest layers `kept_` holds for this tile, and their hash.
    size_t kept = 0;
    uint64_t keptHash = 0;

    // Those of `kept` that still lie below the others.
    size_t KeptLayers() const;
    bool IsChanged() const;
    // The mark of the frame before under `key`, when the shapes before it there were much the same; else 0.
    Mark Recall(uint64_t key);
  };

  // The tiles from `left`, `top` to `right`, `bottom` that a shape may touch.
  struct Placed {
    uint32_t batch = 0, shape = 0;
    int left = 0, top = 0, right = 0, bottom = 0;
  };

  // Lists the shapes that change each tile, in drawing order: none that is clear there, and none below one
  // that hides all of it.
  void ListLayers(const DrawList& list, const Affine& toPixels);
  // Draws everything, but in each tile only its layers.
  void DrawVisible(const DrawList& list, const Affine& toPixels);
  // Joins the changed tiles into rectangles: runs along each row, and those that repeat below.
  void CollectChanged();
  void DrawTile(const DrawList& list, const Affine& toPixels, int index);
  PixelRect TileRect(int index) const;

  Bitmap frame_;
  Bitmap kept_;
  bool drawn_ = false;
  int columns_ = 0, rows_ = 0;
  std::vector<Tile> tiles_;
  std::vector<Placed> placed_;
  // How many layers of each tile are drawn so far.
  std::vector<size_t> passed_;
  std::vector<PixelRect> changed_;
  DrawList::Batch single_;
};

}  // namespace cellworks
