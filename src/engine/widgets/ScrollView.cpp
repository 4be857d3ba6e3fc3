/*
 * Scrolls by shifting the content node's anchored position, with the offset read back from its
 * local position. While a drag lasts, OnDrag sets the offset and OnLateUpdate measures the
 * velocity from it; afterwards Coast spends that velocity and pulls the content back inside
 * RestRange. OnLateUpdate also compares the offset with that of the last frame, so Scrolled
 * reports any movement, including that made by other code.
 */
#include "engine/widgets/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/templates/Fields.h"
#include "engine/widgets/Layout.h"

namespace cellworks {
namespace {

// Rates are per second, of exponential decay.
constexpr float kFriction = 3;
constexpr float kFrictionPastEnd = 30;
constexpr float kSpringRate = 12;
constexpr float kVelocitySmoothing = 20;
constexpr float kRestSpeed = 8;
constexpr float kLongestStretch = 160;
constexpr float kWheelDistance = 140;

// The further past the end, the less the content follows the finger.
float Stretch(float overshoot) {
  // An overshoot of 320 moves the content by 160 * 320 / 640 = 80. The result nears 160 but never
  // reaches it.
  return kLongestStretch * overshoot / (std::abs(overshoot) + 2 * kLongestStretch);
}

}  // namespace

CELLWORKS_COMPONENT(ScrollView);

void ScrollView::Bind(Fields& fields) {
  CELLWORKS_BIND(fields, content_, horizontal_);
  if (content_->Parent() != &GetNode()) fields.Fail("the content must be a direct child");
  if (!fields.Has("clips")) GetNode().clips = true;
}

ScrollView::Range ScrollView::RestRange() const {
  const Rect view = GetNode().LocalRect();
  const Rect content = content_->RectIn(view);
  // At the low offset the top or right edges of content and view meet, at the high one the bottom
  // or left edges. A view from -50 to 50 with content from -100 to 100 gives -50 to 50.
  const float low = Along(view.max - content.max * content_->scale);
  const float high = Along(view.min - content.min * content_->scale);
  // Content smaller than the view rests at the top or the left.
  if (low > high) return horizontal_ ? Range{high, high} : Range{low, low};
  return {low, high};
}

void ScrollView::SetOffset(float offset) {
  (horizontal_ ? content_->anchoredPosition.x : content_->anchoredPosition.y) += offset - Offset();
}

void ScrollView::ArrangeContent() const {
  if (const auto layout = content_->Get<Layout>()) layout->Arrange();
}

float ScrollView::NormalizedPosition() const {
  const auto [low, high] = RestRange();
  // Nothing to scroll gives 0, which also avoids dividing by zero.
  return high > low ? (high - Offset()) / (high - low) : 0;
}

void ScrollView::SetNormalizedPosition(float position) {
  // A layout may resize the content, and the range depends on that size.
  ArrangeContent();
  const auto [low, high] = RestRange();
  SetOffset(Lerp(high, low, position));
  StopMovement();
}

float ScrollView::PositionOf(const Node& item, bool centered) const {
  ArrangeContent();
  const Rect view = GetNode().LocalRect();
  Affine toView;
  // Climbs from the item to the view, adding each node's transform, to get the item's bounds in
  // the view's space.
  for (const Node* node = &item; node != &GetNode() && node->Parent(); node = node->Parent()) {
    toView = node->TransformIn(node->Parent()->LocalRect()) * toView;
  }
  const Rect bounds = toView.Bounds(item.LocalRect());
  const float toStart = horizontal_ ? view.min.x - bounds.min.x : view.max.y - bounds.max.y;
  const float offset = Offset() + (centered ? Along(view.Center() - bounds.Center()) : toStart);
  const auto [low, high] = RestRange();
  return high > low ? Clamp01((high - offset) / (high - low)) : 0;
}

bool ScrollView::TakesDrag(Vec2 direction) const {
  return (std::abs(direction.x) > std::abs(direction.y)) == horizontal_;
}

void ScrollView::OnDragBegin(const PointerEvent& event) {
  dragging_ = true;
  StopMovement();
  // Taken from where the press began, so the content also covers the distance moved before the
  // drag was recognised.
  grip_ = Offset() - Along(GetNode().ToLocal(event.pressPosition));
}

void ScrollView::OnDrag(const PointerEvent& event) {
  if (!dragging_) return;
  const auto [low, high] = RestRange();
  const float wanted = grip_ + Along(GetNode().ToLocal(event.position));
  // The clamp needs low <= high, which RestRange ensures for small content too.
  const float within = std::clamp(wanted, low, high);
  SetOffset(within + Stretch(wanted - within));
}

void ScrollView::OnDragEnd(const PointerEvent& /*event*/) {
  dragging_ = false;
}

bool ScrollView::OnWheel(float notches) {
  // The speed that friction brings to rest after the wheel's distance.
  velocity_ += (horizontal_ ? notches : -notches) * kWheelDistance * kFriction;
  return true;
}

void ScrollView::OnDisable() {
  dragging_ = false;
  StopMovement();
}

void ScrollView::Coast(float seconds) {
  const auto [low, high] = RestRange();
  float offset = Offset() + velocity_ * seconds;
  const float within = std::clamp(offset, low, high);
  velocity_ *= std::exp(-(offset == within ? kFriction : kFrictionPastEnd) * seconds);
  if (std::abs(velocity_) < kRestSpeed) velocity_ = 0;
  // Decay alone would only approach the end, so the last half unit is closed at once.
  offset = std::abs(offset - within) < 0.5f ? within : Lerp(within, offset, std::exp(-kSpringRate * seconds));
  SetOffset(offset);
}

void ScrollView::OnLateUpdate() {
  const float seconds = Time::RealDelta();
  if (!dragging_) {
    Coast(seconds);
  } else if (seconds > 0) {
    // Smoothed over frames, so that one uneven frame before the release does not decide the throw.
    // Relies on lastOffset_ still holding the previous frame's offset.
    velocity_ = Lerp((Offset() - lastOffset_) / seconds, velocity_, std::exp(-kVelocitySmoothing * seconds));
  }
  const float offset = Offset();
  if (std::exchange(lastOffset_, offset) != offset) Scrolled.Emit(NormalizedPosition());
}

}  // namespace cellworks
