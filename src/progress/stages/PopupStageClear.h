#pragma once

#include <array>

#include "app/ui/UIBase.h"

namespace cellworks {

class Image;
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
  std::array<Ref<Image>, 4> remainItems;
};

}  // namespace cellworks
