// The back key, going to the background, coming back, and quitting.

#include "app/GameRoot.h"
#include "app/services/PluginSystem.h"
#include "app/services/QuvNative.h"
#include "app/ui/PopupMessage.h"
#include "app/ui/UISystem.h"
#include "data/DefineExtension.h"
#include "data/LocalizeExtension.h"
#include "engine/input/Input.h"
#include "guidance/tutorial/TutorialSystem.h"
#include "state/TimeSystem.h"
#include "state/UserDataSystem.h"
#include "world/InGameBase.h"
#include "world/TimeAway.h"

namespace cellworks {

// A press that closes a popup only closes it: offering to quit takes a press with no popup open.
void GameRoot::OnBackKey() {
  if (UISystem.IsBackEarly()) return;
  if (UISystem.GetOpenPopupCount() > 0) return UISystem.ClosePopupBackBtn();
  // The box would ask about the mode that is being left.
  if (!InGameBase::Instance().IsSwitching()) OpenExitBox();
}

void GameRoot::OpenExitBox() {
  const auto quit = [this] {
    StampLeaving();
    UserData.Save(SaveDataType::All);
    UISystem.LockScreen(true, true);
    // The lock only stops taps.
    Input::Instance().CaptureBack(this, {});
    WaitSecondCallback(1, QuvNative::AndroidExit);
  };
  const auto leaveEvent = [this] {
    StampLeaving();
    InGameBase::Instance().ReturnToNormalGame();
  };
  UISystem.OpenUI<PopupMessage>(this, [=, this, inEvent = isEventMode](PopupMessage& box) {
    exitBox_ = box.Showing();
    if (inEvent) {
      box.Set(Localized("str_popup_title_exit_event"), Localized("str_popup_desc_exit_event"), leaveEvent);
    } else {
      box.Set(Localized("str_popup_title_exit"), Localized("str_popup_desc_exit"), quit);
    }
  });
}

void GameRoot::CloseExitBox() const {
  if (exitBox_.Alive()) UISystem.CloseUI<PopupMessage>();
}

// A mode switch stamps the mode that it leaves, and only at its end offers the absence from the other.
bool GameRoot::IsAbsenceSettled() const {
  return absenceOffered_ && !InGameBase::Instance().IsSwitching();
}

void GameRoot::StampLeaving() const {
  if (IsAbsenceSettled()) UserData.SetUserLastLoginTime(TimeSystem::GetCurTime());
}

void GameRoot::OnApplicationPause(bool pause) {
  if (!init || std::exchange(paused_, pause) == pause) return;
  PluginSystem.OnPause(pause);
  if (pause) return StampLeaving();
  if (IsAbsenceSettled() && !TutorialSystem.IsActive()) OfferTimeAway();
}

void GameRoot::OfferTimeAway() const {
  const TimeSpan away = TimeSystem::GetCurTime() - UserData.GetUserLastLoginTime();
  const int minRewardTime = DefineValue("offline_min_time");
  const int maxRewardTime = MaxPaidSecondsAway();
  if (away.TotalSeconds() <= minRewardTime) return;

  InGameBase& scene = InGameBase::Instance();
  const int payable = Saturate32(int64_t{away.WholeSeconds()} - minRewardTime);
  scene.QueueOfflineReward(std::min(payable, maxRewardTime), false);
  if (EarnsRouletteCoinsAway()) {
    scene.QueueOfflineReward(away.TotalSeconds() >= maxRewardTime ? maxRewardTime : payable, true);
  }
  scene.ResumeEventQueue();
}

void GameRoot::OnApplicationQuit() {
  if (!init) return;
  UserData.SettleOwed();
  // A game in the background was left when it went there.
  if (!paused_) StampLeaving();
  UserData.Save(SaveDataType::All);
  UserData.Save(SaveDataType::EventAll);
}

}  // namespace cellworks
