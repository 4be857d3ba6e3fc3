/*
 * Shows what a finished event brought and turns its leftover hotdogs into normal ones on the way
 * out. The figures are drawn when the popup opens, but the payment is worked out afresh on
 * closing. One condition guards both the showing and the payment, so a repeated call after the
 * data is cleared does nothing.
 */
#include "events/ladder/PopupEventEnd.h"

#include <array>

#include "app/GameRoot.h"
#include "data/DefineExtension.h"
#include "data/LocalizeExtension.h"
#include "engine/core/Task.h"
#include "engine/templates/Fields.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Label.h"
#include "events/EventRules.h"
#include "events/widgets/GoodsList.h"
#include "shop/rewards/ItemGoodsReward.h"
#include "shop/rewards/RewardFan.h"
#include "state/UserDataSystem.h"

namespace cellworks {
namespace {

// The player's data must belong to an event whose end has passed and which the manager no longer
// holds open, and the player must be back in the normal game.
bool HasFinishedEvent() {
  return event::EnteredHasEnded() && !event::EnteredIsOpen() && !GameRoot::isEventMode;
}

int HotdogsDue() {
  // 250 event hotdogs at a rate of 10 percent become 25.
  return event::ConvertedHotdogs(GameRoot::Instance().UserData.GetEventHotdogCnt(),
                                 DefineValue("event_hotdog_exchange_rate"));
}

}  // namespace

CELLWORKS_COMPONENT(PopupEventEnd);

void PopupEventEnd::Bind(Fields& fields) {
  UIBase::Bind(fields);
  CELLWORKS_BIND(fields, rewardScroll, btnGet, beforeHotdog, afterHotdog, titleText, noRewards_);
}

void PopupEventEnd::OnCreate() {
  UIBase::OnCreate();
  btnGet->Clicked.Connect(this, [this] { Hide(); });
}

void PopupEventEnd::OnShowBefore() {
  UIBase::OnShowBefore();
  // It was queued twice, and the first showing has done the work.
  if (!HasFinishedEvent()) After(Showing(), 0, [this] { Close(); });

  const UserDataSystem& user = GameRoot::Instance().UserData;
  titleText->SetText(Localized("str_popup_title_event_end", Localized(event::Entered().name)));
  beforeHotdog->Set(Config::Currency, Config::EVENT_HOTDOG_ITEM_IDX, user.GetEventHotdogCnt(), true);
  afterHotdog->Set(Config::Currency, Config::HOTDOG_ITEM_IDX, HotdogsDue(), true);

  std::vector<Config::RewardItem> reached;
  for (const Quv::EventQuestData* step : event::LadderOf(event::Entered())) {
    // These steps are listed as already received; nothing here grants them.
    if (step->order <= user.EventMainQuestLv.Get()) reached.push_back(event::FreeReward(*step));
  }
  rewardScroll->Set(reached, {.particle = true, .checked = true});
  noRewards_->SetActive(reached.empty());
}

void PopupEventEnd::Hide() {
  // Pays before the base class closes the popup. OnHideBefore makes the same call, and whichever
  // comes second finds no finished event.
  if (IsShown()) OnChangeHotdog();
  UIBase::Hide();
}

void PopupEventEnd::OnChangeHotdog() const {
  if (!HasFinishedEvent()) return;
  UserDataSystem& user = GameRoot::Instance().UserData;
  // Read before the clearing, since it is computed from the event hotdogs, and kept for the flight
  // afterwards.
  const int amount = HotdogsDue();
  // Paying and clearing belong in one save: hotdogs saved beside uncleared event data would be
  // converted a second time.
  user.SaveTogether([&] {
    if (amount > 0) user.EarnHotDog(amount);
    user.ClearEventData();
  });
  const std::array converted{Config::RewardItem{Config::Currency, Config::HOTDOG_ITEM_IDX, amount}};
  // With nothing to convert, the data is still cleared but nothing flies.
  if (amount > 0) FlyRewards(converted, GetNode().WorldPosition());
}

}  // namespace cellworks
