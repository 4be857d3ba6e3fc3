#pragma once

#include <vector>

#include "engine/scene/Component.h"

namespace cellworks {

class Button;
class Label;
class RewardSlot;

// One look of a package card.
class PackageFrame : public Component {
 public:
  static constexpr int kFallback = -1;

  // The look is for packages whose description key holds this number.
  int key_value = kFallback;
  Ref<Label> title, desc, endTime;
  Ref<Node> timeRoot;

  void Bind(Fields& fields) override;
};

// The card of one package: its contents, its count-down and the button that takes it.
class ShopComponentPackage : public Component {
 public:
  // Runs when the card hides itself, because its package has run out or is sold out.
  Action OnClose;

  // False for a package that is absent, daily, run out or sold out. The caller then hides the card.
  bool Set(int idx);

  void Bind(Fields& fields) override;

 protected:
  void OnCreate() override;

 private:
  void ChooseLook();
  void ChangeValue(int remainTime);
  void OnClickPurchase();
  void Grant();
  void Withdraw();

  std::vector<Ref<PackageFrame>> packageFrames;
  std::vector<Ref<RewardSlot>> Slots;
  Ref<Button> PurchaseBtn;
  Ref<Label> PurchasePrice;
  int packageIdx = 0;
  // What is shown, and so what is granted.
  int rewardGroup = 0;
  Ref<PackageFrame> package;
  Subscriptions disposables;
};

}  // namespace cellworks
