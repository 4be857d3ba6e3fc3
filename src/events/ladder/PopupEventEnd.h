#pragma once

#include "app/ui/UIBase.h"

namespace cellworks {

class GoodsList;
class ItemGoodsReward;
class Label;

// Closes a finished event in the normal game. Every way out converts the event's hotdogs and clears its data,
// once.
class PopupEventEnd : public Quv::UIBase {
 public:
  static constexpr Quv::UIPathAttribute kPath{"UI/Popup/PopupEventEnd"};

  // Converts before the close action, which may introduce the next event.
  void Hide() override;

  void Bind(Fields& fields) override;

 protected:
  void OnCreate() override;
  void OnShowBefore() override;
  void OnHideBefore() override { OnChangeHotdog(); }

 private:
  void OnChangeHotdog() const;

  Ref<GoodsList> rewardScroll;
  Ref<Button> btnGet;
  Ref<ItemGoodsReward> beforeHotdog, afterHotdog;
  Ref<Label> titleText;
  // Shown in place of an empty list.
  Ref<Node> noRewards_;
};

}  // namespace cellworks
