#pragma once

#include <array>

#include "engine/scene/Component.h"

namespace cellworks {

class Button;
class Image;
class ItemCard;
class Label;

// One place of the card offer.
class ShopRandomCard : public Component {
 public:
  Ref<Button> BuyBtn;

  // Hides the place for a card that has been bought.
  void Set(int cardIdx) const;

  void Bind(Fields& fields) override;

 private:
  Ref<ItemCard> card;
  Ref<Image> currencyIcon;
  Ref<Label> currencyText;
};

// The three cards that the shop sells for hotdogs, and their early refreshes.
class ShopComponentRandomCard : public Component {
 public:
  // Draws the offer of the mode in play; the section is hidden until that has started.
  void Init();

  void Bind(Fields& fields) override;

 protected:
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override { disposables.Clear(); }

 private:
  void OnClickRefreshAD();
  static void OnClickBuyRandomCard(int idx);

  std::array<Ref<ShopRandomCard>, 3> cardList;
  Ref<Label> EndTime, CardCnt, VipCardCnt;
  Ref<Button> ADButton, VipBtn;
  Ref<Node> Off;
  Subscriptions disposables;
};

}  // namespace cellworks
