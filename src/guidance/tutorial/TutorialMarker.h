#pragma once

#include "engine/scene/Node.h"

namespace cellworks {

// A pointer or a frame that stays on its target while the map scrolls or a popup springs in.
class TutorialMarker : public Component {
 public:
  // Both show the marker. The second also keeps it `padding` larger than the target.
  void PointAt(Node& target, Vec2 offset);
  void Enclose(Node& target, Vec2 offset, Vec2 padding);

 private:
  void OnLateUpdate() override;

  Ref<Node> target_;
  Vec2 offset_;
  std::optional<Vec2> padding_;
};

}  // namespace cellworks
