#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <vector>

#include "engine/input/PointerHandler.h"
#include "engine/scene/Graphic.h"
#include "engine/scene/Node.h"

namespace cellworks {

// The one pointer and the back key. Events are queued by the platform and handed to the controls at the start
// of the next frame, before its updates.
class Input : public Service<Input> {
 public:
  // In world space.
  static Vec2 Position() { return Instance().pointer_.position; }
  // These three hold for one frame. A press that a guard holds back is pressed once it reaches what is under
  // it.
  static bool WasPressed() { return Instance().wasPressed_; }
  static bool WasReleased() { return Instance().wasReleased_; }
  static bool WasBackReleased() { return Instance().wasBackReleased_; }
  // The control under the last press; none when that hit no control, or only a scroll view.
  static Ref<Node> Selected() { return Instance().selected_; }

  // The topmost node at `point` that is a control or blocks input.
  static Ref<Node> HitTest(Vec2 point);
  // Whether a press at `point` now falls under the rule of `GuardBelow` or of `GuardShown`.
  static bool IsGuarded(Vec2 point);
  // Clicks a control as a tap would, wherever it is.
  static void Click(Node& control);

  void Press(Vec2 position) { queue_.push_back({Kind::Press, position}); }
  void Move(Vec2 position) { queue_.push_back({Kind::Move, position}); }
  void Release(Vec2 position) { queue_.push_back({Kind::Release, position}); }
  void Wheel(Vec2 position, float notches) { queue_.push_back({Kind::Wheel, position, notches}); }
  void Back() { queue_.push_back({Kind::Back}); }

  // For as long as `owner` lives, the back key runs `action` and the rest of the game does not see it.
  void CaptureBack(Owner owner, Action action);
  // Until real time `until`, a press on what is drawn below `sorting` selects nothing and reaches no control,
  // though a drag from there still scrolls. Each call replaces the rule. A press that is still held, and has
  // not dragged, once no guard holds where it is, reaches what is there then.
  void GuardBelow(Sorting sorting, double until);
  // The rule in force, if any.
  std::optional<Sorting> GuardedBelow() const;
  // For `seconds` of real time after a node becomes active or takes other content, a press on it or on
  // anything it holds is guarded as below `GuardBelow`; so is a press at a point where, within the last
  // `seconds`, another control that takes taps was drawn, as when a list moves or re-sorts under the finger,
  // or something that does not hold the control there now covered it, as a page or a list that goes, or
  // none was while that control was not drawn around the point, or the control there did not take taps or
  // showed another face (`Node::Face`) than it does now, but for what its own tap within the span made
  // it show or for the face that it showed at that tap come back. Off until it is set.
  void GuardShown(double seconds) { guardShown_ = seconds; }

  void Dispatch();

 private:
  enum class Kind { Press, Move, Release, Wheel, Back };
  struct Event {
    Kind kind;
    Vec2 position;
    float notches = 0;
  };

  // What could take a press, as one frame drew it.
  struct Spot {
    // The node's serial.
    uint64_t node;
    // Unsquashed.
    Affine toWorld;
    Rect rect;
    Rect clip;
    bool tappable;
    uint64_t face;
  };
  struct Frame {
    double at = 0;
    std::vector<Spot> spots;
  };

  static const PlacedNode* Hit(Vec2 point);
  // Places the scene anew, so that `hit` is not to be read after.
  bool Guards(const PlacedNode& hit, Vec2 point) const;
  bool ChangedAt(Vec2 point) const;
  static Spot SpotOf(const PlacedNode& placed);
  void Remember();
  void OnPress();
  void PressGrabbed();
  void PressWithheld();
  void OnMove();
  void OnRelease();
  void OnWheel(float notches) const;
  void OnBack();
  void CancelPress();

  std::deque<Event> queue_;
  PointerEvent pointer_;
  // Where the press landed, and the control that it reached: none when it was guarded.
  Ref<Node> grabbed_;
  Ref<Node> pressed_;
  // The press landed where a guard held, and has reached nothing yet.
  bool withheld_ = false;
  Ref<Node> selected_;
  Ref<Node> dragged_;
  // The serial of the control that the last click reached, when, and the face that it showed then.
  uint64_t clicked_ = 0;
  double clickedAt_ = 0;
  uint64_t clickedFace_ = 0;
  Owner backOwner_;
  Action backAction_;
  Sorting guardedBelow_;
  double guardedUntil_ = 0;
  double guardShown_ = 0;
  // The frames drawn within the last `guardShown_`, oldest first.
  std::deque<Frame> drawn_;
  int64_t idleFrames_ = 0;
  bool held_ = false;
  bool wasPressed_ = false;
  bool wasReleased_ = false;
  bool wasBackReleased_ = false;
};

}  // namespace cellworks
