#pragma once

#include "shop/bonuses/BonusPopup.h"

namespace cellworks {

class Image;
class Label;

// Moves the stored money into the wallet without waiting for the bus. A bus that is busy keeps its load.
class PopupGetAllAtOnce : public BonusPopup {
 public:
  static constexpr Quv::UIPathAttribute kPath{"UI/Popup/PopupGetAllAtOnce"};

  void Bind(Fields& fields) override;

 protected:
  void OnCreate() override;
  void OnShowBefore() override;

 private:
  void UpdateStoreMoney() const;
  void GetStoreMoney();

  Ref<Label> StoreMoneyText;
  Ref<Button> GetStoreMoneyBtn;
  Ref<Button> VipBtn;
  Ref<Button> VipBannerBtn;
  Ref<Node> VipBannerRoot;
  Ref<Node> EventObj;
  Ref<Node> NormalObj;
  Ref<Image> BuffIcon;
};

}  // namespace cellworks
