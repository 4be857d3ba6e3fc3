#include "guidance/tutorial/TutorialMap.h"

#include "app/GameRoot.h"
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
  for (const Ref<TutorialEntity>& step : scenario) {
    // Before every step, since rooms load and open while a scenario runs.
    InGameBase::Instance().TutorialUIVisible(false);
    step->SetActive(true);
    step->StartEntity();
    co_await Until([&step] { return step->Complete; });
    step->GetNode().Destroy();
  }
  SetActive(false);
  GetNode().Destroy();
  TutorialSystem::Instance().EndTuto();
}

}  // namespace cellworks
