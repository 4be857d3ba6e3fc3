#pragma once

#include "app/ui/UIBase.h"

namespace cellworks {

class Button;
class Image;
class ItemCard;
class Label;

// Sells for gems exactly the copies and hotdogs that a card's next level still lacks. It does not level the
// card.
class PopupCharge : public Quv::UIBase {
 public:
  static constexpr Quv::UIPathAttribute kPath{"UI/Popup/PopupCharge"};

  // The price holds for the showing, whatever becomes of the balances.
  void SetData(int cardIdx);

  void Bind(Fields& fields) override;

 protected:
  void OnCreate() override;

 private:
  void PurchaseItem();
  void Grant() const;

  Ref<Label> TitleText;
  Ref<Label> PriceText;
  Ref<Button> PurchaseBtn;
  Ref<Node> CardObj;
  Ref<ItemCard> CardItem;
  Ref<Label> RewardCardText;
  Ref<Node> ItemObj;
  Ref<Image> ItemImg;
  Ref<Label> ItemName;
  Ref<Label> RewardItemText;

  int curCardIdx = 0;
  int CardCount = 0;
  int ItemCount = 0;
  int Price = 0;
};

}  // namespace cellworks
