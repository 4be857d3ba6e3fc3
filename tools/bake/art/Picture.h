#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "bake/art/Sprite.h"

namespace cellworks::bake {

struct Pixel {
  uint8_t r = 0, g = 0, b = 0, a = 0;
  bool operator==(const Pixel&) const = default;
};

struct Box {
  int x = 0, y = 0, width = 0, height = 0;
};

// Pixels with straight alpha.
class Picture {
 public:
  Picture() = default;
  Picture(int width, int height) : width_(width), height_(height), pixels_(size_t{1} * width * height) {}
  static Picture Render(const Sprite& sprite);

  int width() const { return width_; }
  int height() const { return height_; }
  Pixel& At(int x, int y) { return pixels_[size_t{1} * y * width_ + x]; }
  const Pixel& At(int x, int y) const { return pixels_[size_t{1} * y * width_ + x]; }
  bool operator==(const Picture&) const = default;

  // The box around all that is visible and one clear pixel more, which keeps the edges soft. Never empty.
  Box VisibleBox() const;
  Picture Crop(Box box) const;
  // Gives clear pixels the colour of a visible neighbour, so that filtering draws no dark fringe.
  void BleedColors();
  // Copies `picture` to (x, y), and repeats its edges `margin` pixels outward.
  void Paste(const Picture& picture, int x, int y, int margin);
  std::string EncodePng() const;
  // The bare pixels as one Zstandard frame, which unpacks some ten times as fast as a PNG.
  std::string Compress() const;

 private:
  int width_ = 0;
  int height_ = 0;
  std::vector<Pixel> pixels_;
};

}  // namespace cellworks::bake
