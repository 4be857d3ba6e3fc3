#pragma once

#include <string>

#include "engine/core/Object.h"

namespace cellworks {

// One showing of a screen that pays or grants. What it owns, such as a pending ad's answer, ends with it and so
// cannot reach a closed or refilled screen.
class Showing : public Subscriptions {
 public:
  void Begin() {
    Clear();
    open_ = true;
  }
  bool IsOpen() const { return open_; }
  // Ends the showing. True only the first time, so that a second tap does nothing.
  bool Take() {
    Clear();
    return std::exchange(open_, false);
  }
  void End() { Take(); }

 private:
  bool open_ = false;
};

// The three ways to a bonus: watch an ad, be VIP, or pay gems. `ref` names the action in the analytics.
namespace bonus {

bool IsVip();

// Runs `onWatched` when the ad has been watched, or at once for a VIP, provided that `showing` still lives.
// Reports "m_ad_reward" for either answer.
void WatchAd(Owner showing, std::string ref, Action onWatched);

// Opens the VIP offer, and runs `onVip` when the player leaves it as a VIP.
void OfferVip(Owner showing, Action onVip);

// Takes the gems, runs `grant` within the same save and reports "m_spend_gem". With too few gems it opens the
// shortage popup instead, and gives false.
bool PayGems(int price, std::string ref, const Action& grant = {});

// What the shop asks for this many seconds of idle income, truncated.
int GemPriceOfIdleTime(int seconds);

}  // namespace bonus
}  // namespace cellworks
