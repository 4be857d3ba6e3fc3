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

}  // namespace cellworks
