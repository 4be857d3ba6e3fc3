#include "guidance/tutorial/TutorialMap.h"

#include "app/GameRoot.h"
#include "engine/core/Log.h"
#include "guidance/tutorial/TutorialEntity.h"
#include "guidance/tutorial/TutorialSystem.h"
#include "state/UserDataSystem.h"
#include "world/InGameBase.h"

namespace cellworks {

CELLWORKS_COMPONENT(TutorialMap);

void TutorialMap::StartMap() {
  StartTask(running_, Run());
}

void TutorialMap::Close() {
  running_.Clear();
  for (const Ref<TutorialEntity>& step : GetNode().GetAllInChildren<TutorialEntity>()) step->Done();
  SetActive(false);
  GetNode().Destroy();
}

Task TutorialMap::Run() {
  // Shown only then: its blocker would keep the message from being closed.
  co_await Until([] { return !GameRoot::Instance().UserData.IsTellingOfUnreadSave(); });
  SetActive(true);
  const std::vector<Ref<TutorialEntity>> scenario = GetNode().GetAllInChildren<TutorialEntity>();
  bool missed = false;
  for (const Ref<TutorialEntity>& step : scenario) {
    // What follows a step that found nothing to point at leans on it, so only the scenarios that come next
    // are started. The key stays recorded: a lesson that cannot reach its target counts as played.
    if (missed && !step->Chains()) {
      step->GetNode().Destroy();
      continue;
    }
    // Before every step, since rooms load and open while a scenario runs.
    InGameBase::Instance().TutorialUIVisible(false);
    step->SetActive(true);
    step->StartEntity();
    co_await Until([&step] { return step->Complete; });
    if (step->Missed && !missed) {
      log::Info("The tutorial {} cannot reach its target, and ends here", GetNode().name);
      missed = true;
    }
    step->GetNode().Destroy();
  }
  SetActive(false);
  GetNode().Destroy();
  TutorialSystem::Instance().EndTuto();
}

}  // namespace cellworks
