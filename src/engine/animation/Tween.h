#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/Ease.h"
#include "engine/core/Math.h"
#include "engine/core/Task.h"

namespace cellworks {

class Graphic;
class Node;
struct TweenState;

// A handle to a running change over time. The tween goes on without the handle and ends with its owner.
// Start values are read at the first step; the last step lands exactly on the target. A task can await it.
class Tween {
 public:
  enum class Loop { Restart, Yoyo };
  static constexpr int kForever = -1;

  Tween() = default;
  explicit Tween(std::shared_ptr<TweenState> state) : state_(std::move(state)) {}

  // `Ease::OutQuad` unless set.
  Tween SetEase(Ease ease) const;
  Tween SetDelay(float seconds) const;
  Tween SetLoops(int count, Loop loop = Loop::Restart) const;
  Tween SetId(std::string id) const;
  // Ignores the time scale.
  Tween SetRealTime() const;
  Tween OnStart(Action action) const;
  // Not run for a tween that was killed. The action is skipped when `owner` is gone.
  Tween OnComplete(Owner owner, Action action) const;

  bool IsActive() const;
  // Stops where it is.
  void Kill() const;
  // Jumps to the end and runs the completion.
  void Complete() const;

  Wait operator co_await() const;

 protected:
  friend class Sequence;
  std::shared_ptr<TweenState> state_;
};

// Tweens, waits and calls one after another. It starts by itself, like any tween. A part no longer
// answers to `Tweens::Kill` or `KillOwnedBy`, and one that would loop for ever plays once.
class Sequence : public Tween {
 public:
  explicit Sequence(Owner owner);

  Sequence& Append(const Tween& tween);
  // Starts together with what was appended last.
  Sequence& Join(const Tween& tween);
  Sequence& AppendInterval(float seconds);
  Sequence& AppendCallback(Action action);

 private:
  Sequence& Insert(float start, const Tween& tween);

  float lastStart_ = 0;
};

// Calls `apply` with the eased progress from 0 to 1.
Tween Animate(Owner owner, float seconds, std::function<void(float)> apply);

// These are owned by what they change.
Tween MoveWorld(const Ref<Node>& node, Vec2 to, float seconds);
Tween MoveLocal(const Ref<Node>& node, Vec2 to, float seconds);
Tween MoveAnchored(const Ref<Node>& node, Vec2 to, float seconds);
Tween ScaleTo(const Ref<Node>& node, Vec2 to, float seconds);
Tween RotateTo(const Ref<Node>& node, float degrees, float seconds);
Tween Fade(const Ref<Node>& group, float alpha, float seconds);
Tween Tint(const Ref<Graphic>& graphic, Color to, float seconds);

// Advances the running tweens, in starting order.
class Tweens : public Service<Tweens> {
 public:
  static void Kill(std::string_view id);
  static void KillOwnedBy(const Owner& owner);

  Tween Start(std::shared_ptr<TweenState> state);
  void Update();

 private:
  std::vector<std::shared_ptr<TweenState>> running_;
};

}  // namespace cellworks
