#pragma once

#include "data/Config.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace cellworks {

class ItemGoodsReward;
class Label;

// One floor of the tower. Its perch is on the left on odd floors and on the right on even ones.
class ItemTower : public Component {
 public:
  int Floor = 0;

  // The rows of PaymentReward repeat without end. A negative type pays nothing.
  static Config::RewardItem RewardOf(int floor);

  void Set(int idx);
  // Flies the reward, which has been granted before, to its counter.
  void SetEarn() const;
  // Where the cat lands, in the world.
  Vec2 JumpPosition() const;

  void Bind(Fields& fields) override;

 private:
  Ref<Label> idxText;
  Ref<Node> towerObj, perch_;
  Ref<ItemGoodsReward> reward;
};

}  // namespace cellworks
