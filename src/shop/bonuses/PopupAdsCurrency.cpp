/*
 * Offers the flyer's reward for an ad, for nothing to a VIP, or doubled for gems. Set pauses the
 * flyer and copies its reward, each button leads to Receive, and closing the popup either resumes
 * the flight or ends it. The popup thus holds the flyer from Set until OnHideAfter, which has to
 * run for the flight to go on.
 */
#include "shop/bonuses/PopupAdsCurrency.h"

#include "app/GameRoot.h"
#include "app/Utility.h"
#include "app/UtilityVellory.h"
#include "data/Config.h"
#include "engine/animation/Animator.h"
#include "engine/templates/Fields.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Label.h"
#include "shop/bonuses/FlyADSystem.h"
#include "shop/bonuses/FlyAds.h"

namespace cellworks {

CELLWORKS_COMPONENT(PopupAdsCurrency);

void PopupAdsCurrency::Bind(Fields& fields) {
  BonusPopup::Bind(fields);
  CELLWORKS_BIND(fields, AdsBtn, CashBtn, VipBtn, VipBannerBtn, VipBannerRoot, RewardText, figure_, CashText,
                 RewardIcon);
}

void PopupAdsCurrency::OnCreate() {
  BonusPopup::OnCreate();
  UseVipControls({AdsBtn, VipBtn, VipBannerRoot, VipBannerBtn}, "flyAds");
  AdsBtn->Clicked.Connect(
      this, [this] { bonus::WatchAd(Showing(), RewardKind(), [this] { Receive(rewardCnt, *AdsBtn); }); });
  VipBtn->Clicked.Connect(this, [this] { Receive(rewardCnt, *VipBtn); });
  CashBtn->Clicked.Connect(this, [this] {
    // Paying gems doubles the reward, and Receive runs inside the save that takes them.
    bonus::PayGems(consumeCash, RewardKind(), [this] { Receive(rewardCnt * 2, *CashBtn); });
  });
}

void PopupAdsCurrency::Set(FlyAds& flyobj) {
  flyObj = flyobj;
  flyobj.Pause();
  receiveReward = false;

  const FlyADSystem& system = GameRoot::Instance().FlyADSystem;
  // Copied, so that the amount shown is the amount given even if the system draws again meanwhile.
  rewardType = system.rewardType;
  rewardIdx = system.rewardIdx;
  rewardCnt = system.rewardCnt;
  const bool isMoney = rewardIdx == Config::MONEY_ITEM_IDX || rewardIdx == Config::EVENT_MONEY_ITEM_IDX;
  // Money is priced by the idle time it stands for, since its amount grows with the player's
  // income; hotdogs and keys have one fixed price.
  consumeCash = isMoney ? bonus::GemPriceOfIdleTime(system.fly_ads_money_time) : system.fly_ads_gem_price;

  RewardText->SetText(Quv::Utility::CalculateMoneyToString(rewardCnt));
  RewardIcon->sprite = Config::GetRewardIcon(rewardType, rewardIdx);
  CashText->SetText(std::to_string(consumeCash));
  figure_->Play(FlyAds::ClipName());
  ShowVipLayout();
}

void PopupAdsCurrency::Receive(const BigInt& amount, const Button& from) {
  // Tested first, so that a refused call neither gives the reward effect nor hides the popup.
  if (!ActOnce()) return;
  UtilityVellory::PlayGoodsEffect(from.GetNode().WorldPosition(), rewardType, rewardIdx, amount);
  receiveReward = true;
  Hide();
}

std::string PopupAdsCurrency::RewardKind() const {
  // The hotdogs of both modes share one name in the analytics, and the money of both modes falls
  // to the default.
  switch (rewardIdx) {
    case Config::HOTDOG_ITEM_IDX:
    case Config::EVENT_HOTDOG_ITEM_IDX: return "fly_hotdog";
    case Config::NORMAL_KEY_ITEM_IDX: return "fly_silver";
    case Config::GOLD_KEY_ITEM_IDX: return "fly_gold";
    default: return "fly_money";
  }
}

void PopupAdsCurrency::OnHideAfter() {
  BonusPopup::OnHideAfter();
  // A flyer hidden below never reaches the end of its flight, so the wait has to restart here.
  GameRoot::Instance().FlyADSystem.ResetCoolTime(false);
  if (!flyObj) return;
  flyObj->Resume();
  // After a reward the flyer disappears; otherwise it flies on from where it stopped and can be
  // tapped again.
  if (receiveReward) flyObj->SetActive(false);
}

}  // namespace cellworks
