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
  startFrame_ = Time::Frame();
  for (const Ref<Node>& node : activeList) node->SetActive(true);
  StartTask(playing_, PlayToEnd());
}

Task TutorialEntity::PlayToEnd() {
  try {
    co_await Play();
  } catch (const MissingObject& missing) {
    log::Warn("Skipped the tutorial step {}: {}", GetNode().Path(), missing.what());
  }
  Done();
}

void TutorialEntity::Done() {
  playing_.Clear();
  for (const Ref<Node>& node : activeList) node->SetActive(false);
  Complete = true;
}

bool TutorialEntity::Tapped() const {
  return Input::WasReleased() && Time::Frame() != startFrame_;
}

}  // namespace cellworks
