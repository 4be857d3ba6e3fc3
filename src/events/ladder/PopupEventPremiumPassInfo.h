#pragma once

#include <vector>

#include "app/ui/UIBase.h"

namespace cellworks {

class GoodsList;
class ItemGoodsReward;
class Label;

// Lists what the pass and the premium pass give, and offers each of them once an event.
class PopupEventPremiumPassInfo : public Quv::UIBase {
 public:
  static constexpr Quv::UIPathAttribute kPath{"UI/Popup/PopupEventPremiumPassInfo"};

  // Does nothing unless the player's event is still open.
  static void Open(const Owner& owner, Action onClose);

  void Bind(Fields& fields) override;

 protected:
  void OnCreate() override;
  void OnShowBefore() override;

 private:
  void DrawPassReward() const;
  void DrawPremiumPassReward() const;
  void Take(int vipRow);
  void GrantPremiumRewards() const;

  Ref<Button> PassBtn, PremiumPassBtn;
  Ref<GoodsList> RewardScroll;
  Ref<Label> PassPrice, PremiumPrice, TicketCnt;
  // One of each for every row of `EventPass`.
  std::vector<Ref<Label>> TitleTexts, DescTexts;
  std::vector<Ref<ItemGoodsReward>> premiumReward;
};

}  // namespace cellworks
