#pragma once

#include <vector>

#include "app/ui/UIBase.h"
#include "engine/templates/Template.h"

namespace cellworks {

class ItemCard;
class Label;
class ScrollView;

// Lists every card of the mode in play, the player's strongest first.
class PopupCardInventory : public Quv::UIBase {
 public:
  static constexpr Quv::UIPathAttribute kPath{"UI/Popup/PopupCardInventory"};

  // After the player's cards have changed.
  void SetInven();

  void Bind(Fields& fields) override;

 protected:
  void OnCreate() override;
  void OnShowBefore() override;

 private:
  void DrawInven();
  void OpenCardUpgradePopup(int cardIdx);
  static void ExchangeCard();

  Ref<ScrollView> InventoryScroll;
  Template InvenItem;
  Ref<Button> ExchangeBtn;
  Ref<Label> cardCntText;
  // One for each card of the table.
  std::vector<Ref<ItemCard>> mItemList;
};

}  // namespace cellworks
