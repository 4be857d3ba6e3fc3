#pragma once

#include "engine/input/PointerHandler.h"
#include "engine/scene/Component.h"

namespace cellworks {

// Hold to repeat: a tap acts once, on release; a hold acts at every interval, and its release adds nothing.
class ButtonPressed : public Component, public PointerHandler {
 public:
  Action OnPressed;

  // Ends the hold without acting.
  void OnCancel();

  void Bind(Fields& fields) override;
  // The button beside it knows whether a tap counts.
  bool IsTappable() const override { return false; }
  bool TakesDrag(Vec2 /*direction*/) const override { return true; }
  void OnPointerDown(const PointerEvent& /*event*/) override { pressed = true; }
  void OnPointerUp(const PointerEvent& event) override;
  void OnPointerCancel() override { OnCancel(); }

 protected:
  void OnDisable() override { OnCancel(); }

 private:
  void OnUpdate() override;

  float click_interval = 0.5f;
  bool pressed = false;
  float deltaTime = 0;
  int pressedCnt = 0;
};

}  // namespace cellworks
