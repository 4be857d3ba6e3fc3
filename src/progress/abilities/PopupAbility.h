#pragma once

#include "app/ui/CopyList.h"
#include "app/ui/UIBase.h"
#include "engine/templates/Template.h"

namespace cellworks {

class ItemAbility;
class Label;
class ScrollView;

// Lists the abilities: lasting upgrades that are bought with minigame coins.
class PopupAbility : public Quv::UIBase {
 public:
  static constexpr Quv::UIPathAttribute kPath{"UI/Popup/PopupAbility"};

  void Bind(Fields& fields) override;

 protected:
  void OnShowBefore() override;

 private:
  void UpdateMinigameCoin(int value) const;

  Ref<Label> minigameCoinTxt;
  Ref<ScrollView> scrollView;
  Template itemBuff;
  // In table order.
  CopyList<ItemAbility> buffList;
};

}  // namespace cellworks
