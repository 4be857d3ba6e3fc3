/*
 * Draws an image as textured pieces of one sprite region, or of a plain one when solid. Draw skips
 * what can't be seen, settles the rectangle, region, colour and filled part, and hands them to a
 * Painter. The Painter's methods cover the radial, tiled, sliced and plain cases; all but the
 * radial one go through Piece, which cuts each piece to the filled part.
 */
#include "engine/widgets/Image.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/render/DrawList.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/scene/Node.h"
#include "engine/templates/Fields.h"

namespace cellworks {

BOOST_DESCRIBE_ENUM(Image::FillMode, None, Right, Left, Up, Down, Radial)

CELLWORKS_COMPONENT(Image);

namespace {

constexpr Rect kWhole{{0, 0}, {1, 1}};

Rect FitInside(const Rect& room, Vec2 size) {
  // A 50 by 50 sprite in a room of 200 by 100 scales by the smaller ratio, 2, and half of its 100
  // by 100 reaches out from the centre.
  const Vec2 half = size * (std::min(room.Size().x / size.x, room.Size().y / size.y) / 2);
  return {room.Center() - half, room.Center() + half};
}

Rect FilledPart(Rect rect, Image::FillMode mode, float fill) {
  // At a fill of 0.25 a width of 200 misses 150, which Right takes off the right side. None and
  // Radial leave the rectangle whole.
  const Vec2 missing = rect.Size() * (1 - Clamp01(fill));
  if (mode == Image::FillMode::Right) rect.max.x -= missing.x;
  if (mode == Image::FillMode::Left) rect.min.x += missing.x;
  if (mode == Image::FillMode::Up) rect.max.y -= missing.y;
  if (mode == Image::FillMode::Down) rect.min.y += missing.y;
  return rect;
}

// Draws pieces of one region, cut to `shown`.
struct Painter {
  DrawList& list;
  const PlacedNode& placed;
  Region region;
  Color color;
  Rect shown;

  void Piece(const Rect& rect, const Rect& part = kWhole) const {
    const Rect cut = rect.Intersection(shown);
    if (cut.Empty()) return;
    // A cut piece shows the matching share of `part` rather than squeezing all of it in. If x runs
    // from 0 to 100 for a part from 0 to 0.5, a cut at 50 shows 0 to 0.25.
    list.AddRect(placed, cut, region, color,
                 cut == rect ? part : (Onto(part) * Onto(rect).Inverse()).Bounds(cut));
  }

  // Borders that do not fit shrink together.
  void Sliced(const Rect& rect, const Sprite& sprite) const {
    const Vec2 borders = sprite.lowBorder + sprite.highBorder;
    // Two borders of 30 in a room of 40 shrink by 2/3 to 20 each, which leaves the middle empty,
    // and Piece skips it.
    const auto share = [](float room, float needed) { return needed > room ? room / needed : 1; };
    const Vec2 shrink{share(rect.Size().x, borders.x), share(rect.Size().y, borders.y)};
    const Vec2 perUnit{1 / sprite.size.x, 1 / sprite.size.y};
    const Vec2 at[] = {rect.min, rect.min + sprite.lowBorder * shrink, rect.max - sprite.highBorder * shrink,
                       rect.max};
    // The same lines within the region, with the borders unshrunk: a shrunken border is squeezed,
    // not cropped.
    const Vec2 of[] = {kWhole.min, sprite.lowBorder * perUnit, kWhole.max - sprite.highBorder * perUnit,
                       kWhole.max};
    for (int row = 0; row < 3; ++row) {
      for (int column = 0; column < 3; ++column) {
        Piece({{at[column].x, at[row].y}, {at[column + 1].x, at[row + 1].y}},
              {{of[column].x, of[row].y}, {of[column + 1].x, of[row + 1].y}});
      }
    }
  }

  // From the top left, and only as far as the clip lets anything be seen.
  void Tiled(const Rect& rect, const Sprite& sprite) const {
    const Rect seen = placed.toWorld.Inverse().Bounds(placed.clip).Intersection(rect);
    const Vec2 tile = sprite.size;
    // Skips whole tiles before the visible part while staying on the grid. With tiles of 32 from 0
    // and a view from 100, drawing starts at 96.
    const float left = rect.min.x + std::floor((seen.min.x - rect.min.x) / tile.x) * tile.x;
    const float top = rect.max.y - std::floor((rect.max.y - seen.max.y) / tile.y) * tile.y;
    for (float y = top; y > seen.min.y; y -= tile.y) {
      for (float x = left; x < seen.max.x; x += tile.x) {
        Piece(Onto({{x, y - tile.y}, {x + tile.x, y}}).Bounds(sprite.stored));
      }
    }
  }

  // Clockwise from the top, in eighths, each of which lies along one edge.
  void Radial(const Rect& rect, float fill) const {
    constexpr Vec2 kCentre{0.5f, 0.5f};
    const auto toEdge = [](float turns) {
      const float angle = turns * 2 * std::numbers::pi_v<float>;
      const Vec2 direction{std::sin(angle), std::cos(angle)};
      // Stretches the direction to the unit square's edge: no turn gives (0, 0.5), and an eighth
      // gives the corner (0.5, 0.5). Longer steps would cut across corners.
      return direction / (2 * std::max(std::abs(direction.x), std::abs(direction.y)));
    };
    // A fill of 0.3 makes two full eighths and a wedge from 0.25 to 0.3.
    for (float from = 0; from < Clamp01(fill); from += 0.125f) {
      const Affine wedge{toEdge(from), toEdge(std::min(from + 0.125f, fill)), kCentre};
      // The same wedge picks the place in the rectangle and in the region, so the picture stays
      // undistorted.
      list.Add(placed, {Onto(rect) * wedge, wedge, color, true}, region);
    }
  }
};

}  // namespace

void Image::SetNativeSize() {
  if (sprite) GetNode().SetSize(sprite->size);
}

void Image::Bind(Fields& fields) {
  CELLWORKS_BIND(fields, sprite, color, solid, tiled, keepAspect, fillMode, fill, hue);
  Node& node = GetNode();
  // Only a node with no size of its own and coinciding anchors is sized, so a size from the
  // template stays.
  if (sprite && node.sizeDelta == Vec2{} && node.anchorMin == node.anchorMax) node.sizeDelta = sprite->size;
}

void Image::Draw(DrawList& list, const PlacedNode& placed) {
  if ((!sprite && !solid) || placed.rect.Empty()) return;
  if (placed.toWorld.Bounds(placed.rect).Intersection(placed.clip).Empty()) return;

  SpriteLibrary& library = SpriteLibrary::Instance();
  const Rect rect = sprite && keepAspect ? FitInside(placed.rect, sprite->size) : placed.rect;
  const Painter painter{
      list, placed,
      sprite ? library.Recolored(*sprite, placed.greyscale, static_cast<int>(hue)) : library.Solid(),
      placed.greyscale ? Grey(color) : color, FilledPart(rect, fillMode, fill)};
  // The sprite's stored part is a share of its full rectangle: 0.25 to 0.75 of a width of 100
  // draws from 25 to 75. The fill above is measured over the full rectangle.
  const Rect stored = sprite ? Onto(rect).Bounds(sprite->stored) : rect;
  // The order decides when several apply: radial wins over tiling, and tiling over borders.
  if (fillMode == FillMode::Radial) {
    painter.Radial(stored, fill);
  } else if (sprite && tiled) {
    painter.Tiled(rect, *sprite);
  } else if (sprite && sprite->lowBorder + sprite->highBorder != Vec2{}) {
    painter.Sliced(rect, *sprite);
  } else {
    painter.Piece(stored);
  }
}

}  // namespace cellworks
