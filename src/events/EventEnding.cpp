#include "events/EventEnding.h"

#include "app/GameRoot.h"
#include "app/ui/PopupMessage.h"
#include "app/ui/UISystem.h"
#include "data/LocalizeExtension.h"
#include "events/EventRules.h"
#include "events/entry/PopupEventEnter.h"
#include "events/ladder/PopupEventEnd.h"
#include "events/ladder/PopupEventPremiumPassInfo.h"
#include "events/ladder/PopupEventReward.h"
#include "guidance/tutorial/TutorialSystem.h"
#include "state/UserDataSystem.h"
#include "world/InGameBase.h"

namespace cellworks {
namespace {

// A popup that has been asked for is on screen within this many frames.
constexpr int kLoadFrames = 3;

// Closing one popup may open the next, so this goes on until none has come for a while. What they still owe
// is granted here, while the event's wallet is in play.
Task CloseEveryPopup() {
  for (int quiet = 0; quiet < kLoadFrames; ++quiet) {
    while (const auto popup = Screens().GetOpenPopupLastUI()) {
      popup->Hide();
      popup->Close();
      quiet = 0;
    }
    GameRoot::Instance().UserData.SettleOwed();
    co_await NextFrame();
  }
}

Task LeaveEventMode() {
  GameRoot& root = GameRoot::Instance();
  InGameBase::Instance().ClearEventQueue();
  root.TutorialSystem.CloseTuto();
  // A presentation on the map holds the lock, and finishes by itself.
  co_await Until([] { return !Screens().IsLocked(); });

  Screens().LockScreen(true);
  co_await CloseEveryPopup();
  root.TutorialSystem.CloseTuto();
  Screens().LockScreen(false);
  if (!GameRoot::isEventMode || InGameBase::Instance().IsSwitching()) co_return;

  const auto fill = [](PopupMessage& box) {
    const std::string name = Localized(event::Entered().name);
    box.Set(Localized("str_popup_title_event_end", name), Localized("str_popup_desc_event_end", name), {});
  };
  Screens().OpenUI<PopupMessage>(root, fill, [] { InGameBase::Instance().ReturnToNormalGame(); });
}

Task SettleInNormalGame() {
  GameRoot& root = GameRoot::Instance();
  InGameBase& stage = InGameBase::Instance();
  const bool introduction = root.TutorialSystem.IsPlaying("Nine");
  if (introduction) {
    root.TutorialSystem.CloseTuto();
    // The next event is introduced instead.
    root.UserData.Tutorial.Remove("Nine");
    root.UserData.Save(SaveDataType::UserData);
  }
  Screens().CloseUI<PopupEventPremiumPassInfo>();
  Screens().CloseUI<PopupEventEnter>();

  if (event::EnteredHasEnded()) {
    co_await Until([&root] { return !root.TutorialSystem.IsActive() && !Screens().IsLocked(); });
    if (root.UserData.HasBankedEventRewards()) stage.AddUISequence<PopupEventReward>();
    stage.AddUISequence<PopupEventEnd>();
  } else if (!introduction) {
    co_return;
  }
  stage.ResumeEventQueue();
}

}  // namespace

Task WindEventUp() {
  return GameRoot::isEventMode ? LeaveEventMode() : SettleInNormalGame();
}

}  // namespace cellworks
