/*
 * Builds the ladder of the open event and keeps it current while the popup stands. Each showing
 * matches the rows to the steps, scrolls to the player's place and then follows the event clock,
 * whose tick redraws the time through the derived class and the gauges of the rows. A pass taken
 * in the info popup comes back through its close action, which swaps the button for the badge and
 * animates the locks.
 */
#include "events/ladder/LadderPopup.h"

#include <algorithm>

#include "app/GameRoot.h"
#include "data/LocalizeExtension.h"
#include "engine/templates/Fields.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/ScrollView.h"
#include "events/EventManager.h"
#include "events/EventRules.h"
#include "events/ladder/ItemPassReward.h"
#include "events/ladder/PopupEventPremiumPassInfo.h"
#include "state/UserDataSystem.h"

namespace cellworks {
namespace {

// Up to this level the next step is in view without scrolling.
constexpr int kLevelsInView = 2;

}  // namespace

void LadderPopup::Bind(Fields& fields) {
  UIBase::Bind(fields);
  CELLWORKS_BIND(fields, EventTitle, PassBtn, PassObj, rewardScroll, rewardPref);
}

void LadderPopup::OnCreate() {
  UIBase::OnCreate();
  PassBtn->Clicked.Connect(
      this, [this] { PopupEventPremiumPassInfo::Open(Showing(), [this] { RefreshEventPass(true); }); });
}

void LadderPopup::OnShowBefore() {
  UIBase::OnShowBefore();
  // Scrolling stays off until OnShowAfter.
  rewardScroll->SetEnabled(false);
  EventTitle->SetText(Localized(event::Open().name));
  DrawEventReward();
  RefreshEventPass(false);
  // Subscribed after the rows are drawn, because the callback walks them.
  GameRoot::Instance().EventManager.EventTimeProperty.Subscribe(Showing(), [this](int remainTime) {
    DrawEventTime(remainTime);
    for (const Ref<ItemPassReward>& row : rewardObjList) row->SetProgressValue();
  });
}

void LadderPopup::OnShowAfter() {
  rewardScroll->SetEnabled(true);
}

void LadderPopup::DrawEventReward() {
  const auto steps = event::LadderOf(event::Open());
  // Rows survive from one showing to the next, so just the difference in length is removed or
  // added. Set then refills them all.
  for (; rewardObjList.size() > steps.size(); rewardObjList.pop_back()) {
    rewardObjList.back()->SetActive(false);
    rewardObjList.back()->GetNode().Destroy();
  }
  while (rewardObjList.size() < steps.size()) {
    rewardObjList.emplace_back(rewardPref.Instantiate<ItemPassReward>(rewardScroll->Content()));
  }
  // With no steps, the size minus 1 below would wrap around to a huge index.
  if (steps.empty()) return;
  for (size_t i = 0; i < steps.size(); ++i) rewardObjList[i]->Set(*steps[i], i + 1 == steps.size());

  const int level = event::EnteredIsOpen() ? GameRoot::Instance().UserData.EventMainQuestLv.Get() : 0;
  // Rows count from 0, so the level is the index of the next step. With 10 steps, level 2 stays at
  // the start, level 5 scrolls to the sixth step, and level 10 is held at index 9, the last.
  const size_t top = level > kLevelsInView ? std::min<size_t>(level, steps.size() - 1) : 0;
  rewardScroll->SetNormalizedPosition(top > 0 ? rewardScroll->PositionOf(rewardObjList[top]->GetNode()) : 1);
}

void LadderPopup::RefreshEventPass(bool unlockAni) const {
  PassBtn->SetActive(!event::HasPass());
  PassObj->SetActive(event::HasPass());
  // Without a pass the rows keep the locks that Set gave them.
  if (!event::HasPass()) return;
  for (const Ref<ItemPassReward>& row : rewardObjList) {
    // Refresh leaves a lock standing even though a pass is owned, which gives Unlock something to
    // animate.
    row->Refresh();
    if (unlockAni) row->Unlock();
  }
}

}  // namespace cellworks
