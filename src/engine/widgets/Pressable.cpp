/*
 * Animates the squash of a node through a single tween, which each press or release replaces, so
 * that two never write the scale at once.
 */
#include "engine/widgets/Pressable.h"

#include "engine/templates/Fields.h"

namespace cellworks {

void Pressable::Bind(Fields& fields) {
  bool interactable = true;
  CELLWORKS_BIND(fields, pressedScale_, interactable);
  if (!interactable) SetInteractable(false);
}

void Pressable::OnPointerDown(const PointerEvent& /*event*/) {
  pressed_ = interactable_;
  // Starts from the current squash, so a press during the spring back does not jump.
  if (pressed_) Squash(GetNode().squash, pressedScale_, 0.06f, Ease::OutQuad);
}

void Pressable::SpringBack() {
  // Only a press that was accepted springs back, and only once.
  if (std::exchange(pressed_, false)) Squash(pressedScale_, 1, 0.18f, Ease::OutBack);
}

void Pressable::Squash(float from, float to, float seconds, Ease ease) {
  squashing_.Kill();
  squashing_ = Animate(this, seconds, [=, this](float t) { GetNode().squash = Lerp(from, to, t); });
  squashing_.SetEase(ease).SetRealTime();
}

void Pressable::OnDisable() {
  pressed_ = false;
  squashing_.Kill();
  GetNode().squash = 1;
}

}  // namespace cellworks
