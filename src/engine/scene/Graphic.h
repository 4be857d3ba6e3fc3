#pragma once

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"

namespace cellworks {

class DrawList;

// An active node as it stands on the screen, with all that it inherits applied.
struct PlacedNode {
  Node* node = nullptr;
  Affine toWorld;
  // The same without the squash of pressed controls, which moves nothing that a tap would reach.
  Affine steady;
  // Whether it or a node above it is squashed, so that `steady` differs.
  bool squashed = false;
  // In the node's local space.
  Rect rect;
  // In world space; never larger than the screen.
  Rect clip;
  // Of the canvas that draws it.
  Sorting sorting;
  float alpha = 1;
  bool greyscale = false;
  bool ignoresInput = false;
};

// A component that draws. A node has at most one.
class Graphic : public Component {
 public:
  Color color;

  virtual void Draw(DrawList& list, const PlacedNode& placed) = 0;
};

}  // namespace cellworks
