#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "engine/render/DrawList.h"
#include "engine/render/Rasterizer.h"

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
  // A shape that shows in a tile, `placed` its index in `placed_`; `hash` covers it and all below it there.
  struct Layer {
    uint32_t batch = 0, placed = 0;
    uint64_t hash = 0;
  };
  struct Tile {
    // The shapes that change the tile, from the highest one that hides all below it.
    std::vector<Layer> layers, lastLayers;
    // Whether the lowest layer hides all below it, so that the bars need not be painted first.
    bool hidden = false;
    // While the layers are listed, where in `marks_` the mark of each is.
    std::vector<uint32_t> marks;
    // How many of the lowest layers `keptPixels` holds, and their hash; the copy is made when first needed.
    size_t kept = 0;
    uint64_t keptHash = 0;
    std::vector<Texel> keptPixels;

    // Those of `kept` that still lie below the others.
    size_t KeptLayers() const;
    bool IsChanged() const;
  };

  // What a shape does in a tile that it may touch; one below a shape that hides the tile is not looked at.
  enum Mark : uint8_t { kUnknown, kShows, kHides, kIsClear };
  // The tiles from `left`, `top` to `right`, `bottom` that a shape may touch, and from `marks` on, what it
  // does in each, row by row. `key` covers the shape and the scale, which decide the marks.
  struct Placed {
    uint32_t batch = 0, shape = 0;
    int left = 0, top = 0, right = 0, bottom = 0;
    uint64_t key = 0;
    size_t marks = 0;

    bool IsLike(const Placed& other) const {
      return key == other.key && left == other.left && top == other.top && right == other.right &&
             bottom == other.bottom;
    }
  };

  // Lists the shapes that change each tile, in drawing order: none that is clear there, and none below one
  // that hides all of it.
  void ListLayers(const DrawList& list, const Affine& toPixels);
  // Adds the marks of a shape just placed.
  void RecallMarks(const Placed& placed);
  // Leaves in a tile only the layers from the highest that hides it, and none that is clear there; those
  // are found from the top down, and they give the layers their hashes.
  void KeepShown(uint64_t seed, int index);
  // Draws everything, but in each tile only its layers.
  void DrawVisible();
  // Joins the changed tiles into rectangles: runs along each row, and those that repeat below.
  void CollectChanged();
  // Gives the runs of adjacent tiles of a row that are so.
  void EachRun(int row, const std::function<bool(const Tile&)>& is,
               const std::function<void(const PixelRect&)>& run) const;
  void DrawTile(int index);
  PixelRect TileRect(int index) const;
  static Rect ToRect(const PixelRect& pixels);

  Bitmap frame_;
  bool drawn_ = false;
  int columns_ = 0, rows_ = 0;
  std::vector<Tile> tiles_;
  // Of this frame and the one before, to take the marks of a shape that has not changed from there.
  std::vector<Placed> placed_, lastPlaced_;
  // Of each of `placed_`.
  std::vector<ShapeInPixels> inPixels_;
  std::vector<Mark> marks_, lastMarks_;
  size_t matched_ = 0;
  // The clip of each batch, in pixels.
  std::vector<Rect> clips_;
  // How many layers of each tile are drawn so far.
  std::vector<size_t> passed_;
  std::vector<PixelRect> changed_;
};

}  // namespace cellworks
