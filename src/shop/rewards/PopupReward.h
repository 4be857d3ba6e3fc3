#pragma once

#include "app/ui/UIBase.h"
#include "engine/core/BigInt.h"
#include "engine/core/Math.h"
#include "state/OwedGrant.h"

namespace cellworks {

class Button;
class Image;
class Label;

// Hands one reward to the player, who may double it where the layout allows. The reward is owed from `Set`
// on, and granted with its fly-in once the popup has hidden, which is after the opener's close action.
class PopupReward : public Quv::UIBase {
 public:
  static constexpr Quv::UIPathAttribute kPath{"UI/Popup/Reward"};

  enum class REWARD_TYPE { NORMAL, QUEST, WORLDCLEAR, INGAME_ROULETTE };

  // A time warp becomes the money that it is worth now.
  void Set(int _rewardType, int _rewardIdx, const BigInt& _rewardCnt, REWARD_TYPE type);

  void Bind(Fields& fields) override;

  Ref<Button> receiveBtn;
  Ref<Button> ADBtn;
  Ref<Button> VIPBtn;

 protected:
  void OnCreate() override;
  void OnHideAfter() override;

 private:
  void ShowLayout() const;
  void ShowButtons() const;
  void OnClickReceive();
  void OnClickReceiveAD();
  void OnClickVip();
  void Double();
  void HideDoubleButtons() const;

  Ref<Label> Title;
  Ref<Image> icon;
  Ref<Label> count;
  Ref<Node> tapToContinue;
  Ref<Node> buttonRoot;
  // While it is shown, taking the reward plays an interstitial.
  Ref<Node> adNoti;

  int rewardType = 0;
  int rewardIdx = 0;
  BigInt rewardCnt;
  REWARD_TYPE openType = REWARD_TYPE::NORMAL;
  Color plainColor_;
  OwedGrant owed_;
};

}  // namespace cellworks
