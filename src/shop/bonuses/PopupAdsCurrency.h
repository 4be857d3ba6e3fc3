#pragma once

#include "engine/core/BigInt.h"
#include "shop/bonuses/BonusPopup.h"

namespace cellworks {

class Animator;
class FlyAds;
class Image;
class Label;

// The flyer's offer: its reward for an ad, or twice that for gems. The flyer waits while it is open.
class PopupAdsCurrency : public BonusPopup {
 public:
  static constexpr Quv::UIPathAttribute kPath{"UI/Popup/PopupAdsCurrency"};

  void Set(FlyAds& flyobj);

  void Bind(Fields& fields) override;

 protected:
  void OnCreate() override;
  void OnHideAfter() override;

 private:
  void Receive(const BigInt& amount, const Button& from);
  std::string RewardKind() const;

  Ref<Button> AdsBtn;
  Ref<Button> CashBtn;
  Ref<Button> VipBtn;
  Ref<Button> VipBannerBtn;
  Ref<Node> VipBannerRoot;
  Ref<Label> RewardText;
  Ref<Animator> figure_;
  Ref<Label> CashText;
  Ref<Image> RewardIcon;

  int rewardType = 0;
  int rewardIdx = 0;
  BigInt rewardCnt;
  int consumeCash = 0;
  Ref<FlyAds> flyObj;
  bool receiveReward = false;
};

}  // namespace cellworks
