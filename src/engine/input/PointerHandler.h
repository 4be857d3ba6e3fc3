#pragma once

#include "engine/core/Math.h"

namespace cellworks {

// Positions are in world space.
struct PointerEvent {
  Vec2 position;
  Vec2 pressPosition;
};

// A component that also derives from this makes its node a control. A press goes to the topmost control under
// it; a drag goes to the nearest control from there upward that takes drags, and cancels the press if that is
// another one.
class PointerHandler {
 public:
  virtual ~PointerHandler() = default;

  virtual void OnPointerDown(const PointerEvent& /*event*/) {}
  // Ends every press that was not cancelled, wherever the pointer is.
  virtual void OnPointerUp(const PointerEvent& /*event*/) {}
  // Follows `OnPointerUp` when the pointer is still on the control.
  virtual void OnClick() {}
  virtual void OnPointerCancel() {}

  // `direction` is the way that the pointer has come since the press.
  virtual bool TakesDrag(Vec2 /*direction*/) const { return false; }
  virtual void OnDragBegin(const PointerEvent& /*event*/) {}
  virtual void OnDrag(const PointerEvent& /*event*/) {}
  virtual void OnDragEnd(const PointerEvent& /*event*/) {}

  // Positive notches scroll toward the top. False hands them on upward.
  virtual bool OnWheel(float /*notches*/) { return false; }

  // Whether a tap would do something now.
  virtual bool IsTappable() const { return true; }
};

}  // namespace cellworks
