#pragma once

#include "shop/rewards/PopupReward.h"
#include "state/OwedGrant.h"

namespace cellworks {

// A reward that is the player's from now on, but that the reward popup hands over later. Quitting before that
// grants it. Copies share the one claim.
class OwedReward {
 public:
  // Owes nothing.
  OwedReward() = default;
  OwedReward(int type, int idx, const BigInt& amount);

  bool Pending() const { return owed_.Pending(); }
  const OwedGrant& Debt() const { return owed_; }
  // The load action that passes the debt to the popup, or closes that when nothing is owed any more.
  std::function<void(PopupReward&)> Presenter(PopupReward::REWARD_TYPE layout) const;

 private:
  int type_ = 0;
  int idx_ = 0;
  BigInt amount_;
  OwedGrant owed_;
};

}  // namespace cellworks
