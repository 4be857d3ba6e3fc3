#pragma once

#include "engine/render/DrawList.h"

namespace cellworks {

// Where a shape lies in pixels and how they map to its texels, worked out once for every part of it that
// is drawn or looked at.
struct ShapeInPixels {
  ShapeInPixels(const DrawList::Shape& drawn, const Affine& unitToPixels);

  const DrawList::Shape* shape;
  // From the unit square to pixels, and back.
  Affine toPixels, toUnit;
  Affine toTexels;
  // The unit square's bounds in pixels, before any clip.
  Rect bounds;
  // Without an inverse, which texels a pixel reads is not known.
  bool invertible;
  // The most texels a pixel steps over.
  float texelsAPixel;
  bool coarse;
};

// Draws a batch without a graphics card. SDL's own software renderer snaps every shape to whole pixels and
// does not filter them, which leaves text and outlines ragged.
void Rasterize(const DrawList::Batch& batch, const Affine& worldToPixels, Bitmap& target);
// Changes only the pixels in `within`, whose corners are whole pixels, and those exactly as the whole batch
// would.
void Rasterize(const DrawList::Batch& batch, const Affine& worldToPixels, Bitmap& target, const Rect& within);
// Draws one shape of a batch whose clip in pixels is `clip`, as `Rasterize` of the batch draws it.
void Rasterize(const ShapeInPixels& placed, const Rect& clip, const Rect& within, Bitmap& target);
// Whether drawing `shape` of a batch with `clip` in pixels leaves every pixel of `tile`, whose corners are
// whole pixels, in its own opaque colours whatever lay below. It errs towards no: only an upright rectangle,
// with no alpha of its own, over texels that are opaque as far as filtering reaches.
bool Hides(const DrawList::Shape& shape, const Affine& toPixels, const Rect& clip, const Rect& tile);
bool Hides(const ShapeInPixels& placed, const Rect& clip, const Rect& tile);
// Whether drawing `shape` leaves every pixel of `tile` as it was, since the texels it reads there are clear.
bool ShowsNothing(const DrawList::Shape& shape, const Affine& toPixels, const Rect& tile);
bool ShowsNothing(const ShapeInPixels& placed, const Rect& tile);

}  // namespace cellworks
