#pragma once

#include "engine/animation/Tween.h"
#include "engine/input/PointerHandler.h"
#include "engine/scene/Component.h"

namespace cellworks {

// What buttons and toggles share: the node squashes while it is pressed and springs back.
// A disabled component lets presses through; one that is not interactable swallows them.
class Pressable : public Component, public PointerHandler {
 public:
  bool IsInteractable() const { return interactable_; }
  virtual void SetInteractable(bool interactable) { interactable_ = interactable; }

  void Bind(Fields& fields) override;
  bool IsTappable() const override { return interactable_; }
  void OnPointerDown(const PointerEvent& event) override;
  void OnPointerUp(const PointerEvent& /*event*/) override { SpringBack(); }
  void OnPointerCancel() override { SpringBack(); }

 protected:
  void OnDisable() override;

 private:
  void SpringBack();
  void Squash(float from, float to, float seconds, Ease ease);

  bool interactable_ = true;
  bool pressed_ = false;
  float pressedScale_ = 0.92f;
  Tween squashing_;
};

}  // namespace cellworks
