#pragma once

#include "engine/scene/Component.h"

namespace cellworks {

class Button;
class Image;
class Label;

// One pack of a currency: bought with gems or hotdogs, or taken as a product.
class ShopComponentCurrency : public Component {
 public:
  // Points at the pack for `time` seconds.
  void ShowNotiArrow(float time);

  void Bind(Fields& fields) override;

 protected:
  void OnCreate() override;
  void OnEnable() override;

 private:
  void OnClickPurchase();
  void Buy() const;
  void GrantProduct() const;

  // The row of ShopCurrency.
  int TableIdx = 0;
  Ref<Label> ProductName, RewardValue, PirceValue;
  Ref<Image> PirceIcon, ProductImg;
  Ref<Button> PurchaseBtn;
  Ref<Node> NotiArrow;
  Subscriptions arrowTimer_;
};

}  // namespace cellworks
