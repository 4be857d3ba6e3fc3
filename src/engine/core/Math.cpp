/*
 * Holds the larger geometry routines: rectangle overlap, affine transforms and a bounded step
 * between points.
 */
#include "engine/core/Math.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace cellworks {

float Vec2::Length() const {
  return std::sqrt(x * x + y * y);
}

Rect Rect::Intersection(const Rect& other) const {
  // Disjoint rectangles give a `min` above `max`, which `Empty` reports: 0 to 1 and 2 to 3 meet as
  // 2 to 1.
  return {{std::max(min.x, other.min.x), std::max(min.y, other.min.y)},
          {std::min(max.x, other.max.x), std::min(max.y, other.max.y)}};
}

Affine Affine::From(Vec2 position, float degrees, Vec2 scale) {
  if (degrees == 0) return {{scale.x, 0}, {0, scale.y}, position};
  const float radians = degrees * std::numbers::pi_v<float> / 180;
  const float cos = std::cos(radians);
  const float sin = std::sin(radians);
  return {Vec2{cos, sin} * scale.x, Vec2{-sin, cos} * scale.y, position};
}

Affine Affine::Inverse() const {
  const float determinant = Determinant();
  Affine inverse;
  if (determinant != 0) {
    inverse.xAxis = Vec2{yAxis.y, -xAxis.y} / determinant;
    inverse.yAxis = Vec2{-yAxis.x, xAxis.x} / determinant;
  }
  // Undoing p * axes + origin needs the origin taken back through the inverse axes. With a zero
  // determinant those are still the identity.
  inverse.origin = -inverse.ApplyToVector(origin);
  return inverse;
}

Rect Affine::Bounds(const Rect& rect) const {
  const Vec2 center = Apply(rect.Center());
  const Vec2 half = rect.Size() * 0.5f;
  // Absolute values give the farthest corner: a half size of 2 by 1 turned 90 degrees reaches 1 by
  // 2.
  const Vec2 reach{std::abs(xAxis.x * half.x) + std::abs(yAxis.x * half.y),
                   std::abs(xAxis.y * half.x) + std::abs(yAxis.y * half.y)};
  return {center - reach, center + reach};
}

Vec2 MoveTowards(Vec2 from, Vec2 target, float distance) {
  const Vec2 way = target - from;
  const float length = way.Length();
  // Equal points with a zero distance return here, before the division by zero.
  return length <= distance ? target : from + way * (distance / length);
}

}  // namespace cellworks
