#pragma once

#include <vector>

#include "engine/scene/Component.h"

namespace cellworks {

class Button;
class Label;
class PackageData;
class RewardSlot;

// One package of the daily list. Its record is the normal game's in both modes.
class ItemDailyPackage : public Component {
 public:
  // Runs after the player has taken this package by itself.
  Action OnTaken;

  // Shows a daily row, and makes its record if need be. False when there is no such row.
  bool Set(int _packageidx);
  // A free package is had for an ad; the others are products.
  bool IsFree() const;
  // Taken since the last daily reset.
  bool IsClaimed() const;
  // Stamps the package as taken; the rewards are the caller's to hand over.
  void Claim();
  int PackageIdx() const { return packageIdx; }

  void Bind(Fields& fields) override;

 protected:
  void OnCreate() override;
  void OnDisable() override { disposables.Clear(); }

 private:
  void UpdateBtns() const;
  void OnClickAds();
  void OnClickPurchase();
  void Take();

  std::vector<Ref<RewardSlot>> Slots;
  Ref<Button> PurchaseBtn, AdsBtn;
  Ref<Label> PurchasePrice, AdsTime, DescText;
  Ref<Node> AdsOnObj, FreeObj, SaleObj;
  std::vector<Ref<Node>> Cats;
  int packageIdx = 0;
  Ref<PackageData> record_;
  Subscriptions disposables;
};

}  // namespace cellworks
