#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace cellworks {

// Straight alpha, in memory order.
struct Texel {
  uint8_t r = 255, g = 255, b = 255, a = 0;
};

struct TexelRect {
  int x = 0, y = 0, width = 0, height = 0;
};

struct Bitmap {
  Bitmap() = default;
  Bitmap(int width, int height) : width(width), height(height), texels(size_t{1} * width * height) {}

  Texel& At(int x, int y) { return texels[size_t{1} * y * width + x]; }
  const Texel& At(int x, int y) const { return texels[size_t{1} * y * width + x]; }
  Bitmap Crop(TexelRect part) const;

  int width = 0;
  int height = 0;
  std::vector<Texel> texels;
};

// An atlas page: a baked one, which is read when it is needed, or one that is filled while the game runs.
class Texture {
 public:
  explicit Texture(std::string file);
  Texture(int width, int height);
  ~Texture();

  // A page that cannot be read is a `FatalError`.
  const Bitmap& Pixels();
  // Has another thread read the page. True once `Pixels` would not have to wait.
  bool Prefetch();
  // Gives the memory of a baked page back.
  void Unload();
  // What `Unload` would free.
  size_t UnloadableBytes() const { return file_.empty() ? 0 : bitmap_.texels.size() * sizeof(Texel); }
  // Also repeats the edges one texel outward.
  void Paste(const Bitmap& picture, int x, int y);
  // Rises with every change of the pixels.
  int Revision() const { return revision_; }

 private:
  struct Reading;

  std::string file_;
  std::unique_ptr<Reading> reading_;
  Bitmap bitmap_;
  int revision_ = 0;
};

// A part of a page.
struct Region {
  Texture* texture = nullptr;
  TexelRect rect;
};

}  // namespace cellworks
