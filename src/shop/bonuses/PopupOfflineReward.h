#pragma once

#include "engine/core/BigInt.h"
#include "shop/bonuses/BonusPopup.h"
#include "state/OwedGrant.h"

namespace cellworks {

class Image;
class Label;
class Particles;
class Sprite;

// Pays the idle income of the time away: once for nothing, twice for an ad, three times for gems. The plain
// amount is owed from the moment it is shown. Its roulette variant pays the event's roulette coins at once.
class PopupOfflineReward : public BonusPopup {
 public:
  static constexpr Quv::UIPathAttribute kPath{"UI/Popup/OfflineReward"};

  // `diffTime` is the payable time away, in seconds.
  void Set(int diffTime, bool isRoulette);
  // Records the plain amount as a debt while the popup waits its turn. Claim it before `Set`.
  static OwedGrant Owe(int diffTime, bool isRoulette);

  void Bind(Fields& fields) override;

 protected:
  void OnCreate() override;
  void OnHideBefore() override;
  void OnHideAfter() override;

 private:
  void OfferMoney(int diffTime);
  void PayRouletteCoins(int diffTime);
  void ShowAmount(const Sprite* icon, const BigInt& amount) const;
  void Receive(int factor);

  Ref<Label> calculateTime;
  Ref<Label> moneyText;
  Ref<Label> cashText;
  Ref<Button> NormalBtn;
  Ref<Button> ADBtn;
  Ref<Button> CashBtn;
  Ref<Button> VipBtn;
  Ref<Button> VipBannerBtn;
  Ref<Button> ClaimBtn;
  Ref<Node> VipBannerRoot;
  Ref<Image> MoneyIcon;
  Ref<Particles> MoneyParticle;
  const Sprite* normalMoneyMat = nullptr;
  const Sprite* eventMoneyMat = nullptr;

  BigInt calculateMoney;
  int calculateCash = 0;
  OwedGrant owed_;
};

}  // namespace cellworks
