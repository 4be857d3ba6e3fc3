#include "engine/input/Input.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/scene/Scene.h"

namespace cellworks {
namespace {

constexpr float kDragThreshold = 14;
constexpr int kIdleStride = 4;
// How far from a point a control may have been drawn and still count as having stood there: more than a
// sway or a pulse moves its edge, less than a turn of the wheel scrolls.
constexpr float kSlack = 24;

std::vector<PointerHandler*> RunningHandlers(const Node& node) {
  std::vector<PointerHandler*> running;
  for (PointerHandler* handler : node.PointerHandlers()) {
    if (dynamic_cast<Component*>(handler)->IsRunning()) running.push_back(handler);
  }
  return running;
}

bool HasRunningHandler(const Node& node) {
  return std::ranges::any_of(node.PointerHandlers(), [](PointerHandler* handler) {
    return dynamic_cast<Component*>(handler)->IsRunning();
  });
}

bool IsTappable(const Node& node) {
  return std::ranges::any_of(node.PointerHandlers(), [](PointerHandler* handler) {
    return dynamic_cast<Component*>(handler)->IsRunning() && handler->IsTappable();
  });
}

// The topmost spot at `point`, as drawn with pressed controls at rest.
template <class Spots>
const auto* TopAt(const Spots& spots, Vec2 point) {
  for (auto top = spots.rbegin(); top != spots.rend(); ++top) {
    if (top->clip.Contains(point) && top->toWorld.Determinant() != 0 &&
        top->rect.Contains(top->toWorld.Inverse().Apply(point))) {
      return &*top;
    }
  }
  return static_cast<decltype(&*spots.rbegin())>(nullptr);
}

template <class... Args>
void Tell(const Ref<Node>& node, void (PointerHandler::*message)(const Args&...), const Args&... args) {
  if (!node) return;
  for (PointerHandler* handler : RunningHandlers(*node)) Attempt([&] { (handler->*message)(args...); });
}

// The nearest node from `node` upward with a handler that `accepts`.
template <class F>
Node* Bubble(Node* node, F accepts) {
  while (node && std::ranges::none_of(RunningHandlers(*node), accepts)) node = node->Parent();
  return node;
}

}  // namespace

const PlacedNode* Input::Hit(Vec2 point) {
  const std::vector<PlacedNode>& placed = Scene::Instance().Place();
  for (auto top = placed.rbegin(); top != placed.rend(); ++top) {
    if (top->ignoresInput || (!top->node->blocksInput && !HasRunningHandler(*top->node))) continue;
    if (top->clip.Contains(point) && top->toWorld.Determinant() != 0 &&
        top->rect.Contains(top->toWorld.Inverse().Apply(point))) {
      return &*top;
    }
  }
  return nullptr;
}

Ref<Node> Input::HitTest(Vec2 point) {
  const PlacedNode* hit = Hit(point);
  return hit ? hit->node : nullptr;
}

bool Input::IsGuarded(Vec2 point) {
  const PlacedNode* hit = Hit(point);
  return hit && Instance().Guards(*hit, point);
}

bool Input::Guards(const PlacedNode& hit, Vec2 point) const {
  const double now = Time::RealNow();
  if (now < guardedUntil_ && hit.sorting < guardedBelow_) return true;
  if (guardShown_ <= 0) return false;
  for (const Node* node = hit.node; node; node = node->Parent()) {
    if (now < node->ShownAt() + guardShown_) return true;
  }
  return ChangedAt(point);
}

// A frame counts as another showing at the point where another control was topmost there, where something
// that does not hold the control now covered it (a page, a lesson's blocker, a list, a popup of its own), or
// where the control now was not drawn close around the point: it has just been shown or made, was shrunk to
// nothing, or a list or the map brought it there. One drawn around the point has stayed, so that a control
// which pulses, sways or flies a little, or whose squash moves its edge, still takes every tap.
bool Input::ChangedAt(Vec2 point) const {
  if (drawn_.empty()) return false;
  std::vector<Spot> live;
  const Node* control = nullptr;
  // Only the spots that hold the point, topmost last, which is all that `TopAt` needs.
  for (const PlacedNode& placed : Scene::Instance().Place()) {
    if (placed.ignoresInput || !placed.clip.Contains(point) || placed.steady.Determinant() == 0) continue;
    if (!placed.node->blocksInput && !HasRunningHandler(*placed.node)) continue;
    if (placed.rect.Contains(placed.steady.Inverse().Apply(point))) {
      live.push_back(SpotOf(placed));
      control = placed.node;
    }
  }
  if (live.empty() || !live.back().tappable) return false;
  const uint64_t now = live.back().node;
  const uint64_t face = live.back().face;
  const auto holdsIt = [control](uint64_t serial) {
    for (const Node* node = control; node; node = node->Parent()) {
      if (node->Serial() == serial) return true;
    }
    return false;
  };
  // What was on the screen `guardShown_` ago is the newest frame kept from then, which may be a few older.
  const double since = Time::RealNow() - guardShown_;
  auto first = std::ranges::upper_bound(drawn_, since, {}, &Frame::at);
  if (first != drawn_.begin()) --first;
  return std::any_of(first, drawn_.end(), [&](const Frame& frame) {
    if (const Spot* then = TopAt(frame.spots, point)) {
      // The same control did not take taps then, or told of another action. What its own tap within the
      // span made it show is what the player tapped for, as a pick that shows its count, and so is the face
      // that they tapped coming back, as an upgrade that money greys and then affords again.
      if (then->node == now) {
        const bool ownTap =
            clicked_ == now && clickedAt_ >= since && (frame.at <= clickedAt_ || face == clickedFace_);
        return !ownTap && (!then->tappable || then->face != face);
      }
      if (then->tappable) return true;
      if (!holdsIt(then->node)) return true;
    }
    return std::ranges::none_of(frame.spots, [&](const Spot& spot) {
      if (spot.node != now || spot.toWorld.Determinant() == 0) return false;
      const Rect drawn = spot.toWorld.Bounds(spot.rect);
      return Rect{drawn.min - Vec2{kSlack, kSlack}, drawn.max + Vec2{kSlack, kSlack}}.Contains(point);
    });
  });
}

Input::Spot Input::SpotOf(const PlacedNode& placed) {
  const Node& node = *placed.node;
  return {node.Serial(), placed.steady, placed.rect, placed.clip, IsTappable(node), node.Face()};
}

void Input::Remember() {
  const double now = Time::RealNow();
  std::vector<Spot> spots;
  // The newest frame from before the span stays, as what was on the screen at its start.
  while (!drawn_.empty() && (guardShown_ <= 0 || (drawn_.size() > 1 && drawn_[1].at <= now - guardShown_))) {
    spots = std::move(drawn_.front().spots);
    drawn_.pop_front();
  }
  if (guardShown_ <= 0) return;
  // The frame in which a press or a move comes is kept, as the one that the finger aimed at; of the others,
  // every few tell enough of what moved under a point, and cost less.
  if (!held_ && queue_.empty() && ++idleFrames_ % kIdleStride != 0) return;
  spots.clear();
  for (const PlacedNode& placed : Scene::Instance().Drawn()) {
    if (placed.ignoresInput) continue;
    if (placed.node->blocksInput || HasRunningHandler(*placed.node)) {
      spots.push_back(SpotOf(placed));
    }
  }
  drawn_.push_back({now, std::move(spots)});
}

void Input::GuardBelow(Sorting sorting, double until) {
  guardedBelow_ = sorting;
  guardedUntil_ = until;
}

std::optional<Sorting> Input::GuardedBelow() const {
  return Time::RealNow() < guardedUntil_ ? std::optional(guardedBelow_) : std::nullopt;
}

void Input::Click(Node& control) {
  Instance().clicked_ = control.Serial();
  Instance().clickedAt_ = Time::RealNow();
  Instance().clickedFace_ = control.Face();
  Tell(control, &PointerHandler::OnClick);
}

void Input::Dispatch() {
  wasPressed_ = wasReleased_ = wasBackReleased_ = false;
  Remember();
  PressWithheld();
  // One tap or key a frame, so that the game has acted on each before it sees the next.
  while (!queue_.empty() && !wasReleased_ && !wasBackReleased_) {
    const Event event = queue_.front();
    queue_.pop_front();
    if (event.kind != Kind::Back) pointer_.position = event.position;
    switch (event.kind) {
      case Kind::Press: OnPress(); break;
      case Kind::Move: OnMove(); break;
      case Kind::Release: OnRelease(); break;
      case Kind::Wheel: OnWheel(event.notches); break;
      case Kind::Back: OnBack(); break;
    }
  }
}

void Input::OnPress() {
  if (held_) return;
  held_ = true;
  pointer_.pressPosition = pointer_.position;
  const PlacedNode* hit = Hit(pointer_.position);
  grabbed_ = hit ? hit->node : nullptr;
  withheld_ = hit && Guards(*hit, pointer_.position);
  pressed_ = selected_ = nullptr;
  if (!withheld_) PressGrabbed();
}

void Input::PressGrabbed() {
  wasPressed_ = true;
  pressed_ = grabbed_;
  selected_ = pressed_ && IsTappable(*pressed_) ? pressed_ : nullptr;
  Tell(pressed_, &PointerHandler::OnPointerDown, pointer_);
}

// A press held past the guard acts from then on, on what is under it then, as a press that began then; a drag
// has taken it for good.
void Input::PressWithheld() {
  if (!held_ || !withheld_ || dragged_) return;
  const PlacedNode* hit = Hit(pointer_.position);
  if (!hit) return;
  // `Guards` places the scene anew, which `hit` points into.
  Node* const reached = hit->node;
  if (Guards(*hit, pointer_.position)) return;
  withheld_ = false;
  grabbed_ = reached;
  PressGrabbed();
}

void Input::OnMove() {
  const Vec2 way = pointer_.position - pointer_.pressPosition;
  if (!dragged_ && grabbed_ && way.Length() >= kDragThreshold) {
    dragged_ = Bubble(grabbed_.Get(), [way](PointerHandler* handler) { return handler->TakesDrag(way); });
    if (dragged_ && dragged_ != pressed_) CancelPress();
    Tell(dragged_, &PointerHandler::OnDragBegin, pointer_);
  }
  Tell(dragged_, &PointerHandler::OnDrag, pointer_);
}

void Input::OnRelease() {
  if (!std::exchange(held_, false)) return;
  wasReleased_ = true;
  Tell(std::exchange(dragged_, nullptr), &PointerHandler::OnDragEnd, pointer_);
  grabbed_ = nullptr;
  withheld_ = false;

  const Ref<Node> pressed = std::exchange(pressed_, nullptr);
  if (!pressed) return;
  // A squashed control has shrunk from under a press near its edge.
  pressed->squash = 1;
  const bool stillOnIt = HitTest(pointer_.position) == pressed;
  Tell(pressed, &PointerHandler::OnPointerUp, pointer_);
  if (stillOnIt) Click(*pressed);
}

void Input::OnWheel(float notches) const {
  Bubble(HitTest(pointer_.position).Get(),
         [notches](PointerHandler* handler) { return handler->OnWheel(notches); });
}

void Input::CaptureBack(Owner owner, Action action) {
  backOwner_ = std::move(owner);
  backAction_ = std::move(action);
}

void Input::OnBack() {
  if (backOwner_.Alive()) {
    Attempt([this] { Run(backAction_); });
  } else {
    wasBackReleased_ = true;
  }
}

void Input::CancelPress() {
  Tell(std::exchange(pressed_, nullptr), &PointerHandler::OnPointerCancel);
}

}  // namespace cellworks
