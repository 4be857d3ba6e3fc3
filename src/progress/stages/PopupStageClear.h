#pragma once

#include "app/ui/UIBase.h"

namespace cellworks {

class ItemGoodsReward;

// Shows what clearing the stage pays and what the player keeps. Its button advances the stage at once and
// queues the screens that present the move.
class PopupStageClear : public Quv::UIBase {
 public:
  static constexpr Quv::UIPathAttribute kPath{"UI/Popup/PopupStageClear"};

  void Init();
  void Bind(Fields& fields) override;

 protected:
  void OnCreate() override;

 private:
  void GoNext();

  Ref<Button> NextStageBtn;
  Ref<ItemGoodsReward> rewardItem;
};

}  // namespace cellworks
