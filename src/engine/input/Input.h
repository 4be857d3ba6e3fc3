#pragma once

#include <deque>

#include "engine/input/PointerHandler.h"
#include "engine/scene/Node.h"

namespace cellworks {

// The one pointer and the back key. Events are queued by the platform and handed to the controls at the start
// of the next frame, before its updates.
class Input : public Service<Input> {
 public:
  // In world space.
  static Vec2 Position() { return Instance().pointer_.position; }
  // These three hold for one frame.
  static bool WasPressed() { return Instance().wasPressed_; }
  static bool WasReleased() { return Instance().wasReleased_; }
  static bool WasBackReleased() { return Instance().wasBackReleased_; }
  // The control under the last press; none when that hit no control, or only a scroll view.
  static Ref<Node> Selected() { return Instance().selected_; }

  // The topmost node at `point` that is a control or blocks input.
  static Ref<Node> HitTest(Vec2 point);
  // Clicks a control as a tap would, wherever it is.
  static void Click(Node& control);

  void Press(Vec2 position) { queue_.push_back({Kind::Press, position}); }
  void Move(Vec2 position) { queue_.push_back({Kind::Move, position}); }
  void Release(Vec2 position) { queue_.push_back({Kind::Release, position}); }
  void Wheel(Vec2 position, float notches) { queue_.push_back({Kind::Wheel, position, notches}); }
  void Back() { queue_.push_back({Kind::Back}); }

  // For as long as `owner` lives, the back key runs `action` and the rest of the game does not see it.
  void CaptureBack(Owner owner, Action action);

  void Dispatch();

 private:
  enum class Kind { Press, Move, Release, Wheel, Back };
  struct Event {
    Kind kind;
    Vec2 position;
    float notches = 0;
  };

  void OnPress();
  void OnMove();
  void OnRelease();
  void OnWheel(float notches) const;
  void OnBack();
  void CancelPress();

  std::deque<Event> queue_;
  PointerEvent pointer_;
  Ref<Node> pressed_;
  Ref<Node> selected_;
  Ref<Node> dragged_;
  Owner backOwner_;
  Action backAction_;
  bool held_ = false;
  bool wasPressed_ = false;
  bool wasReleased_ = false;
  bool wasBackReleased_ = false;
};

}  // namespace cellworks
