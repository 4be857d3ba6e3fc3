/*
 * Records a debt for a reward when constructed, and later moves that debt into a reward popup as
 * it loads.
 */
#include "shop/rewards/OwedReward.h"

#include "app/GameRoot.h"
#include "state/UserDataSystem.h"

namespace cellworks {

OwedReward::OwedReward(int type, int idx, const BigInt& amount)
    : type_(type),
      idx_(idx),
      amount_(amount),
      owed_(GameRoot::Instance().UserData.OweReward(type, idx, amount)) {}

std::function<void(PopupReward&)> OwedReward::Presenter(PopupReward::REWARD_TYPE layout) const {
  // Captures a copy of this object, so the action does not need the original to live on; the
  // shared claim lets only one copy succeed.
  return [*this, layout](PopupReward& popup) {
    // The popup owes the reward again, in the same save.
    GameRoot::Instance().UserData.SaveTogether([&] {
      if (!owed_.Claim()) return popup.Close();
      popup.Set(type_, idx_, amount_, layout);
    });
  };
}

}  // namespace cellworks
