#include "engine/render/Rasterizer.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "engine/render/Spans.h"

namespace cellworks {
namespace {

using spans::Brush;
using spans::Sampler;

// Beyond this many texels to a pixel, one filtered sample would skip some.
constexpr float kCoarse = 2.3f;
// Keeps pixel centres off the edges that neighbouring shapes share, where rounding would leave a seam.
constexpr float kCentre = 0.5031f;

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

// Narrows them to the steps at which `start + x * step` stays within the unit square's left and right sides.
void KeepAcross(Vec2 start, Vec2 step, float& first, float& last) {
  KeepPositive(start.x, step.x, first, last);
  KeepPositive(1 - start.x, -step.x, first, last);
}

int Ceil(float value) {
  return static_cast<int>(std::ceil(value));
}

// `std::ceil` of a value, kept for when the same bits come again, as they do on every row of an upright
// shape.
class Ceiling {
 public:
  float Of(float value) {
    if (std::bit_cast<uint32_t>(value) != bits_) {
      bits_ = std::bit_cast<uint32_t>(value);
      ceiling_ = std::ceil(value);
    }
    return ceiling_;
  }

 private:
  uint32_t bits_ = 0;
  float ceiling_ = 0;
};

// Paints only the pixels in `within`, whose corners are whole pixels. The spans are laid out over `clip`
// alone, so that each pixel gets the same sample whatever part is drawn.
void Fill(const ShapeInPixels& placed, const Rect& clip, const Rect& within, Bitmap& target) {
  const Rect box = placed.bounds.Intersection(clip);
  if (box.Intersection(within).Empty()) return;
  const DrawList::Shape& shape = *placed.shape;
  const Bitmap& picture = shape.texture->Pixels();
  const Brush brush(shape.color);
  const Affine& toUnit = placed.toUnit;
  const Affine& toTexels = placed.toTexels;
  const bool coarse = placed.coarse;
  const Sampler::Point across(toTexels.xAxis);
  const Sampler::Point down((toTexels.xAxis + toTexels.yAxis) / 4);
  const Sampler::Point up((toTexels.xAxis - toTexels.yAxis) / 4);

  const int top = std::max(Ceil(box.min.y - kCentre), static_cast<int>(within.min.y));
  const int bottom = std::min(Ceil(box.max.y - kCentre), static_cast<int>(within.max.y));
  const Vec2 step = toUnit.xAxis;
  // Each side narrows a row by taking the larger first or the smaller last, in any order. Upright, rows
  // start at the same x in the unit square, to the bit, so the left and right sides narrow them alike.
  const bool upright = !shape.isTriangle && toUnit.xAxis.y == 0 && toUnit.yAxis.x == 0;
  float uprightFirst = box.min.x - kCentre, uprightLast = box.max.x - kCentre;
  if (upright) {
    KeepAcross(toUnit.Apply({kCentre, static_cast<float>(top) + kCentre}), step, uprightFirst, uprightLast);
  }
  Ceiling firstCeiling, lastCeiling;
  for (int y = top; y < bottom; ++y) {
    const Vec2 rowStart{kCentre, static_cast<float>(y) + kCentre};
    const Vec2 unit = toUnit.Apply(rowStart);
    float first = uprightFirst, last = uprightLast;
    if (!upright) KeepAcross(unit, step, first, last);
    KeepPositive(unit.y, step.y, first, last);
    KeepPositive(1 - unit.y, -step.y, first, last);
    if (shape.isTriangle) KeepPositive(1 - unit.x - unit.y, -step.x - step.y, first, last);
    if (first >= last) continue;
    const float start = firstCeiling.Of(first);
    const int from = std::max(static_cast<int>(start), static_cast<int>(within.min.x));
    const int to = std::min(static_cast<int>(lastCeiling.Of(last)), static_cast<int>(within.max.x));
    if (from >= to) continue;

    Sampler::Point at(toTexels.Apply(rowStart + Vec2{start, 0}));
    at.x += (from - static_cast<int>(start)) * across.x;
    at.y += (from - static_cast<int>(start)) * across.y;
    const std::span pixels(&target.At(0, y) + from, to - from);
    if (coarse) {
      spans::PaintCoarse(picture, brush, at, across, down, up, pixels);
    } else {
      spans::PaintFine(picture, brush, at, across, pixels);
    }
  }
}

// The texels that the samples of the pixels of `tile` may read, or none when that is not known. A filtered
// sample reaches one texel on, four samples of a coarse one half a pixel's texels more.
TexelRect TexelsRead(const ShapeInPixels& placed, const Rect& tile) {
  if (!placed.invertible) return {};
  const Affine& toTexels = placed.toTexels;
  const Rect read = toTexels.Bounds({tile.min - Vec2{1, 1}, tile.max + Vec2{1, 1}});
  const float reach = placed.texelsAPixel / 2 + 2;
  constexpr float kFar = 1 << 20;
  if (!(read.min.x > -kFar && read.min.y > -kFar && read.max.x < kFar && read.max.y < kFar && reach < kFar)) {
    return {};
  }
  const int left = static_cast<int>(std::floor(read.min.x - reach));
  const int top = static_cast<int>(std::floor(read.min.y - reach));
  const int right = Ceil(read.max.x + reach), bottom = Ceil(read.max.y + reach);
  return {left, top, right - left + 1, bottom - top + 1};
}

}  // namespace

ShapeInPixels::ShapeInPixels(const DrawList::Shape& drawn, const Affine& unitToPixels)
    : shape(&drawn),
      toPixels(unitToPixels),
      toUnit(unitToPixels.Inverse()),
      toTexels(drawn.toTexels * toUnit),
      bounds(unitToPixels.Bounds({{0, 0}, {1, 1}})),
      invertible(std::abs(unitToPixels.Determinant()) > 0),
      texelsAPixel(std::max(toTexels.xAxis.Length(), toTexels.yAxis.Length())),
      coarse(texelsAPixel > kCoarse) {}

bool Hides(const ShapeInPixels& placed, const Rect& clip, const Rect& tile) {
  const DrawList::Shape& shape = *placed.shape;
  if (shape.isTriangle || !(shape.color.a >= 1) || shape.texture == nullptr) return false;
  const Affine& toShape = placed.toPixels;
  const bool upright =
      (toShape.xAxis.y == 0 && toShape.yAxis.x == 0) || (toShape.xAxis.x == 0 && toShape.yAxis.y == 0);
  if (!upright) return false;
  // A pixel further in than this from the shape's edges is inside it, however the rows round.
  const Rect& shapeBox = placed.bounds;
  if (shapeBox.min.x > tile.min.x - 1 || shapeBox.min.y > tile.min.y - 1 || shapeBox.max.x < tile.max.x + 1 ||
      shapeBox.max.y < tile.max.y + 1) {
    return false;
  }
  // The clip bounds the pixels exactly as `Fill` bounds them.
  const Rect box = shapeBox.Intersection(clip);
  if (Ceil(box.min.y - kCentre) > tile.min.y || Ceil(box.max.y - kCentre) < tile.max.y ||
      Ceil(box.min.x - kCentre) > tile.min.x || Ceil(box.max.x - kCentre) < tile.max.x) {
    return false;
  }
  return shape.texture->IsOpaque(TexelsRead(placed, tile));
}

bool Hides(const DrawList::Shape& shape, const Affine& toPixels, const Rect& clip, const Rect& tile) {
  return Hides(ShapeInPixels(shape, toPixels * shape.toWorld), clip, tile);
}

bool ShowsNothing(const ShapeInPixels& placed, const Rect& tile) {
  return placed.shape->texture != nullptr && placed.shape->texture->IsClear(TexelsRead(placed, tile));
}

bool ShowsNothing(const DrawList::Shape& shape, const Affine& toPixels, const Rect& tile) {
  return ShowsNothing(ShapeInPixels(shape, toPixels * shape.toWorld), tile);
}

void Rasterize(const ShapeInPixels& placed, const Rect& clip, const Rect& within, Bitmap& target) {
  Fill(placed, clip, within, target);
}

void Rasterize(const DrawList::Batch& batch, const Affine& worldToPixels, Bitmap& target) {
  Rasterize(batch, worldToPixels, target,
            {{0, 0}, {static_cast<float>(target.width), static_cast<float>(target.height)}});
}

void Rasterize(const DrawList::Batch& batch, const Affine& worldToPixels, Bitmap& target,
               const Rect& within) {
  const Rect whole{{0, 0}, {static_cast<float>(target.width), static_cast<float>(target.height)}};
  const Rect clip = worldToPixels.Bounds(batch.clip).Intersection(whole);
  for (const DrawList::Shape& shape : batch.shapes) {
    Fill(ShapeInPixels(shape, worldToPixels * shape.toWorld), clip, within, target);
  }
}

}  // namespace cellworks
