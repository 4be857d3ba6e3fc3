#pragma once

#include <string_view>
#include <vector>

#include "engine/animation/Ease.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace cellworks {

class Fields;
class Graphic;
class Image;
class Node;
class Sprite;

// The keyframes of one property of one node.
class Track {
 public:
  enum class Property {
    x,
    y,
    dx,
    dy,
    scale,
    scaleX,
    scaleY,
    rotation,
    alpha,
    width,
    height,
    active,
    fill,
    color,
    sprite
  };

  explicit Track(Fields& fields);

  float Length() const { return keys_.back().time; }
  // Remembers the value that the node has now, for `Restore` and as the base of offsets.
  void Capture();
  void Restore() const { Write(rest_); }
  void Sample(float time) const;

 private:
  struct Value {
    Vec2 number;
    Color color;
    const Sprite* sprite = nullptr;
  };
  struct Key {
    float time;
    Value value;
  };

  Value ParseValue(std::string_view text, const Fields& fields) const;
  float* NumberSlot() const;
  void Write(const Value& value) const;

  Ref<Node> node_;
  Graphic* graphic_ = nullptr;
  Image* image_ = nullptr;
  Property property_ = Property::x;
  Ease ease_ = Ease::InOutSine;
  std::vector<Key> keys_;
  Value rest_;
};

}  // namespace cellworks
