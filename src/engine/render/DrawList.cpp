/*
 * Turns the placed nodes of the scene into batches of shapes that share a page and a clip. Each
 * enabled, visible graphic draws itself by calling back into the list, where a shape is moved to
 * world and texel space, cut to what can be seen and put into a batch. Nodes are taken in the
 * order of `Place`, and a shape joins an older batch only where that cannot change what covers
 * what.
 */
#include "engine/render/DrawList.h"

#include <algorithm>

#include "engine/scene/Graphic.h"
#include "engine/scene/Scene.h"

namespace cellworks {
namespace {

constexpr Rect kUnitSquare{{0, 0}, {1, 1}};
constexpr float kCellSide = 12;
// Keeps column indexes within the 64 bits of a row and row indexes within `covered`.
static_assert(Scene::kWidth / kCellSide < 63 && Scene::kMaxHeight / kCellSide < 144);

}  // namespace

void DrawList::Build(float pixelsPerUnit) {
  pixelsPerUnit_ = pixelsPerUnit;
  screen_ = Scene::ScreenRect();
  // The batches stay allocated, and `BatchFor` empties each one as it is taken up again.
  used_ = 0;
  for (const PlacedNode& placed : Scene::Instance().Place()) {
    Graphic* graphic = placed.node->GetGraphic();
    if (graphic && graphic->IsEnabled() && placed.alpha > 0 && !placed.clip.Empty()) {
      graphic->Draw(*this, placed);
    }
  }
}

void DrawList::AddRect(const PlacedNode& placed, const Rect& rect, const Region& region, Color color,
                       const Rect& part) {
  if (!rect.Empty()) Add(placed, {Onto(rect), Onto(part), color}, region);
}

void DrawList::Add(const PlacedNode& placed, Shape shape, const Region& region) {
  shape.toWorld = placed.toWorld * shape.toWorld;
  shape.color.a *= placed.alpha;
  const Rect bounds = shape.toWorld.Bounds(kUnitSquare);
  const Rect visible = bounds.Intersection(placed.clip);
  // Written as negated comparisons so that a NaN is dropped too. A flat shape has no inverse for
  // the cut below.
  if (visible.Empty() || !(shape.color.a > 0) || !(std::abs(shape.toWorld.Determinant()) > 0)) return;

  const auto [x, y, width, height] = region.rect;
  // Texel rows count downward while the unit square counts upward, hence the negative height: a
  // region at (10, 20) of 30 by 40 maps (0, 0) to (10, 60) and (1, 1) to (40, 20).
  const Vec2 bottomLeft{static_cast<float>(x), static_cast<float>(y + height)};
  shape.toTexels =
      Affine{{static_cast<float>(width), 0}, {0, -static_cast<float>(height)}, bottomLeft} * shape.toTexels;

  // An upright rectangle is cut here, which spares it a draw call with a clip of its own.
  Rect clip = screen_;
  if (visible != bounds) {
    if (!shape.isTriangle && shape.toWorld.xAxis.y == 0 && shape.toWorld.yAxis.x == 0) {
      // Goes from the visible part through the world back to the old unit square. If only the
      // right half shows, the new x = 0 lands on the old 0.5, so the picture is cropped and not
      // squeezed. `toWorld` must still be the old one here.
      shape.toTexels = shape.toTexels * (shape.toWorld.Inverse() * Onto(visible));
      shape.toWorld = Onto(visible);
    } else {
      clip = placed.clip;
    }
  }
  shape.texture = region.texture;
  BatchFor(region.texture->page, clip, visible).shapes.push_back(shape);
}

// A shape may sink below later batches as long as it touches none of their shapes.
DrawList::Batch& DrawList::BatchFor(const Page& page, const Rect& clip, const Rect& bounds) {
  // `bounds` has to lie on the screen, since these become shift counts and row indexes.
  const Vec2 low = (bounds.min - screen_.min) / kCellSide;
  const Vec2 high = (bounds.max - screen_.min) / kCellSide;
  // Sets the bits from the low to the high column, both included: columns 2 to 4 give 32 - 4 = 28,
  // which is binary 11100.
  const uint64_t columns =
      (uint64_t{2} << static_cast<int>(high.x)) - (uint64_t{1} << static_cast<int>(low.x));
  const auto rowsOf = [&](Batch& batch) {
    return std::span(batch.covered.begin() + static_cast<int>(low.y),
                     batch.covered.begin() + static_cast<int>(high.y) + 1);
  };

  Batch* chosen = nullptr;
  for (size_t i = used_; i-- > 0;) {
    Batch& batch = batches_[i];
    // Tested before the overlap, because a shape added at the end of a batch still lies above all
    // that the batch holds. The walk runs from newest to oldest, so the oldest batch within reach
    // wins.
    if (batch.page == &page && batch.clip == clip) chosen = &batch;
    uint64_t touched = 0;
    for (const uint64_t row : rowsOf(batch)) touched |= row;
    // Sharing a cell counts as touching, which may cost a batch but never the order.
    if (touched & columns) break;
  }
  if (!chosen) {
    if (used_ == batches_.size()) batches_.emplace_back();
    chosen = &batches_[used_++];
    chosen->page = &page;
    chosen->clip = clip;
    chosen->shapes.clear();
    chosen->covered = {};
  }
  for (uint64_t& row : rowsOf(*chosen)) row |= columns;
  return *chosen;
}

}  // namespace cellworks
