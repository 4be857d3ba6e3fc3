#pragma once

#include <vector>

#include "app/ui/UIBase.h"
#include "engine/templates/Template.h"

namespace cellworks {

class ItemDailyPackage;
class Label;
class ScrollView;

// The packages that can be taken once from one daily reset to the next, singly or all the products at once.
class PopupDailyPackage : public Quv::UIBase {
 public:
  static constexpr Quv::UIPathAttribute kPath{"UI/Popup/PopupDailyPackage"};

  void Bind(Fields& fields) override;

 protected:
  void OnCreate() override;
  void OnShowBefore() override;

 private:
  std::vector<Ref<ItemDailyPackage>> Products() const;
  void UpdateTotalPurchaseStatus() const;
  void UpdateTimer(int remainTime) const;
  void OnClickTotalPurchase();
  void GrantAllProducts() const;

  Ref<ScrollView> packageScroll;
  Ref<Button> totalPurchaseBtn;
  Template itemTemplate;
  Ref<Label> remainTimeText, totalPriceText;
  std::vector<Ref<ItemDailyPackage>> packages;
  // The row that stands for all products together.
  int takeAllIdx_ = 0;
};

}  // namespace cellworks
