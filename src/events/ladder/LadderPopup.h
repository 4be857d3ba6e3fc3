#pragma once

#include <vector>

#include "app/ui/UIBase.h"
#include "engine/templates/Template.h"

namespace cellworks {

class ItemPassReward;
class Label;
class ScrollView;

// What the entry popup and the ladder view share: the open event's title, count-down and ladder, and the way
// to the passes.
class LadderPopup : public Quv::UIBase {
 public:
  void RefreshEventPass(bool unlockAni) const;

  void Bind(Fields& fields) override;

 protected:
  void OnCreate() override;
  void OnShowBefore() override;
  void OnShowAfter() override;
  // Once a second, and when the popup opens.
  virtual void DrawEventTime(int remainTime) = 0;

  Ref<Button> PassBtn;
  // One for each step, in order.
  std::vector<Ref<ItemPassReward>> rewardObjList;

 private:
  void DrawEventReward();

  Ref<Label> EventTitle;
  // Shown while a pass is owned.
  Ref<Node> PassObj;
  Ref<ScrollView> rewardScroll;
  Template rewardPref;
};

}  // namespace cellworks
