/*
 * Runs the bottom bar: its buttons open popups or switch between the normal game and the event,
 * and its labels count down boost, event and daily reset. `OnCreate` wires what lasts for the
 * bar's whole life, while `SetButtons` redraws what depends on stage, mode and open event and runs
 * on each show. The boost and event timers have subscription sets of their own, so one can be
 * restarted without the other. The event's boost button is loaded from a template per event, and
 * the boost timer is started again when it arrives.
 */
#include "progress/hud/HUDBottom.h"

#include "app/GameRoot.h"
#include "app/ModeCurrency.h"
#include "app/Utility.h"
#include "app/ui/UISystem.h"
#include "cards/PopupCardInventory.h"
#include "data/DefineExtension.h"
#include "data/LocalizeExtension.h"
#include "engine/animation/Animator.h"
#include "engine/templates/Fields.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/Particles.h"
#include "engine/widgets/Toggle.h"
#include "events/EventManager.h"
#include "events/entry/PopupEventEnter.h"
#include "progress/abilities/PopupAbility.h"
#include "progress/stages/EventGate.h"
#include "shop/bonuses/PopupAdsTime.h"
#include "shop/packages/PopupDailyPackage.h"
#include "shop/window/PopupShop.h"
#include "state/UserDataSystem.h"
#include "world/InGameBase.h"

namespace cellworks {
namespace {

// A value above zero means that an event is open; the rest of the file tests for just that.
int OpenEventIdx() {
  return GameRoot::Instance().EventManager.current_opend_event_idx;
}

}  // namespace

CELLWORKS_COMPONENT(HUDBottom);

void HUDBottom::Bind(Fields& fields) {
  UIBase::Bind(fields);
  CELLWORKS_BIND(fields, maxUpgradeToggle, maxUpgradeBg_, InvenBtn, ShopBtn, BoostBtn, SharedBtn, EventBtn,
                 HomeBtn, DailyPackageBtn, shopOpenLook_, shopLockedLook_, eventOpenLook_);
  CELLWORKS_BIND(fields, EventBoostObj, EventNotiObj, BoostOnObj, earnMoneyEffect, EventLockTxt, ShopLockTxt,
                 EventText, EventTimerText, BoostRemainTimeText, DailyTimeRemainTime, eventStageCaption_);
}

void HUDBottom::OnCreate() {
  UIBase::OnCreate();
  const UserDataSystem& player = GameRoot::Instance().UserData;
  // The switch and the stored flag are tied both ways: the flag sets the toggle here, and the
  // toggle writes the flag through `setMaxUpgrade`. The silent setter is used so that a change
  // coming from the flag is not sent back as if the player had made it.
  player.isMaxUpgrade.Subscribe(this, [this](bool isOn) { maxUpgradeToggle->SetOnSilently(isOn); });
  maxUpgradeToggle->Changed.Connect(this, setMaxUpgrade);
  player.DailyResetRemainTimeProperty.Subscribe(this,
                                                [this](int remainTime) { UpdateDailyTimer(remainTime); });

  InvenBtn->Clicked.Connect(this, OpenCardInventory);
  ShopBtn->Clicked.Connect(this, OpenShop);
  BoostBtn->Clicked.Connect(this, OpenBoost);
  SharedBtn->Clicked.Connect(this, OpenAbility);
  DailyPackageBtn->Clicked.Connect(this, OpenDailyShop);
  // This button and `HomeBtn` share one handler, which picks the direction from the mode.
  // `ShowModeLook` shows just one of the two at a time.
  EventBtn->Clicked.Connect(this, OpenEvent);
  HomeBtn->Clicked.Connect(this, OpenEvent);
}

void HUDBottom::OnShowBefore() {
  // The coin effect stays off until `PlayEarnMoneyEffect` switches it on, so showing the bar does
  // not show it.
  earnMoneyEffect->SetActive(false);
  SetButtons();
}

void HUDBottom::SetButtons() {
  // The event's button is rebuilt only when the open event differs from the one it was made for.
  // `boostEventIdx_` starts at -1, which matches neither an open event nor index 0.
  if (boostEventIdx_ != OpenEventIdx()) LoadEventBoostButton();
  ShowModeLook();
  // In an event `EventBtn` is hidden, so its lock state need not be worked out.
  if (!GameRoot::isEventMode) ShowEventButton();

  const bool shopOpen = GameRoot::CurStageIdx() >= OpenStage("shop");
  shopOpenLook_->SetActive(shopOpen);
  shopLockedLook_->SetActive(!shopOpen);
  ShopLockTxt->SetText(FormatText("Lv.{0}", OpenStage("shop")));

  // Cleared in both branches' favour: when the event has closed, the old countdown must not write
  // over the plain caption that `DrawEventTime(-1)` brings back.
  eventDisposables.Clear();
  if (OpenEventIdx() > 0) {
    GameRoot::Instance().EventManager.EventTimeProperty.Subscribe(
        eventDisposables, [this](int remain) { DrawEventTime(remain); });
  } else {
    DrawEventTime(-1);
  }
  StartBoostTimer();
}

void HUDBottom::ShowModeLook() const {
  const bool inEvent = GameRoot::isEventMode;
  const int theme = GameRoot::OpenEventTheme();
  HomeBtn->SetActive(inEvent);
  EventBoostObj->SetActive(inEvent);
  EventBtn->SetActive(!inEvent);
  BoostBtn->SetActive(!inEvent);
  maxUpgradeBg_->color =
      Config::GetColor(inEvent ? FormatText("Event_Color_{0:D2}", theme) : "Default_White");
  EventTimerText->color = Config::GetColor(FormatText("Event_TextColort_Title_{0:D2}", theme));

  // The coin sprites follow the currency of the mode, so they have to be set again after each
  // switch.
  for (const Ref<Particles>& coins : earnMoneyEffect->GetAllInChildren<Particles>()) {
    coins->SetSprite(Config::GetRewardIcon(Config::Currency, CurMoneyIdx()));
  }
}

void HUDBottom::ShowEventButton() const {
  const int openStage = OpenStage("event_open");
  // Entry needs both an open event and a player who has got far enough. The caption below looks at
  // the stage alone: if events open at stage 4, a player on stage 3 reads "Lv.4", while one on
  // stage 4 reads "EVENT" even when no event is open.
  const bool canEnter = OpenEventIdx() > 0 && HasReachedEvents();
  EventBtn->SetInteractable(canEnter);
  eventOpenLook_->SetActive(canEnter);
  EventNotiObj->SetActive(canEnter);
  const bool tooEarly = GameRoot::CurStageIdx() < openStage;
  eventStageCaption_->SetActive(tooEarly);
  EventLockTxt->SetText(tooEarly ? FormatText("Lv.{0}", openStage) : "EVENT");
}

void HUDBottom::LoadEventBoostButton() {
  // Dropping the pending load comes first, so that a template requested for the previous event
  // cannot add its button after the children are destroyed. Both references are then emptied,
  // because `DrawBoostTime` tests them before use.
  boostLoad_.Clear();
  EventBoostObj->DestroyChildren();
  EventBoostBtn = nullptr;
  EventBoostRemainTimeText = nullptr;
  // Recorded before the template is looked up. An event without a boost template is therefore
  // tried once and not again on each `SetButtons`.
  boostEventIdx_ = OpenEventIdx();
  const std::string address = FormatText("Event/Event_Booster_{0:D2}", GameRoot::OpenEventTheme());
  if (!TemplateExists(address)) return;

  LoadTemplate(boostLoad_, address, [this](Template loaded) {
    EventBoostBtn = loaded.Instantiate<Button>(*EventBoostObj);
    EventBoostBtn->GetNode().name = FormatText("{0:D2}", boostEventIdx_);
    EventBoostBtn->Clicked.Connect(this, OpenBoost);
    EventBoostRemainTimeText = EventBoostBtn->GetNode().GetInChildren<Label>();
    // The timer may have been drawn before this button existed. Subscribing afresh lets the new
    // label and animator take part.
    StartBoostTimer();
  });
}

void HUDBottom::StartBoostTimer() {
  // `SetButtons` and the load callback both end up here, so the earlier subscription is replaced
  // rather than doubled.
  disposables.Clear();
  GameRoot::Instance().UserData.RemainBoostTimeProperty.Subscribe(
      disposables, [this](int remain) { DrawBoostTime(remain); });
}

void HUDBottom::DrawBoostTime(int remainTime) const {
  const bool running = remainTime > 0;
  // At zero or below the boost is over and the caption returns to the localized title.
  const std::string caption =
      running ? Quv::Utility::GetTimeStringFormattingLong(remainTime) : Localized("str_icon_title_2xboost");
  BoostRemainTimeText->SetText(caption);
  if (EventBoostRemainTimeText) EventBoostRemainTimeText->SetText(caption);
  BoostOnObj->SetActive(running);
  // Only the button of the current mode gets the trigger. In an event that button is null until
  // its template has loaded, or for good if there is none, and the animation is then skipped.
  if (const Ref<Button> button = GameRoot::isEventMode ? EventBoostBtn : BoostBtn) {
    button->GetNode().Get<Animator>()->SetTrigger(running ? "Boosting" : "IsNormal");
  }
}

// Timer and caption share the place and exactly one is active: 1 shows the time, while 0 and the
// -1 from `SetButtons` show `EventText`.
void HUDBottom::DrawEventTime(int remainTime) const {
  EventTimerText->SetActive(remainTime > 0);
  EventText->SetActive(remainTime <= 0);
  if (remainTime > 0) EventTimerText->SetText(Quv::Utility::GetTimeStringFormattingShort(remainTime));
}

void HUDBottom::UpdateDailyTimer(int remainTime) const {
  DailyTimeRemainTime->SetText(Quv::Utility::GetTimeStringFormattingShort(remainTime));
}

void HUDBottom::setMaxUpgrade(bool isOn) {
  GameRoot::Instance().UserData.isMaxUpgrade.Set(isOn);
}

void HUDBottom::OpenCardInventory() {
  Screens().OpenUI<PopupCardInventory>();
}

void HUDBottom::OpenShop() {
  Screens().OpenUI<PopupShop>();
}

void HUDBottom::OpenBoost() {
  Screens().OpenUI<PopupAdsTime>();
}

void HUDBottom::OpenAbility() {
  Screens().OpenUI<PopupAbility>();
}

void HUDBottom::OpenDailyShop() {
  Screens().OpenUI<PopupDailyPackage>();
}

void HUDBottom::OpenEvent() {
  // Leaving the event needs no open event, so the way home still works after the event's time has
  // run out. Entering does need one.
  if (GameRoot::isEventMode) {
    InGameBase::Instance().ReturnToNormalGame();
  } else if (OpenEventIdx() > 0) {
    Screens().OpenUI<PopupEventEnter>();
  }
}

void HUDBottom::PlayEarnMoneyEffect() const {
  // The node is switched on before its particles are started, since `OnShowBefore` leaves it
  // inactive.
  earnMoneyEffect->SetActive(true);
  Particles::PlayAll(*earnMoneyEffect);
}

Vec2 HUDBottom::GetUIWorldPos(int rewardType) const {
  if (rewardType == Config::Item) return ShopBtn->GetNode().WorldPosition();
  if (rewardType == Config::Card) return InvenBtn->GetNode().WorldPosition();
  return {};
}

Vec2 HUDBottom::GetHomeBtnPos() const {
  // Follows the same mode test as `ShowModeLook`, so the position is that of the button on view.
  return (GameRoot::isEventMode ? HomeBtn : EventBtn)->GetNode().WorldPosition();
}

}  // namespace cellworks
