#include "engine/render/Rasterizer.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace cellworks {
namespace {

// Beyond this many texels to a pixel, one filtered sample would skip some.
constexpr float kCoarse = 2.3f;
// Keeps pixel centres off the edges that neighbouring shapes share, where rounding would leave a seam.
constexpr float kCentre = 0.5031f;

// Mixes all four channels, two at a time; `weight` runs from 0 to 256.
inline uint32_t Mix(uint32_t a, uint32_t b, uint32_t weight) {
  constexpr uint32_t kEven = 0x00ff00ff;
  const uint32_t even = ((a & kEven) * (256 - weight) + (b & kEven) * weight) >> 8;
  const uint32_t odd = ((a >> 8) & kEven) * (256 - weight) + ((b >> 8) & kEven) * weight;
  return (even & kEven) | (odd & ~kEven);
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

  [[gnu::always_inline]] uint32_t At(int64_t fineX, int64_t fineY) const {
    const int x = std::clamp(static_cast<int>(fineX >> 8) - 128, 0, lastX_);
    const int y = std::clamp(static_cast<int>(fineY >> 8) - 128, 0, lastY_);
    const Texel* upper = texels_ + (y >> 8) * width_ + (x >> 8);
    const auto a = std::bit_cast<uint32_t>(upper[0]), b = std::bit_cast<uint32_t>(upper[1]);
    const auto c = std::bit_cast<uint32_t>(upper[width_]), d = std::bit_cast<uint32_t>(upper[width_ + 1]);
    // Most of the art is flat colour.
    if (((a ^ b) | (a ^ c) | (a ^ d)) == 0) return a;
    return Mix(Mix(a, b, x & 255), Mix(c, d, x & 255), y & 255);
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

// Lays tinted texels over opaque pixels.
class Brush {
 public:
  explicit Brush(Color tint)
      : r_(Scaled(tint.r)),
        g_(Scaled(tint.g)),
        b_(Scaled(tint.b)),
        a_(Scaled(tint.a)),
        isWhite_(r_ + g_ + b_ == 3 * 256) {}

  void Paint(uint32_t sample, Texel& under) const {
    const auto texel = std::bit_cast<Texel>(sample);
    const uint32_t cover = (texel.a + (texel.a >> 7)) * a_ >> 8;
    if (cover == 0) return;
    if (!isWhite_) {
      sample = std::bit_cast<uint32_t>(Texel{Tinted(texel.r, r_), Tinted(texel.g, g_), Tinted(texel.b, b_)});
    }
    sample |= kOpaque;
    under = std::bit_cast<Texel>(cover == 256 ? sample : Mix(std::bit_cast<uint32_t>(under), sample, cover));
  }

 private:
  static constexpr auto kOpaque = std::bit_cast<uint32_t>(Texel{0, 0, 0, 255});

  static uint32_t Scaled(float channel) { return static_cast<uint32_t>(Clamp01(channel) * 256); }
  static uint8_t Tinted(uint32_t channel, uint32_t by) { return static_cast<uint8_t>(channel * by >> 8); }

  uint32_t r_, g_, b_, a_;
  bool isWhite_;
};

// Narrows [first, last) to the steps x at which `start + x * step` is 0 or more.
void KeepPositive(float start, float step, float& first, float& last) {
  if (step > 0) {
    first = std::max(first, -start / step);
  } else if (step < 0) {
    last = std::min(last, -start / step);
  } else if (start < 0) {
    last = first;
  }
}

int Ceil(float value) {
  return static_cast<int>(std::ceil(value));
}

// Paints only the pixels in `within`, whose corners are whole pixels. The spans are laid out over `clip`
// alone, so that each pixel gets the same sample whatever part is drawn.
void Fill(const DrawList::Shape& shape, const Affine& toPixels, const Rect& clip, const Rect& within,
          Bitmap& target) {
  const Rect box = toPixels.Bounds({{0, 0}, {1, 1}}).Intersection(clip);
  if (box.Intersection(within).Empty()) return;
  const Sampler sampler(shape.texture->Pixels());
  const Brush brush(shape.color);
  const Affine toUnit = toPixels.Inverse();
  const Affine toTexels = shape.toTexels * toUnit;
  const bool coarse = std::max(toTexels.xAxis.Length(), toTexels.yAxis.Length()) > kCoarse;
  const Sampler::Point across(toTexels.xAxis);
  const Sampler::Point down((toTexels.xAxis + toTexels.yAxis) / 4);
  const Sampler::Point up((toTexels.xAxis - toTexels.yAxis) / 4);

  const int bottom = std::min(Ceil(box.max.y - kCentre), static_cast<int>(within.max.y));
  for (int y = std::max(Ceil(box.min.y - kCentre), static_cast<int>(within.min.y)); y < bottom; ++y) {
    const Vec2 rowStart{kCentre, static_cast<float>(y) + kCentre};
    const Vec2 unit = toUnit.Apply(rowStart);
    const Vec2 step = toUnit.xAxis;
    float first = box.min.x - kCentre;
    float last = box.max.x - kCentre;
    KeepPositive(unit.x, step.x, first, last);
    KeepPositive(unit.y, step.y, first, last);
    KeepPositive(1 - unit.x, -step.x, first, last);
    KeepPositive(1 - unit.y, -step.y, first, last);
    if (shape.isTriangle) KeepPositive(1 - unit.x - unit.y, -step.x - step.y, first, last);
    if (first >= last) continue;
    const int from = std::max(Ceil(first), static_cast<int>(within.min.x));
    const int to = std::min(Ceil(last), static_cast<int>(within.max.x));
    if (from >= to) continue;

    Sampler::Point at(toTexels.Apply(rowStart + Vec2{std::ceil(first), 0}));
    at.x += (from - Ceil(first)) * across.x;
    at.y += (from - Ceil(first)) * across.y;
    for (Texel& under : std::span(&target.At(0, y) + from, to - from)) {
      brush.Paint(coarse ? sampler.Around(at, down, up) : sampler.At(at.x, at.y), under);
      at.x += across.x;
      at.y += across.y;
    }
  }
}

}  // namespace

void Rasterize(const DrawList::Batch& batch, const Affine& worldToPixels, Bitmap& target) {
  Rasterize(batch, worldToPixels, target,
            {{0, 0}, {static_cast<float>(target.width), static_cast<float>(target.height)}});
}

void Rasterize(const DrawList::Batch& batch, const Affine& worldToPixels, Bitmap& target,
               const Rect& within) {
  const Rect whole{{0, 0}, {static_cast<float>(target.width), static_cast<float>(target.height)}};
  const Rect clip = worldToPixels.Bounds(batch.clip).Intersection(whole);
  for (const DrawList::Shape& shape : batch.shapes) {
    Fill(shape, worldToPixels * shape.toWorld, clip, within, target);
  }
}

}  // namespace cellworks
