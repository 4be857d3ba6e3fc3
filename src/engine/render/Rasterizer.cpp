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

inline uint32_t Sample(const Bitmap& page, Vec2 at) {
  const int x = std::clamp(static_cast<int>(at.x * 256) - 128, 0, (page.width - 1) * 256 - 1);
  const int y = std::clamp(static_cast<int>(at.y * 256) - 128, 0, (page.height - 1) * 256 - 1);
  const Texel* upper = &page.At(x >> 8, y >> 8);
  const auto across = [x](const Texel* left) {
    return Mix(std::bit_cast<uint32_t>(left[0]), std::bit_cast<uint32_t>(left[1]), x & 255);
  };
  return Mix(across(upper), across(upper + page.width), y & 255);
}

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

void Fill(const DrawList::Shape& shape, const Bitmap& page, const Affine& toPixels, const Rect& clip,
          Bitmap& target) {
  const Rect box = toPixels.Bounds({{0, 0}, {1, 1}}).Intersection(clip);
  if (box.Empty()) return;
  const Affine toUnit = toPixels.Inverse();
  const Affine toTexels = shape.toTexels * toUnit;
  const bool coarse = std::max(toTexels.xAxis.Length(), toTexels.yAxis.Length()) > kCoarse;
  const Vec2 down = (toTexels.xAxis + toTexels.yAxis) / 4;
  const Vec2 up = (toTexels.xAxis - toTexels.yAxis) / 4;
  const auto scaled = [](float channel) { return static_cast<uint32_t>(Clamp01(channel) * 256); };
  const uint32_t tint[] = {scaled(shape.color.r), scaled(shape.color.g), scaled(shape.color.b),
                           scaled(shape.color.a)};

  for (int y = Ceil(box.min.y - kCentre); y < Ceil(box.max.y - kCentre); ++y) {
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

    const Vec2 texelStart = toTexels.Apply(rowStart);
    for (int x = Ceil(first), end = Ceil(last); x < end; ++x) {
      const Vec2 at = texelStart + toTexels.xAxis * static_cast<float>(x);
      const auto texel =
          std::bit_cast<Texel>(coarse ? Mix(Mix(Sample(page, at - down), Sample(page, at + down), 128),
                                            Mix(Sample(page, at - up), Sample(page, at + up), 128), 128)
                                      : Sample(page, at));
      if (texel.a == 0) continue;
      const auto tinted = [](uint32_t channel, uint32_t by) {
        return static_cast<uint8_t>(channel * by >> 8);
      };
      const Texel over{tinted(texel.r, tint[0]), tinted(texel.g, tint[1]), tinted(texel.b, tint[2]), 255};
      const uint32_t cover = (texel.a + (texel.a >> 7)) * tint[3] >> 8;
      Texel& under = target.At(x, y);
      under = std::bit_cast<Texel>(Mix(std::bit_cast<uint32_t>(under), std::bit_cast<uint32_t>(over), cover));
    }
  }
}

}  // namespace

void Rasterize(const DrawList::Batch& batch, const Affine& worldToPixels, Bitmap& target) {
  const Rect whole{{0, 0}, {static_cast<float>(target.width), static_cast<float>(target.height)}};
  const Rect clip = worldToPixels.Bounds(batch.clip).Intersection(whole);
  const Bitmap& page = batch.texture->Pixels();
  for (const DrawList::Shape& shape : batch.shapes)
    Fill(shape, page, worldToPixels * shape.toWorld, clip, target);
}

}  // namespace cellworks
