#pragma once

#include <string>

#include "engine/core/BigInt.h"
#include "engine/scene/Component.h"

namespace cellworks {

class Image;
class Label;

// The cell that shows one reward in a list. It never grants, and a template may leave out any of its parts.
class ItemGoodsReward : public Component {
 public:
  // "x" and the short form.
  static std::string AmountText(const BigInt& rewardCnt);

  void Set(int rewardType, int rewardIdx, const BigInt& rewardCnt, bool viewParticle = false,
           bool isCheck = false, bool setGray = false);
  void SetCheck(bool isCheck);

  void Bind(Fields& fields) override;

 private:
  void ShowCard(int cardIdx) const;

  Ref<Image> RewardIcon;
  Ref<Label> RewardName;
  Ref<Label> RewardValue;
  // A direct child, so that it can keep its colour.
  Ref<Node> checkIcon;
  Ref<Node> particle;
  Ref<Image> CardBG;
  Ref<Image> CardImg;
  Ref<Image> CardFrame;
};

}  // namespace cellworks
