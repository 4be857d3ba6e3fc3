/*
 * Queues scenarios and runs the one at the front. StartTutorial records the key, instantiates the
 * template and starts it if nothing else is queued. When its steps are over, the map calls
 * EndTuto, which starts the next one or, with none left, brings back the tutorial UI and runs the
 * callback.
 */
#include "guidance/tutorial/TutorialSystem.h"

#include "app/GameRoot.h"
#include "app/ui/UISystem.h"
#include "engine/core/Log.h"
#include "engine/templates/TemplateLibrary.h"
#include "guidance/tutorial/TutorialMap.h"
#include "guidance/tutorial/TutorialRegister.h"
#include "state/UserDataSystem.h"
#include "world/InGameBase.h"

namespace cellworks {
namespace {

// For these keys StartTutorial leaves the open popups as they are.
bool StartsInsidePopup(std::string_view key) {
  return key == "Seven" || key == "Eleven";
}

}  // namespace

void TutorialSystem::StartTutorial(const std::string& key) {
  UserDataSystem& user = GameRoot::Instance().UserData;
  if (user.Tutorial.Contains(key)) return Run(OnActiveTutoEnd);
  user.Tutorial.Add(key);
  user.Save(SaveDataType::UserData);

  const std::string address = "Tutorial/Tutorial" + key;
  if (!TemplateExists(address)) {
    log::Warn("The tutorial {} has no scenario", key);
    // With a scenario still queued, the callback is left to the EndTuto that empties the queue.
    if (!IsActive()) Finish();
    return;
  }
  // One that waits for the message of a failed read leaves it open.
  if (!StartsInsidePopup(key) && !user.IsTellingOfUnreadSave()) Screens().ClosePopupAll();

  // Not loaded by request: callers ask `IsActive` in this very frame.
  const Template scenario = TemplateLibrary::Instance().Get(address);
  Active_ScenarioMap.emplace_back(
      scenario.Instantiate<TutorialMap>(Screens().UIRootT(), Template::Start::Inactive));
  // A step that chains calls this while its own scenario is still at the front: the size is then
  // 2, and the new one waits for EndTuto.
  if (Active_ScenarioMap.size() == 1) Active_ScenarioMap.front()->StartMap();
}

bool TutorialSystem::IsPlaying(const std::string& key) const {
  return IsActive() && Active_ScenarioMap.front()->GetNode().name == "Tutorial" + key;
}

void TutorialSystem::EndTuto() {
  if (IsActive()) Active_ScenarioMap.pop_front();
  if (!IsActive()) return Finish();
  Active_ScenarioMap.front()->StartMap();
}

void TutorialSystem::CloseTuto() {
  if (!IsActive()) return;
  // The queue is emptied first, so IsActive is already false while the steps' OnDone runs.
  for (const Ref<TutorialMap>& scenario : std::exchange(Active_ScenarioMap, {})) scenario->Close();
  InGameBase::Instance().TutorialUIVisible(true);
}

void TutorialSystem::Finish() const {
  InGameBase::Instance().TutorialUIVisible(true);
  Run(OnActiveTutoEnd);
}

void TutorialSystem::AddRegister(TutorialIdent index, const Ref<TutorialRegister>& target) {
  if (target) registerDic[index] = target;
}

Ref<TutorialRegister> TutorialSystem::GetRegister(TutorialIdent index) const {
  const auto found = registerDic.find(index);
  return found == registerDic.end() ? nullptr : found->second;
}

}  // namespace cellworks
