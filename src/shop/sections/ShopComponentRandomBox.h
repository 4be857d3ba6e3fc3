#pragma once

#include <array>

#include "engine/scene/Component.h"

namespace cellworks {

class Button;
class Image;
class Label;

// The place of one chest. Only the free chest's has the ad button and what is on it.
class RandomBox : public Component {
 public:
  // The row of ShopChest.
  int TableIdx = 0;
  Ref<Button> ADBtn;
  Ref<Node> ADIcon;
  Ref<Label> TimeText;

  // A chest shows its price in keys from the first key on, and in gems before.
  void Set(int chestIdx);

  void Bind(Fields& fields) override;

 protected:
  void OnCreate() override;

 private:
  void OnClickBox();

  Ref<Image> BoxImg, KeyIcon;
  Ref<Label> BoxName, CashText, KeyText;
  Ref<Button> CashBtn, KeyBtn;
};

// The six newest chests of the stage in play, the first of them free, and the player's keys.
class ShopComponentRandomBox : public Component {
 public:
  // Takes the mode's first free chest without an ad.
  void OnClickVip();

  void Bind(Fields& fields) override;

 protected:
  void OnCreate() override;
  void OnEnable() override { Follow(); }
  void OnDisable() override;

 private:
  void Follow();
  static void SetKeyCntView(int keyIdx, Label& keyValueText);
  void DrawChestList() const;
  void UpdateADText(int remainTime) const;
  void OnClickBoxAD(int boxIdx);
  void TakeFreeChest(int boxIdx);

  std::array<Ref<RandomBox>, 6> boxList;
  Ref<Label> NormalKeyText, GoldKeyText, TypeKeyText;
  Ref<Button> VipBtn;
  Subscriptions disposables;
  Subscriptions pendingAd_;
};

}  // namespace cellworks
