#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <span>

#include "engine/core/Math.h"
#include "engine/render/Texture.h"

namespace cellworks::spans {

// How the rasterizer fills the pixels of one row of a shape. Every path gives the same bits as filtering and
// painting one pixel at a time with `Sampler` and `Brush`.

// Mixes all four channels, two at a time; `weight` runs from 0 to 256. Each channel is
// (a * (256 - weight) + b * weight) >> 8, so equal inputs give themselves back.
inline uint32_t Mix(uint32_t a, uint32_t b, uint32_t weight) {
  constexpr uint32_t kEven = 0x00ff00ff;
  const uint32_t even = ((a & kEven) * (256 - weight) + (b & kEven) * weight) >> 8;
  const uint32_t odd = ((a >> 8) & kEven) * (256 - weight) + ((b >> 8) & kEven) * weight;
  return (even & kEven) | (odd & ~kEven);
}

// A texel, and how far a point lies towards the next ones to the right and below, from 0 to 255.
struct Corner {
  const Texel* texel;
  uint32_t across, down;
};

// The corner's texel and its neighbours mixed by its weights.
inline uint32_t Filter(const Corner& corner, int width) {
  const Texel* upper = corner.texel;
  const auto a = std::bit_cast<uint32_t>(upper[0]), b = std::bit_cast<uint32_t>(upper[1]);
  const auto c = std::bit_cast<uint32_t>(upper[width]), d = std::bit_cast<uint32_t>(upper[width + 1]);
  // Most of the art is flat colour.
  if (((a ^ b) | (a ^ c) | (a ^ d)) == 0) return a;
  return Mix(Mix(a, b, corner.across), Mix(c, d, corner.across), corner.down);
}

// Filters a picture at points that are given in 65536ths of a texel.
class Sampler {
 public:
  struct Point {
    explicit Point(Vec2 texels)
        : x(static_cast<int64_t>(texels.x * 65536)), y(static_cast<int64_t>(texels.y * 65536)) {}
    int64_t x, y;
  };

  explicit Sampler(const Bitmap& picture)
      : texels_(picture.texels.data()),
        width_(picture.width),
        lastX_((picture.width - 1) * 256 - 1),
        lastY_((picture.height - 1) * 256 - 1) {}

  Corner CornerAt(int64_t fineX, int64_t fineY) const {
    const int x = std::clamp(static_cast<int>(fineX >> 8) - 128, 0, lastX_);
    const int y = std::clamp(static_cast<int>(fineY >> 8) - 128, 0, lastY_);
    return {texels_ + (y >> 8) * width_ + (x >> 8), static_cast<uint32_t>(x & 255),
            static_cast<uint32_t>(y & 255)};
  }
  int Width() const { return width_; }

  [[gnu::always_inline]] uint32_t At(int64_t fineX, int64_t fineY) const {
    return Filter(CornerAt(fineX, fineY), width_);
  }

  // The mean of four samples around the point.
  uint32_t Around(Point at, Point down, Point up) const {
    return Mix(Mix(At(at.x - down.x, at.y - down.y), At(at.x + down.x, at.y + down.y), 128),
               Mix(At(at.x - up.x, at.y - up.y), At(at.x + up.x, at.y + up.y), 128), 128);
  }

 private:
  const Texel* texels_;
  int width_, lastX_, lastY_;
};

// The two rows of texels that an upright span filters between, at a fixed weight: `Sampler::At` for points
// of one height. Columns are in 256ths of a texel, clamped as the sampler clamps them.
class Row {
 public:
  Row(const Bitmap& picture, int64_t fineY) : width_(picture.width), lastX_((picture.width - 1) * 256 - 1) {
    const int y = std::clamp(static_cast<int>(fineY >> 8) - 128, 0, (picture.height - 1) * 256 - 1);
    upper_ = picture.texels.data() + (y >> 8) * width_;
    weight_ = y & 255;
  }

  int Column(int64_t fineX) const { return std::clamp(static_cast<int>(fineX >> 8) - 128, 0, lastX_); }
  const Texel* Upper(int column) const { return upper_ + (column >> 8); }
  const Texel* Lower(int column) const { return upper_ + width_ + (column >> 8); }
  Corner CornerAt(int column) const { return {Upper(column), static_cast<uint32_t>(column & 255), weight_}; }
  int Width() const { return width_; }

  uint32_t At(int column) const { return Filter(CornerAt(column), width_); }

 private:
  const Texel* upper_;
  int width_, lastX_;
  uint32_t weight_;
};

// Lays tinted texels over opaque pixels.
class Brush {
 public:
  explicit Brush(Color tint)
      : r_(Scaled(tint.r)),
        g_(Scaled(tint.g)),
        b_(Scaled(tint.b)),
        a_(Scaled(tint.a)),
        isWhite_(r_ + g_ + b_ == 3 * 256) {}

  uint32_t Cover(uint32_t sample) const {
    const auto texel = std::bit_cast<Texel>(sample);
    return (texel.a + (texel.a >> 7)) * a_ >> 8;
  }

  // The texel tinted, and opaque.
  uint32_t Painted(uint32_t sample) const {
    if (!isWhite_) {
      const auto texel = std::bit_cast<Texel>(sample);
      sample = std::bit_cast<uint32_t>(Texel{Tinted(texel.r, r_), Tinted(texel.g, g_), Tinted(texel.b, b_)});
    }
    return sample | kOpaque;
  }

  void Paint(uint32_t sample, Texel& under) const {
    const uint32_t cover = Cover(sample);
    if (cover == 0) return;
    const uint32_t painted = Painted(sample);
    under =
        std::bit_cast<Texel>(cover == 256 ? painted : Mix(std::bit_cast<uint32_t>(under), painted, cover));
  }

  // Red, green and blue, then the whole, each from 0 to 256.
  std::array<uint32_t, 4> Weights() const { return {r_, g_, b_, a_}; }

 private:
  static constexpr auto kOpaque = std::bit_cast<uint32_t>(Texel{0, 0, 0, 255});

  static uint32_t Scaled(float channel) { return static_cast<uint32_t>(Clamp01(channel) * 256); }
  static uint8_t Tinted(uint32_t channel, uint32_t by) { return static_cast<uint8_t>(channel * by >> 8); }

  uint32_t r_, g_, b_, a_;
  bool isWhite_;
};

// Paints the pixels of a span, from the one whose sample lies at `at`, `across` from each to the next: each
// takes `Sampler::At`.
void PaintFine(const Bitmap& picture, const Brush& brush, Sampler::Point at, Sampler::Point across,
               std::span<Texel> pixels);

// The same for a shape that has too many texels to a pixel for one sample: each pixel takes
// `Sampler::Around`.
void PaintCoarse(const Bitmap& picture, const Brush& brush, Sampler::Point at, Sampler::Point across,
                 Sampler::Point down, Sampler::Point up, std::span<Texel> pixels);

}  // namespace cellworks::spans
