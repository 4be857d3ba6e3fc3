/*
 * Changes values over time through shared TweenState objects. Animate and the functions built on
 * it create a state and hand it to Tweens, whose Update adds up each state's time and calls Seek;
 * Seek turns time into a cycle and a progress, and Show applies them. A Tween is only a handle, so
 * its setters change the running state. A Sequence is itself such a state, and its Show seeks the
 * parts instead of leaving them to Tweens.
 */
#include "engine/animation/Tween.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "engine/core/Time.h"
#include "engine/scene/Graphic.h"
#include "engine/scene/Node.h"

namespace cellworks {

struct TweenState {
  struct Part {
    float start;
    std::shared_ptr<TweenState> tween;
  };

  Owner owner;
  float duration = 0;
  std::function<void(float)> apply;
  std::vector<Part> parts;

  Ease ease = Ease::OutQuad;
  float delay = 0;
  int loops = 1;
  Tween::Loop loop = Tween::Loop::Restart;
  bool realTime = false;
  std::string id;
  Action onStart;
  Action onComplete;

  double elapsed = 0;
  int cycle = 0;
  int64_t createdInFrame = Time::Frame();
  bool started = false;
  bool finished = false;
  bool killed = false;
  bool inSequence = false;

  bool Active() const { return !finished && !killed && owner.Alive(); }
  // The delay counts once, not per loop: a delay of 0.5 with 3 loops of 1 second gives 3.5. An
  // endless tween counts as one loop.
  float Length() const { return delay + duration * static_cast<float>(std::max(loops, 1)); }

  void Seek(double time) {
    // A sum of float frame times may fall just short of the end that was meant.
    time += 1e-5 - delay;
    if (time < 0 || !Active()) return;
    // Marked before the call, so an onStart that completes this tween does not run a second time.
    if (!std::exchange(started, true)) Run(onStart);

    const bool atEnd = duration <= 0 || (loops != Tween::kForever && time >= Length() - delay);
    // The end belongs to the last cycle. Two loops of 1 second end in cycle 1 with progress 1, not
    // at the start of a cycle 2. It also keeps the huge time passed by Complete out of the cast to
    // int.
    const int newCycle = atEnd ? std::max(loops, 1) - 1 : static_cast<int>(time / duration);
    // Parts may not have reached their end when the cycle turns. They are first run to it, with
    // their callbacks, and then reset for the next cycle.
    if (std::exchange(cycle, newCycle) != newCycle && !parts.empty()) {
      Show(1);
      Rewind();
    }
    const float progress = atEnd ? 1 : static_cast<float>(time / duration - cycle);
    // Odd cycles of a Yoyo run backward: progress 0.25 shows 0.75. An even number of loops
    // therefore ends at the start value.
    Show(loop == Tween::Loop::Yoyo && cycle % 2 == 1 ? 1 - progress : progress);

    // A callback may have killed or completed the tween meanwhile. Setting finished before
    // onComplete runs keeps a nested Complete from running it again.
    if (!atEnd || !Active()) return;
    finished = true;
    Run(onComplete);
  }

  void Show(float progress) {
    if (apply && Active()) apply(Eased(ease, progress));
    // Parts follow the plain progress; the sequence's own ease does not reach them. At progress 1
    // they get the largest time, so that rounding cannot leave one short of its end.
    const double time = progress < 1 ? progress * duration : std::numeric_limits<double>::max();
    for (size_t i = 0; i < parts.size() && Active(); ++i) parts[i].tween->Seek(time - parts[i].start);
  }

  // Goes down into nested sequences. It leaves killed as it is, so a killed part stays out of
  // later cycles.
  void Rewind() {
    for (const Part& part : parts) {
      part.tween->started = part.tween->finished = false;
      part.tween->cycle = 0;
      part.tween->Rewind();
    }
  }
};

namespace {

// Does not register the state with Tweens, which is what intervals and callbacks in a sequence
// rely on. A negative duration becomes 0 and ends at the first step after its delay.
std::shared_ptr<TweenState> NewState(Owner owner, float seconds) {
  return std::make_shared<TweenState>(
      TweenState{.owner = std::move(owner), .duration = std::max(seconds, 0.0f)});
}

// `get` and `set` are only called while the target lives, since it owns the tween.
template <class Target, class Value, class Get, class Set>
Tween Change(const Ref<Target>& target, Value to, float seconds, Get get, Set set) {
  return Animate(target, seconds, [=, object = &*target, from = std::optional<Value>()](float t) mutable {
    // Read at the first step, so a delayed or appended tween starts from the value its target has
    // by then. It is kept afterwards, so each loop starts from the same value.
    if (!from) from = std::invoke(get, object);
    std::invoke(set, object, Lerp(*from, to, t));
  });
}

template <class Target, class Value>
Tween Change(const Ref<Target>& target, Value to, float seconds, Value Target::*member) {
  return Change(target, to, seconds, member,
                [member](Target* object, Value value) { object->*member = value; });
}

}  // namespace

Tween Tween::SetEase(Ease ease) const {
  if (state_) state_->ease = ease;
  return *this;
}

Tween Tween::SetDelay(float seconds) const {
  if (state_) state_->delay = seconds;
  return *this;
}

Tween Tween::SetLoops(int count, Loop loop) const {
  if (state_) std::tie(state_->loops, state_->loop) = std::pair(count, loop);
  return *this;
}

Tween Tween::SetId(std::string id) const {
  if (state_) state_->id = std::move(id);
  return *this;
}

Tween Tween::SetRealTime() const {
  if (state_) state_->realTime = true;
  return *this;
}

Tween Tween::OnStart(Action action) const {
  if (state_) state_->onStart = std::move(action);
  return *this;
}

Tween Tween::OnComplete(Owner owner, Action action) const {
  // An empty action leaves an earlier one in place; another replaces it.
  if (state_ && action) state_->onComplete = Guard(std::move(owner), std::move(action));
  return *this;
}

bool Tween::IsActive() const {
  return state_ && state_->Active();
}

void Tween::Kill() const {
  // Only sets the flag. Tweens drops the state at the end of an update, and a killed sequence
  // stops seeking its parts.
  if (state_) state_->killed = true;
}

void Tween::Complete() const {
  // The completion may overwrite this very handle.
  const auto state = state_;
  if (!state) return;
  // An endless tween has no end that Seek could reach, so it is cut to one loop first.
  state->loops = std::max(state->loops, 1);
  state->Seek(std::numeric_limits<double>::max());
}

Wait Tween::operator co_await() const {
  // Also ends the wait when the tween is killed or its owner is gone, not just on completion.
  return Until([state = state_] { return !state || !state->Active(); });
}

// Registered at once with a duration of 0. Update passes over it during the frame that created it,
// which leaves the rest of that frame for adding parts.
Sequence::Sequence(Owner owner) : Tween(Tweens::Instance().Start(NewState(std::move(owner), 0))) {}

Sequence& Sequence::Insert(float start, const Tween& tween) {
  if (!tween.state_) return *this;
  tween.state_->inSequence = true;
  tween.state_->loops = std::max(tween.state_->loops, 1);
  state_->parts.push_back({start, tween.state_});
  // The part's length is read now, so its delay and loops have to be set before it is added.
  // Appending 1 second, joining 2 and appending 0.5 puts the last part at 2 and gives a duration
  // of 2.5.
  state_->duration = std::max(state_->duration, start + tween.state_->Length());
  lastStart_ = start;
  return *this;
}

Sequence& Sequence::Append(const Tween& tween) {
  return Insert(state_->duration, tween);
}
Sequence& Sequence::Join(const Tween& tween) {
  return Insert(lastStart_, tween);
}
Sequence& Sequence::AppendInterval(float seconds) {
  // The interval has nothing to apply and only takes up time. It counts as the last part, so a
  // Join after it starts together with the interval.
  return Append(Tween(NewState(state_->owner, seconds)));
}

Sequence& Sequence::AppendCallback(Action action) {
  // A part of no length completes as soon as the sequence reaches its start, and that runs the
  // action.
  return Append(Tween(NewState(state_->owner, 0)).OnComplete(state_->owner, std::move(action)));
}

Tween Animate(Owner owner, float seconds, std::function<void(float)> apply) {
  auto state = NewState(std::move(owner), seconds);
  state->apply = std::move(apply);
  return Tweens::Instance().Start(std::move(state));
}

Tween MoveWorld(const Ref<Node>& node, Vec2 to, float seconds) {
  return Change(node, to, seconds, &Node::WorldPosition, &Node::SetWorldPosition);
}

Tween MoveLocal(const Ref<Node>& node, Vec2 to, float seconds) {
  return Change(node, to, seconds, &Node::LocalPosition, &Node::SetLocalPosition);
}

Tween MoveAnchored(const Ref<Node>& node, Vec2 to, float seconds) {
  return Change(node, to, seconds, &Node::anchoredPosition);
}

Tween ScaleTo(const Ref<Node>& node, Vec2 to, float seconds) {
  return Change(node, to, seconds, &Node::scale);
}

Tween RotateTo(const Ref<Node>& node, float degrees, float seconds) {
  return Change(node, degrees, seconds, &Node::rotation);
}

Tween Fade(const Ref<Node>& group, float alpha, float seconds) {
  return Change(group, alpha, seconds, &Node::alpha);
}

Tween Tint(const Ref<Graphic>& graphic, Color to, float seconds) {
  return Change(graphic, to, seconds, &Graphic::color);
}

void Tweens::Kill(std::string_view id) {
  for (const auto& tween : Instance().running_) tween->killed |= tween->id == id;
}

void Tweens::KillOwnedBy(const Owner& owner) {
  for (const auto& tween : Instance().running_) tween->killed |= tween->owner.SameAs(owner);
}

Tween Tweens::Start(std::shared_ptr<TweenState> state) {
  return Tween(running_.emplace_back(std::move(state)));
}

void Tweens::Update() {
  // By index: a callback may start others.
  for (size_t i = 0; i < running_.size(); ++i) {
    // Refers to the state itself and not to its slot in the vector, so it stays valid when a
    // callback starts a tween and the vector grows.
    TweenState& tween = *running_[i];
    // The time of the frame that started it had passed before it began.
    if (tween.inSequence || tween.createdInFrame == Time::Frame()) continue;
    tween.elapsed += tween.realTime ? Time::RealDelta() : Time::Delta();
    try {
      tween.Seek(tween.elapsed);
    } catch (const std::logic_error& error) {
      // Only the tween that threw is stopped; the ones after it still get their step.
      LogSkippedStep(error);
      tween.killed = true;
    }
  }
  // Removal waits until the loop is over, so that indices do not shift. Parts leave the list here
  // too and live on in their sequence.
  std::erase_if(running_, [](const auto& tween) { return tween->inSequence || !tween->Active(); });
}

}  // namespace cellworks
