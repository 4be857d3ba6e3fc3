#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Signal.h"
#include "engine/scene/Component.h"

namespace cellworks {

// Plays named, keyframed states on the nodes below it. Leaving a state puts back what that state had changed.
// When enabled without a state it plays its default one. A skeletal figure is a small hierarchy under one of
// these.
class Animator : public Component {
 public:
  Animator();
  ~Animator() override;

  // These carry the state's name. `Finished` comes at the end of a state that does not loop, before its
  // `next`. Being disabled drops the state without `Exited`.
  Signal<std::string> Entered;
  Signal<std::string> Exited;
  Signal<std::string> Finished;
  // Carries the event's name.
  Signal<std::string> Event;

  float speed = 1;

  // Enters the state at once, from its start. An unknown state is logged.
  void Play(std::string_view state);
  void Play(std::string_view state, bool loop);
  // Enters the state that answers to the trigger, or is named like it, unless that is playing or there is
  // none.
  void SetTrigger(std::string_view trigger);

  bool HasState(std::string_view state) const;
  // Empty without a state.
  std::string_view CurrentState() const;

  void Bind(Fields& fields) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  struct State;

  void OnUpdate() override;
  const State* FindState(std::string_view name) const;
  // The hooks may enter yet another state, which then wins.
  void Enter(const State& state, bool loop);
  void Leave();
  bool FireEvents(float from, float to);

  std::vector<State> states_;
  std::string default_;
  bool realTime_ = false;
  const State* current_ = nullptr;
  unsigned entries_ = 0;
  float time_ = 0;
  bool looping_ = false;
  bool finished_ = false;
};

}  // namespace cellworks
