/*
 * Centres its node on the target's world bounds plus an offset, once when aimed and again in every
 * late update.
 */
#include "guidance/tutorial/TutorialMarker.h"

namespace cellworks {

CELLWORKS_COMPONENT(TutorialMarker);

void TutorialMarker::PointAt(Node& target, Vec2 offset) {
  target_ = target;
  offset_ = offset;
  SetActive(true);
  OnLateUpdate();
}

void TutorialMarker::Enclose(Node& target, Vec2 offset, Vec2 padding) {
  padding_ = padding;
  PointAt(target, offset);
}

void TutorialMarker::OnLateUpdate() {
  if (!target_) return;
  const Rect bounds = target_->WorldBounds();
  // With no offset, bounds 100 wide and a padding of 20 give 120, so 10 on either side.
  if (padding_) GetNode().SetSize(bounds.Size() + *padding_);
  GetNode().SetWorldPosition(bounds.Center() + offset_);
}

}  // namespace cellworks
