#pragma once

#include "app/ui/UIBase.h"

namespace cellworks {

class Button;
class Image;
class Label;

// Shares the game, and pays gems for the first share of each calendar day.
class PopupShared : public Quv::UIBase {
 public:
  static constexpr Quv::UIPathAttribute kPath{"UI/Popup/PopupShare"};

  static bool IsRewardAvailable();

  void Bind(Fields& fields) override;

 protected:
  void OnCreate() override;
  void OnShowBefore() override;

 private:
  void OnClickShared();

  Ref<Button> SharedBtn;
  Ref<Image> RewardIcon;
  Ref<Label> RewardCnt;
  Ref<Node> RewardObj;
};

}  // namespace cellworks
