#pragma once

#include "engine/scene/Component.h"

namespace cellworks {

class Button;
class Label;

// The VIP offer, on the shop's page and in its own popup.
class ShopComponentVip : public Component {
 public:
  void Bind(Fields& fields) override;

 protected:
  void OnCreate() override;
  void OnEnable() override { Draw(); }

 private:
  void Draw() const;
  void OnPurchase();

  Ref<Button> PurchaseBtn;
  Ref<Label> Price;
};

}  // namespace cellworks
