/*
 * Runs one step as a coroutine: StartEntity shows its nodes and starts PlayToEnd, which awaits
 * Play and then calls Done, whether Play finished or threw MissingObject.
 */
#include "guidance/tutorial/TutorialEntity.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/templates/Fields.h"

namespace cellworks {

void TutorialEntity::Bind(Fields& fields) {
  CELLWORKS_BIND_OPTIONAL(fields, activeList);
}

void TutorialEntity::StartEntity() {
  // Lets Tapped ignore a release in this same frame, such as the tap that ended the step before.
  startFrame_ = Time::Frame();
  for (const Ref<Node>& node : activeList) node->SetActive(true);
  StartTask(playing_, PlayToEnd());
}

Task TutorialEntity::PlayToEnd() {
  try {
    co_await Play();
  } catch (const MissingObject& missing) {
    log::Warn("Skipped the tutorial step {}: {}", GetNode().Path(), missing.what());
    Missed = true;
  }
  Done();
}

// TutorialMap::Close also calls this on steps that never started, so an OnDone must not assume
// that Play ran.
void TutorialEntity::Done() {
  if (Complete) return;
  playing_.Clear();
  OnDone();
  for (const Ref<Node>& node : activeList) node->SetActive(false);
  Complete = true;
}

Task TutorialEntity::Expect(std::function<bool()> condition, const char* what, float realSeconds) {
  const double deadline = Time::RealNow() + realSeconds;
  while (!condition()) {
    if (Time::RealNow() > deadline) throw MissingObject(std::string("gave up on ") + what);
    co_await NextFrame();
  }
}

bool TutorialEntity::Tapped() const {
  return Input::WasReleased() && Time::Frame() != startFrame_;
}

}  // namespace cellworks
