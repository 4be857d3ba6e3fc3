#pragma once

#include "app/ui/UIBase.h"
#include "state/OwedGrant.h"

namespace cellworks {

class Image;
class Label;
class Slider;

// A quest in full: what it asks, a shortcut to where that is done, and the button that takes its reward.
class PopupQuest : public Quv::UIBase {
 public:
  static constexpr Quv::UIPathAttribute kPath{"UI/Popup/Quest"};

  // `onCleared` runs once the reward has been handed over, with the saved debt of the quest's mark: whoever
  // marks the quest claims it in the same `SaveTogether`.
  using Cleared = std::function<void(const OwedGrant& mark)>;
  void Set(int order, Cleared onCleared);

  void Bind(Fields& fields) override;

 protected:
  void OnCreate() override;

 private:
  void SetReward();
  void OnClickClear() { SetReward(); }
  void OnClickShortCut();

  Ref<Image> icon, baseIcon, rewardIcon_;
  Ref<Label> desc, progressText, rewardCount_;
  Ref<Slider> progress;
  Ref<Button> clearBtn, shortCutBtn;
  int questOrder = -1;
  Cleared clearCallback;
};

}  // namespace cellworks
