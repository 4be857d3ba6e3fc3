#pragma once

#include <span>
#include <vector>

#include "data/Config.h"
#include "engine/templates/Template.h"

namespace cellworks {

// A scrolling list of reward cells, on the node of its scroll view.
class GoodsList : public Component {
 public:
  struct Look {
    bool particle = false;
    bool checked = false;
  };

  void Set(std::span<const Config::RewardItem> rewards, Look look);
  // Puts a lock on every cell, or takes it off.
  void SetLocked(bool locked) const;

  void Bind(Fields& fields) override;

 private:
  Template cell_;
  std::vector<Ref<Node>> cells_;
};

// Flies the rewards from `from` to wherever `target` says, one after the other and fanned out across the
// screen. It grants nothing.
void FlyRewards(std::span<const Config::RewardItem> rewards, Vec2 from,
                const std::function<Vec2(const Config::RewardItem&)>& target);
// Two targets: the reward's own counter, and the button that leads to the other mode.
Vec2 CounterOf(const Config::RewardItem& reward);
Vec2 OtherModeButton(const Config::RewardItem& reward);

}  // namespace cellworks
