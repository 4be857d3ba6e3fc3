#pragma once

#include <vector>

#include "engine/core/Task.h"
#include "engine/scene/Node.h"

namespace cellworks {

// Gives `object`, or skips the running step for want of `what`.
template <class T>
Ref<T> Need(Ref<T> object, const char* what) {
  if (!object) throw MissingObject(std::string("missing ") + what);
  return object;
}

// One step of a scenario. A kind of step is written as the sequence `Play`, and is complete when that ends.
// A step that misses something it needs is skipped with a warning, and its scenario with it: nothing may
// leave the player stuck.
class TutorialEntity : public Component {
 public:
  bool Complete = false;
  // It was skipped for want of its target.
  bool Missed = false;

  void StartEntity();
  void Done();

  void Bind(Fields& fields) override;
  // It starts another scenario, which is started even when this one is cut short.
  virtual bool Chains() const { return false; }

 protected:
  // Throwing `MissingObject`, as an empty `Ref` does, skips the step.
  virtual Task Play() = 0;
  // Runs however the step ends.
  virtual void OnDone() {}
  // True in the frame in which the pointer is released, unless the step only began in it.
  bool Tapped() const;

  // Waits for something that the game brings about by itself, and skips the step if it fails to. The
  // condition must not throw.
  static Task Expect(std::function<bool()> condition, const char* what, float realSeconds = 30);

 private:
  Task PlayToEnd();

  // Shown while the step runs.
  std::vector<Ref<Node>> activeList;
  int64_t startFrame_ = 0;
  Subscriptions playing_;
};

}  // namespace cellworks
