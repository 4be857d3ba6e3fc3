/*
 * Lengthens the boost's end time by a fixed step per ad or VIP tap and shows how much is left.
 * AddTime moves the end time in the user data, then FollowCountDown subscribes to the remaining
 * seconds, and DrawTime and Draw derive the slider, texts and buttons from that one number. Draw
 * also sets remain_cnt, which the click handlers read as their guard. The subscription is held in
 * disposables, not in Showing(), so it outlasts the popup's hiding and can still move the badge.
 */
#include "shop/bonuses/PopupAdsTime.h"

#include "app/GameRoot.h"
#include "app/Utility.h"
#include "app/ui/UISystem.h"
#include "data/DefineExtension.h"
#include "engine/core/Text.h"
#include "engine/templates/Fields.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/Slider.h"
#include "guidance/badges/GameNotificationSystem.h"
#include "progress/hud/HUDBottom.h"
#include "shop/ShopSystem.h"
#include "state/TimeSystem.h"
#include "state/UserDataSystem.h"
#include "world/BuffManager.h"
#include "world/InGameBase.h"
#include "world/rooms/PrisonRoom.h"

namespace cellworks {
namespace {

constexpr int kSecondsPerHour = 3600;

// Doubled in 64 bits, so the product cannot overflow int before Saturate32 narrows it.
int WithPremiumPass(int seconds) {
  const bool doubled = GameRoot::isEventMode && GameRoot::Instance().ShopSystem.EventPassPremium;
  return Saturate32(int64_t{seconds} * (doubled ? 2 : 1));
}

void SetBadge(bool raised) {
  GameRoot::Instance().NotificationSystem.SetOnceNotification(NotificationCategory::BoostCnt, raised);
}

}  // namespace

CELLWORKS_COMPONENT(PopupAdsTime);

int PopupAdsTime::MaxTime() {
  return WithPremiumPass(DefineValue("2x_boost_time_max"));
}

int PopupAdsTime::TimePerAd() {
  return WithPremiumPass(DefineValue("2x_boost_time_per_ads"));
}

// Rounds down, so a step that would overshoot the maximum does not count: with a maximum of 28800
// s and steps of 7200 s, 10800 s left gives 18000 / 7200 = 2.
int PopupAdsTime::AdditionsLeft(int remainTime) {
  return Saturate32((BigInt(MaxTime()) - remainTime) / TimePerAd());
}

void PopupAdsTime::Bind(Fields& fields) {
  BonusPopup::Bind(fields);
  CELLWORKS_BIND(fields, timeSlider, maxTimeText, remainTimeText, remainCntText, remainVipCntText, adsButton,
                 vipButton, vipMoveButton, vipBannerRoot, ADBtnText, vipBtnText_);
}

void PopupAdsTime::OnCreate() {
  BonusPopup::OnCreate();
  UseVipControls({adsButton, vipButton, vipBannerRoot, vipMoveButton}, "boost");
  // The step is fixed at the click, so a change of mode or pass during the ad does not alter what
  // it adds.
  adsButton->Clicked.Connect(this, [this] {
    if (remain_cnt > 0) {
      bonus::WatchAd(Showing(), "boost", [this, seconds = TimePerAd()] { AddTime(seconds); });
    }
  });
  vipButton->Clicked.Connect(this, [this] {
    if (remain_cnt > 0) AddTime(TimePerAd());
  });
}

void PopupAdsTime::OnShowBefore() {
  BonusPopup::OnShowBefore();
  maxTimeText->SetText(FormatText("{0}h", MaxTime() / kSecondsPerHour));
  ADBtnText->SetText(FormatText("+{0}h", TimePerAd() / kSecondsPerHour));
  vipBtnText_->SetText(ADBtnText->Text());
  ShowVipLayout();
  if (GameRoot::Instance().UserData.isInBoost()) {
    FollowCountDown();
  } else {
    disposables.Clear();
    Draw(0);
  }
}

void PopupAdsTime::FollowCountDown() {
  disposables.Clear();
  // A stale count-down would allow more additions than fit.
  BuffManager::RefreshBoostRemainTime();
  GameRoot::Instance().UserData.RemainBoostTimeProperty.Subscribe(disposables,
                                                                  [this](int left) { DrawTime(left); });
}

// At zero it drops its own subscription; the next AddTime, or a showing with a boost running,
// starts a new one.
void PopupAdsTime::DrawTime(int remainTime) {
  if (remainTime <= 0) {
    disposables.Clear();
    Draw(0);
    SetBadge(false);
    return;
  }
  const int countBefore = remain_cnt;
  Draw(remainTime);
  // The badge moves only when the count does, so ticks within one step leave it alone.
  if (remain_cnt != countBefore) SetBadge(remain_cnt > 0);
}

void PopupAdsTime::Draw(int remainTime) {
  remainTimeText->SetActive(remainTime > 0);
  remainTimeText->SetText(Quv::Utility::GetTimeStringFormattingLong(remainTime));
  timeSlider->SetValue(Fraction(remainTime, MaxTime()));

  remain_cnt = AdditionsLeft(remainTime);
  for (const auto& button : {adsButton, vipButton}) button->SetInteractable(remain_cnt > 0);
  for (const auto& text : {remainCntText, remainVipCntText}) {
    text->SetText(std::to_string(remain_cnt));
    text->GetNode().Parent()->SetActive(remain_cnt > 0);
  }
}

void PopupAdsTime::AddTime(int seconds) {
  GameRoot& game = GameRoot::Instance();
  // Read before the end time changes. A running boost grows from its end, so 1 h left plus 2 h
  // makes 3 h; otherwise the time counts from now.
  const bool starts = !game.UserData.isInBoost();
  const DateTime from = starts ? TimeSystem::GetCurTime() : game.UserData.GetBoostEndTime();
  game.UserData.SetBoostEndTime(from.AddSeconds(seconds));
  FollowCountDown();
  game.BuffManager.UpdateImmediately();
  if (!starts) return;

  if (const auto bar = Screens().GetUI<HUDBottom>()) bar->StartBoostTimer();
  for (const Ref<PrisonRoom>& room : InGameBase::Instance().roomList) {
    if (room) room->RefreshRoomLevel();
  }
}

}  // namespace cellworks
