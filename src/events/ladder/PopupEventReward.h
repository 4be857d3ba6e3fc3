#pragma once

#include <vector>

#include "app/ui/UIBase.h"
#include "data/Config.h"

namespace cellworks {

class GoodsList;

// Pays the banked ladder rewards as it opens, in the normal game. Closing only flies them in and introduces
// new cards. It is opened through the popup queue.
class PopupEventReward : public Quv::UIBase {
 public:
  static constexpr Quv::UIPathAttribute kPath{"UI/Popup/PopupEventReward"};

  void Hide() override;

  void Bind(Fields& fields) override;

 protected:
  void OnCreate() override;
  void Show() override;

 private:
  void Pay(const std::vector<Config::RewardItem>& due, bool refreshHUD);
  // Pays the pass column once a pass is owned.
  void RefreshEventPass();

  Ref<GoodsList> rewardScroll, passScroll;
  Ref<Button> PassBtn;
  // What this showing has paid, and the pass rewards that it has not.
  std::vector<Config::RewardItem> rewards, passRewards;
  std::vector<int> newCardList;
};

}  // namespace cellworks
