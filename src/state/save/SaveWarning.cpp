#include "state/save/SaveWarning.h"

#include "app/GameRoot.h"
#include "app/ui/LoadingPage.h"
#include "app/ui/PopupMessage.h"
#include "app/ui/UISystem.h"
#include "data/LocalizeExtension.h"
#include "guidance/tutorial/TutorialSystem.h"
#include "state/UserDataSystem.h"

namespace cellworks {
namespace {

// A scenario closes every popup as it starts, and the message box holds only one message at a time. After a
// failed read every scenario waits for the message before its first step.
bool ScreenIsClear() {
  const GameRoot& root = GameRoot::Instance();
  const auto loading = Screens().GetUI<LoadingPage>();
  const bool lessonWaits = !root.TutorialSystem.IsActive() || root.UserData.IsTellingOfUnreadSave();
  return root.IsInit() && !(loading && loading->IsActive()) && lessonWaits &&
         Screens().GetOpenPopupCount() == 0 && !Screens().IsLocked();
}

}  // namespace

Task WarnOfUnsavedProgress(Action told) {
  // The screen is also clear for a frame or two while the next popup loads.
  constexpr int kQuietFrames = 5;
  for (int quiet = 0; quiet < kQuietFrames; quiet = ScreenIsClear() ? quiet + 1 : 0) co_await NextFrame();
  Screens().OpenUI<PopupMessage>(
      Screens(),
      [](PopupMessage& box) {
        box.Set(Localized("str_popup_title_not_saving"), Localized("str_popup_desc_not_saving"), {});
      },
      std::move(told));
}

}  // namespace cellworks
