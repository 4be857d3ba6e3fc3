/*
 * Works out what the time away has earned and hands it over. Set settles any debt left over, then
 * takes one of two paths: OfferMoney records the plain amount in owed_ and waits for a button,
 * while PayRouletteCoins credits the coins at once and leaves only the claim button. The money
 * buttons meet in Receive, where claiming owed_ decides whether anything is paid. Hiding settles
 * what is still owed, so Receive has to claim before it calls Hide.
 */
#include "shop/bonuses/PopupOfflineReward.h"

#include "app/GameRoot.h"
#include "app/ModeCurrency.h"
#include "app/Utility.h"
#include "app/UtilityVellory.h"
#include "app/rewards/RewardIcons.h"
#include "app/ui/UISystem.h"
#include "data/StageUpgradeAlreadyData.h"
#include "data/Tables.h"
#include "engine/core/Text.h"
#include "engine/templates/Fields.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/Particles.h"
#include "events/EventRules.h"
#include "state/RoomLevels.h"
#include "state/TimeSystem.h"
#include "state/UserDataSystem.h"
#include "world/BuffManager.h"

namespace cellworks {
namespace {

constexpr int kOfflineValueAbility = 201;

// buffValue counts in percent, and the product is formed before the division: 50 at 150 gives 7500
// / 100 = 75, whereas dividing first would round 50 / 100 down to 0.
BigInt MoneyOf(int diffTime) {
  return GameRoot::Instance().UserData.GetOfflineValue(diffTime) *
         BuffManager::GetAbilityBuffValue(kOfflineValueAbility).buffValue / 100;
}

// Whole cycles only: 100 s at a speed of 30 is 3 cycles, which at a value of 5 pay 15 coins; the
// last 10 s pay nothing.
BigInt RouletteCoinsOf(int diffTime) {
  const Quv::RouletteUpgradeData& level = event::RouletteLevel();
  // The cycles are counted at the plain speed; only their value is buffed.
  return BigInt(diffTime) / level.speed *
         BuffedRouletteLevel(event::Entered().roulette_idx, level.level).ObjectValue;
}

}  // namespace

CELLWORKS_COMPONENT(PopupOfflineReward);

void PopupOfflineReward::Bind(Fields& fields) {
  BonusPopup::Bind(fields);
  CELLWORKS_BIND(fields, calculateTime, moneyText, cashText, NormalBtn, ADBtn, CashBtn, VipBtn, VipBannerBtn,
                 ClaimBtn, VipBannerRoot, MoneyIcon, MoneyParticle, normalMoneyMat, eventMoneyMat);
}

void PopupOfflineReward::OnCreate() {
  BonusPopup::OnCreate();
  UseVipControls({ADBtn, VipBtn, VipBannerRoot, VipBannerBtn}, "offline");
  NormalBtn->Clicked.Connect(this, [this] { Receive(1); });
  VipBtn->Clicked.Connect(this, [this] { Receive(2); });
  ADBtn->Clicked.Connect(this, [this] { bonus::WatchAd(Showing(), "offline_2x", [this] { Receive(2); }); });
  CashBtn->Clicked.Connect(this, [this] {
    // Checked before the gems are charged, since Receive would pay nothing for them once the debt
    // is gone.
    if (owed_.Pending()) bonus::PayGems(calculateCash, "offline_3x", [this] { Receive(3); });
  });
  ClaimBtn->Clicked.Connect(this, [this] { Hide(); });
}

// OfferMoney records a debt for the same absence, which is why this one has to be claimed before
// Set: both would stand otherwise.
OwedGrant PopupOfflineReward::Owe(int diffTime, bool isRoulette) {
  const OwedGoods goods =
      isRoulette ? OwedGoods{Config::Currency, Config::EVENT_ROULETTE_COIN_IDX, RouletteCoinsOf(diffTime)}
                 : OwedGoods{Config::Currency, CurMoneyIdx(), MoneyOf(diffTime)};
  // Until the popup stamps the time of leaving, a kill leaves the absence to be offered again.
  return GameRoot::Instance().UserData.Owe({goods}, true, false);
}

void PopupOfflineReward::Set(int diffTime, bool isRoulette) {
  owed_.Settle();
  calculateTime->SetText(Quv::Utility::GetTimeStringFormattingLong(diffTime));
  ClaimBtn->SetActive(isRoulette);
  NormalBtn->SetActive(!isRoulette);
  CashBtn->SetActive(!isRoulette);
  MoneyParticle->SetActive(!isRoulette);
  if (isRoulette) {
    PayRouletteCoins(diffTime);
  } else {
    OfferMoney(diffTime);
  }
}

void PopupOfflineReward::OfferMoney(int diffTime) {
  UserDataSystem& user = GameRoot::Instance().UserData;
  calculateMoney = MoneyOf(diffTime);
  calculateCash = bonus::GemPriceOfIdleTime(diffTime);
  // Stamped first: a kill in between may lose the money, but never offers it twice.
  user.SetUserLastLoginTime(TimeSystem::GetCurTime());
  owed_ = user.OweReward(Config::Currency, CurMoneyIdx(), calculateMoney);

  const bool inEvent = GameRoot::isEventMode;
  MoneyParticle->SetSprite(inEvent ? eventMoneyMat : normalMoneyMat);
  ShowAmount(
      Config::GetDynamicIcon(inEvent ? "Dynamic_Icon_Event_Offline_Money" : "Dynamic_Icon_Offline_Money"),
      calculateMoney);
  cashText->SetText(std::to_string(calculateCash));
  ShowVipLayout();
}

// Nothing is put into owed_ here, so hiding the popup has no further payment to make.
void PopupOfflineReward::PayRouletteCoins(int diffTime) {
  ADBtn->SetActive(false);
  VipBtn->SetActive(false);
  VipBannerRoot->SetActive(false);

  const BigInt coins = RouletteCoinsOf(diffTime);
  GameRoot::Instance().UserData.EarnRouletteCoin(coins);
  ShowAmount(RouletteCoinIcon(), coins);
}

void PopupOfflineReward::ShowAmount(const Sprite* icon, const BigInt& amount) const {
  MoneyIcon->sprite = icon;
  MoneyIcon->SetNativeSize();
  moneyText->SetText(Quv::Utility::CalculateMoneyToString(amount));
}

void PopupOfflineReward::Receive(int factor) {
  // The debt covers the plain amount only. Claiming it lets the effect carry the multiple instead,
  // 3000 for 1000 at factor 3; a second call finds nothing to claim.
  GameRoot::Instance().UserData.SaveTogether([&] {
    if (owed_.Claim()) {
      UtilityVellory::PlayGoodsEffect(moneyText->GetNode().WorldPosition(), Config::Currency, CurMoneyIdx(),
                                      calculateMoney * factor);
    }
  });
  Hide();
}

void PopupOfflineReward::OnHideBefore() {
  BonusPopup::OnHideBefore();
  // The game itself has closed it, since the player can only claim.
  owed_.Settle();
  // Paired with the release in OnHideAfter, so the lock spans the whole hiding.
  Screens().LockScreen(true, false);
}

void PopupOfflineReward::OnHideAfter() {
  BonusPopup::OnHideAfter();
  Screens().LockScreen(false, false);
}

}  // namespace cellworks
