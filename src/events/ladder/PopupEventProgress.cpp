/*
 * Shows the ladder with its count-down and the hotdog exchange rate, and can replay the opening of
 * the locks. For the replay, showLockOpen must be called between OnShowBefore, which resets the
 * request, and OnShowAfter, which plays it.
 */
#include "events/ladder/PopupEventProgress.h"

#include "data/DefineExtension.h"
#include "data/LocalizeExtension.h"
#include "engine/templates/Fields.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Label.h"
#include "events/EventRules.h"
#include "events/ladder/ItemPassReward.h"
#include "events/widgets/ThemedPiece.h"

namespace cellworks {

CELLWORKS_COMPONENT(PopupEventProgress);

void PopupEventProgress::Bind(Fields& fields) {
  LadderPopup::Bind(fields);
  CELLWORKS_BIND(fields, EventTime, DescText, OkBtn, backTrans);
}

void PopupEventProgress::OnCreate() {
  LadderPopup::OnCreate();
  OkBtn->Clicked.Connect(this, [this] { Hide(); });
}

void PopupEventProgress::OnShowBefore() {
  LadderPopup::OnShowBefore();
  showOpenLock = false;
  // The background follows the event that the player has entered, while the base class draws title
  // and ladder from the open one.
  backTrans->Load(event::Entered().theme);
  DescText->SetText(Localized("str_popup_event_hotdog_desc", DefineValue("event_hotdog_exchange_rate")));
}

void PopupEventProgress::OnShowAfter() {
  LadderPopup::OnShowAfter();
  // Waits for the end of the opening, so the player sees the locks come off. Without a pass they
  // stay on.
  if (showOpenLock) RefreshEventPass(true);
}

void PopupEventProgress::showLockOpen() {
  showOpenLock = true;
  // Puts the locks back even if a pass is owned, as Unlock skips a row without a visible lock.
  for (const Ref<ItemPassReward>& row : rewardObjList) row->SetLock();
}

void PopupEventProgress::DrawEventTime(int remainTime) {
  EventTime->SetText(event::CountDownText(remainTime));
}

}  // namespace cellworks
