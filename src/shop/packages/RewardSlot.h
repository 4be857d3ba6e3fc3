#pragma once

#include <span>

#include "data/Config.h"
#include "engine/scene/Component.h"

namespace cellworks {

class Image;
class Label;

// Shows one reward of a package.
class RewardSlot : public Component {
 public:
  // `Own` are those that the package names for its currencies and items.
  enum class Icons { Usual, Own };

  // Shows the rewards of a PackageGroup row in order, and hides the slots that are left over.
  static void Fill(std::span<const Ref<RewardSlot>> slots, int group, Icons icons = Icons::Usual);

  void Bind(Fields& fields) override;

 private:
  void Set(const Config::RewardItem& reward, const Sprite* ownIcon) const;

  Ref<Image> icon;
  Ref<Node> cardRewardRoot;
  Ref<Image> cardRewardBg, cardRewardIcon, cardRewardFrame;
  Ref<Label> count;
  Ref<Label> rewardName_;
};

}  // namespace cellworks
