#pragma once

#include "engine/render/Sprite.h"
#include "engine/scene/Graphic.h"

namespace cellworks {

// Draws a sprite over the node's rectangle, nine-sliced when the sprite has borders. Without a sprite it
// draws nothing, unless it is `solid`. A template that gives no size gets the sprite's own.
class Image : public Graphic {
 public:
  enum class FillMode { None, Right, Left, Up, Down, Radial };

  const Sprite* sprite = nullptr;
  // How much is shown, from 0 to 1, growing in the direction of `fillMode`.
  float fill = 1;
  FillMode fillMode = FillMode::None;
  // A plain rectangle of `color`.
  bool solid = false;
  bool tiled = false;
  // Fits the sprite into the rectangle without distorting it.
  bool keepAspect = false;
  // Degrees around the colour wheel.
  float hue = 0;

  // Sizes the node to the sprite.
  void SetNativeSize();

  void Bind(Fields& fields) override;
  void Draw(DrawList& list, const PlacedNode& placed) override;
};

}  // namespace cellworks
