#pragma once

#include "app/ui/UIBase.h"

namespace cellworks {

class ItemGoodsReward;
class Label;

namespace Quv {
struct EventQuestData;
}

// Confirms the next step of the ladder. Its rewards are banked, to be paid in the normal game.
class PopupEventQuest : public Quv::UIBase {
 public:
  static constexpr Quv::UIPathAttribute kPath{"UI/Popup/PopupEventQuest"};

  void Bind(Fields& fields) override;

 protected:
  void OnCreate() override;
  void OnShowBefore() override;

 private:
  void ShowPassState() const;
  void OnClickConfirm();

  Ref<Label> Title;
  Ref<ItemGoodsReward> normalReward, premiumReward;
  Ref<Button> confirmBtn, premiumBtn;
  Ref<Node> LockIcon;
  // Null past the last step.
  const Quv::EventQuestData* questData = nullptr;
};

}  // namespace cellworks
