#pragma once

#include <cstdint>

namespace cellworks {

// A point, size or direction in design units; y points up.
struct Vec2 {
  float x = 0;
  float y = 0;

  float Length() const;

  constexpr Vec2& operator+=(Vec2 other) { return *this = *this + other; }
  constexpr Vec2& operator-=(Vec2 other) { return *this = *this - other; }
  friend constexpr Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
  friend constexpr Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
  friend constexpr Vec2 operator-(Vec2 a) { return {-a.x, -a.y}; }
  friend constexpr Vec2 operator*(Vec2 a, Vec2 b) { return {a.x * b.x, a.y * b.y}; }
  friend constexpr Vec2 operator*(Vec2 a, float k) { return {a.x * k, a.y * k}; }
  friend constexpr Vec2 operator/(Vec2 a, float k) { return {a.x / k, a.y / k}; }
  friend constexpr bool operator==(Vec2, Vec2) = default;
};

struct Rect {
  Vec2 min;
  Vec2 max;

  constexpr Vec2 Size() const { return max - min; }
  constexpr Vec2 Center() const { return (min + max) * 0.5f; }
  constexpr bool Empty() const { return min.x >= max.x || min.y >= max.y; }
  constexpr bool Contains(Vec2 p) const {
    return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y;
  }
  Rect Intersection(const Rect& other) const;

  friend constexpr bool operator==(const Rect&, const Rect&) = default;
};

// Maps a point p to xAxis * p.x + yAxis * p.y + origin.
struct Affine {
  Vec2 xAxis{1, 0};
  Vec2 yAxis{0, 1};
  Vec2 origin;

  // Scales, turns counter-clockwise, then moves.
  static Affine From(Vec2 position, float degrees, Vec2 scale);

  constexpr Vec2 ApplyToVector(Vec2 v) const { return xAxis * v.x + yAxis * v.y; }
  constexpr Vec2 Apply(Vec2 p) const { return ApplyToVector(p) + origin; }
  constexpr float Determinant() const { return xAxis.x * yAxis.y - xAxis.y * yAxis.x; }
  // A transform with a zero scale has no inverse; it then only undoes its move.
  Affine Inverse() const;
  // The smallest upright rectangle around the mapped one.
  Rect Bounds(const Rect& rect) const;

  // `b` first, then `a`.
  friend constexpr Affine operator*(const Affine& a, const Affine& b) {
    return {a.ApplyToVector(b.xAxis), a.ApplyToVector(b.yAxis), a.Apply(b.origin)};
  }
};

// Channels from 0 to 1, not premultiplied. White by default.
struct Color {
  float r = 1;
  float g = 1;
  float b = 1;
  float a = 1;

  static constexpr Color FromRgba(uint32_t rgba) {
    const auto channel = [rgba](int shift) { return static_cast<float>((rgba >> shift) & 0xff) / 255; };
    return {channel(24), channel(16), channel(8), channel(0)};
  }
  constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }

  friend constexpr Color operator*(Color p, Color q) { return {p.r * q.r, p.g * q.g, p.b * q.b, p.a * q.a}; }
  friend constexpr bool operator==(Color, Color) = default;
};

// NaN gives 0.
constexpr float Clamp01(float value) {
  return value > 0 ? (value < 1 ? value : 1) : 0;
}

// Exactly `to` at t = 1; not limited to the range.
constexpr float Lerp(float from, float to, float t) {
  return t == 1 ? to : from + (to - from) * t;
}
constexpr Vec2 Lerp(Vec2 from, Vec2 to, float t) {
  return {Lerp(from.x, to.x, t), Lerp(from.y, to.y, t)};
}
constexpr Color Lerp(Color from, Color to, float t) {
  return {Lerp(from.r, to.r, t), Lerp(from.g, to.g, t), Lerp(from.b, to.b, t), Lerp(from.a, to.a, t)};
}

// One step of at most `distance` toward `target`, never past it.
Vec2 MoveTowards(Vec2 from, Vec2 target, float distance);

}  // namespace cellworks
