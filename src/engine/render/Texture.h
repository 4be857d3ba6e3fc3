#pragma once

#include <cstdint>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/render/Region.h"

namespace cellworks {

// Straight alpha, in memory order.
struct Texel {
  uint8_t r = 255, g = 255, b = 255, a = 0;
};

struct Bitmap {
  Bitmap() = default;
  Bitmap(int width, int height) : width(width), height(height), texels(size_t{1} * width * height) {}

  Texel& At(int x, int y) { return texels[size_t{1} * y * width + x]; }
  const Texel& At(int x, int y) const { return texels[size_t{1} * y * width + x]; }
  Bitmap Crop(TexelRect part) const;
  // One texel larger on each side, which repeats the edge.
  Bitmap WithMargin() const;

  int width = 0;
  int height = 0;
  std::vector<Texel> texels;
};

// The textures of one page can share a draw call. A page has pixels only on the graphics card.
struct Page {
  int width = 0;
  int height = 0;
  // Where the baked textures are kept; empty for a page that is filled while the game runs.
  std::string file;
  // The file, open from the first texture read from it for as long as the page lasts.
  mutable std::ifstream reader;
};

// The pixels of one picture, with a margin so that filtering never reaches its neighbours on the page.
// Each baked one is read by itself when it is needed: a whole page would take several frames and megabytes.
class Texture {
 public:
  // The compressed pixels within the page's file.
  struct Bytes {
    int offset = 0;
    int count = 0;
  };

  Texture(const Page& page, TexelRect place, Bytes baked) : page(page), place(place), baked_(baked) {}
  Texture(const Page& page, int x, int y, Bitmap pixels)
      : page(page), place{x, y, pixels.width, pixels.height}, bitmap_(std::move(pixels)) {
    FindRuns();
  }

  // A file that cannot be read is a `FatalError`.
  const Bitmap& Pixels();
  // Whether every texel of `part`, clamped to the pixels, is fully opaque, or fully clear. Both read the
  // pixels the first time, and keep what they need of them when the pixels are dropped; an empty part is
  // neither.
  bool IsOpaque(TexelRect part) { return IsAll(opaqueRuns_, part); }
  bool IsClear(TexelRect part) { return IsAll(clearRuns_, part); }
  // Gives the memory of a baked texture's pixels back, but keeps what answers `IsOpaque` and `IsClear`.
  void DropPixels();
  // Gives all the memory of a baked texture back.
  void Unload();

  const Page& page;
  const TexelRect place;

 private:
  // First and last column of each row's longest run of texels of one alpha.
  using Runs = std::vector<std::pair<int, int>>;

  // Finds the runs once for the pixels.
  void FindRuns();
  bool IsAll(const Runs& runs, TexelRect part);

  Bytes baked_;
  Bitmap bitmap_;
  Runs opaqueRuns_, clearRuns_;
};

}  // namespace cellworks
