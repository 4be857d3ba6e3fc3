#pragma once

#include "engine/core/Signal.h"
#include "engine/input/PointerHandler.h"
#include "engine/scene/Node.h"

namespace cellworks {

// Moves its child `content` along one axis by drag and wheel, with inertia and elastic ends, and clips it to
// its own rectangle. Content that code has moved past an end glides back, too.
class ScrollView : public Component, public PointerHandler {
 public:
  // Carries the normalised position, whatever moved the content.
  Signal<float> Scrolled;

  Node& Content() const { return *content_; }

  // 0 at the bottom (or left) end, 1 at the top (or right) end.
  float NormalizedPosition() const;
  void SetNormalizedPosition(float position);
  // The normalised position that has `item` at the top (or left) of the view, or in its middle, as far as the
  // ends allow.
  float PositionOf(const Node& item, bool centered = false) const;
  void StopMovement() { velocity_ = 0; }

  void Bind(Fields& fields) override;
  bool IsTappable() const override { return false; }
  bool TakesDrag(Vec2 direction) const override;
  void OnPointerDown(const PointerEvent& /*event*/) override { StopMovement(); }
  void OnDragBegin(const PointerEvent& event) override;
  void OnDrag(const PointerEvent& event) override;
  void OnDragEnd(const PointerEvent& event) override;
  bool OnWheel(float notches) override;

 protected:
  // Where the content's pivot may rest along the axis, in the view's local space.
  struct Range {
    float low;
    float high;
  };

  void OnDisable() override;
  // One frame of movement without a finger on it.
  virtual void Coast(float seconds);

  float Along(Vec2 v) const { return horizontal_ ? v.x : v.y; }
  float Offset() const { return Along(content_->LocalPosition()); }
  void SetOffset(float offset);
  Range RestRange() const;
  void ArrangeContent() const;

  bool horizontal_ = false;

 private:
  void OnLateUpdate() override;

  Ref<Node> content_;
  bool dragging_ = false;
  // The content's offset less the pointer's, at the start of the drag.
  float grip_ = 0;
  float velocity_ = 0;
  float lastOffset_ = 0;
};

}  // namespace cellworks
