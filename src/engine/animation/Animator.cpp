/*
 * Runs a state machine whose states hold tracks and timed events. Bind reads the states, and Play
 * and SetTrigger look one up for Enter, which leaves the old state, captures the nodes' values and
 * shows the first sample. OnUpdate then moves time_ on, samples the tracks, fires the events that
 * were passed and follows next at the end. Listeners may change the state while a signal is
 * emitted, so entries_ counts entries and exits to let a method notice that its state is gone.
 */
#include "engine/animation/Animator.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/animation/Track.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/templates/Fields.h"

namespace cellworks {

CELLWORKS_COMPONENT(Animator);

struct Animator::State {
  struct TimedEvent {
    float time = 0;
    std::string name;
  };

  std::string name;
  std::string trigger;
  std::string next;
  bool loop = false;
  float length = 0;
  // Each track remembers what it found on entry.
  mutable std::vector<Track> tracks;
  std::vector<TimedEvent> events;

  // The length ends up as the largest of the given length, the last key of each track and the time
  // of each event. With a length of 0.5, a track ending at 0.8 and an event at 1, it is 1.
  void Bind(Fields& fields) {
    CELLWORKS_BIND(fields, name, trigger, next, loop, length);
    fields.ForEach("Track",
                   [this](Fields& track) { length = std::max(length, tracks.emplace_back(track).Length()); });
    fields.ForEach("Event", [this](Fields& event) {
      TimedEvent& added = events.emplace_back();
      event.Read("time", added.time);
      event.Read("name", added.name);
      length = std::max(length, added.time);
    });
  }
};

Animator::Animator() = default;
Animator::~Animator() = default;

void Animator::Bind(Fields& fields) {
  CELLWORKS_BIND(fields, default_, realTime_, speed);
  fields.ForEach("State", [this](Fields& stateFields) {
    State state;
    state.Bind(stateFields);
    // A later state replaces one of the same name, so that a template can change what its style gives.
    std::erase_if(states_, [&state](const State& other) { return other.name == state.name; });
    states_.push_back(std::move(state));
  });
  // Names are checked only after all states are read, so a state's next may refer to one that
  // comes later.
  const auto require = [&](const std::string& name) {
    if (!name.empty() && !HasState(name)) fields.Fail("unknown state \"" + name + '"');
  };
  require(default_);
  for (const State& state : states_) require(state.next);
}

// The pointer leads into states_ and holds only until Bind next changes that vector.
const Animator::State* Animator::FindState(std::string_view name) const {
  const auto found = std::ranges::find(states_, name, &State::name);
  return found == states_.end() ? nullptr : &*found;
}

bool Animator::HasState(std::string_view state) const {
  return FindState(state) != nullptr;
}
std::string_view Animator::CurrentState() const {
  return current_ ? current_->name : std::string_view();
}

void Animator::Play(std::string_view state) {
  // An unknown state passes false here and is logged by the other overload.
  Play(state, HasState(state) && FindState(state)->loop);
}

void Animator::Play(std::string_view state, bool loop) {
  if (const State* found = FindState(state)) return Enter(*found, loop);
  log::Error("{} has no state \"{}\"", GetNode().Path(), state);
}

void Animator::SetTrigger(std::string_view trigger) {
  const auto answering = std::ranges::find(states_, trigger, &State::trigger);
  const State* state = answering == states_.end() ? FindState(trigger) : &*answering;
  // A finished state is still the current one, so its trigger does not restart it, while Play
  // does.
  if (state && state != current_) Enter(*state, state->loop);
}

void Animator::Enter(const State& state, bool loop) {
  if (const State* left = current_) {
    Leave();
    // Taken after Leave, which raises the counter itself. A listener that disables the animator
    // now finds no current state, so the counter stays the same and only IsRunning shows it.
    const unsigned entry = entries_;
    const bool wasRunning = IsRunning();
    Exited.Emit(left->name);
    if (entry != entries_ || (wasRunning && !IsRunning())) return;
  }
  ++entries_;
  current_ = &state;
  time_ = 0;
  looping_ = loop;
  finished_ = false;
  // All tracks capture before one samples. Otherwise a second track on the same property would
  // remember the first one's animated value and restore that.
  for (Track& track : state.tracks) track.Capture();
  for (const Track& track : state.tracks) track.Sample(0);
  Entered.Emit(state.name);
}

void Animator::Leave() {
  // Cleared before the tracks restore, so a nested Leave caused by a restored value returns at
  // once.
  const State* left = std::exchange(current_, nullptr);
  if (!left) return;
  ++entries_;
  for (const Track& track : left->tracks) track.Restore();
}

void Animator::OnEnable() {
  if (!current_ && !default_.empty()) Play(default_);
}

void Animator::OnDisable() {
  Leave();
}

// False when a listener has changed the state.
bool Animator::FireEvents(float from, float to) {
  const unsigned entry = entries_;
  for (const State::TimedEvent& event : current_->events) {
    // The range excludes its end, since the next frame starts there. An event exactly on a frame's
    // time thus fires once.
    if (event.time >= from && event.time < to) Event.Emit(event.name);
    if (entry != entries_) return false;
  }
  return true;
}

void Animator::OnUpdate() {
  if (!current_ || finished_) return;
  const State& state = *current_;
  const unsigned entry = entries_;
  const float before = time_;
  time_ += (realTime_ ? Time::RealDelta() : Time::Delta()) * speed;
  const bool atEnd = time_ >= state.length;
  const bool wraps = atEnd && looping_ && state.length > 0;
  if (wraps) time_ = std::fmod(time_, state.length);

  for (const Track& track : state.tracks) {
    track.Sample(time_);
    // The remaining tracks belong to a state already left, and sampling them would overwrite what
    // was restored.
    if (entry != entries_) return;
  }
  // The open upper limit includes events exactly at the end. With a length of 1, a step from 0.9
  // to 1.2 fires those from 0.9 on, then those before 0.2.
  if (!FireEvents(before, atEnd ? std::numeric_limits<float>::max() : time_)) return;
  if (wraps) FireEvents(0, time_);
  if (!atEnd || looping_) return;

  finished_ = true;
  Finished.Emit(state.name);
  if (entry == entries_ && !state.next.empty()) Play(state.next);
}

}  // namespace cellworks
