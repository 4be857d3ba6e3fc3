#pragma once

#include <string>

#include "engine/core/Object.h"

namespace cellworks {

// The three ways to a bonus: watch an ad, be VIP, or pay gems. `ref` names the action in the analytics.
// `showing` is the asking screen's `Showing()`, so that no answer reaches a closed or refilled one.
namespace bonus {

bool IsVip();

// Runs `onWatched` when the ad has been watched, or at once for a VIP, provided that `showing` still lives.
// Reports "m_ad_reward" for either answer.
void WatchAd(Owner showing, std::string ref, Action onWatched);

// Opens the VIP offer, and runs `onVip` when the player leaves it as a VIP.
void OfferVip(const Owner& showing, Action onVip);

// Takes the gems, runs `grant` within the same save and reports "m_spend_gem". With too few gems it opens the
// shortage popup instead, and gives false.
bool PayGems(int price, std::string ref, const Action& grant = {});

// What the shop asks for this many seconds of idle income, truncated.
int GemPriceOfIdleTime(int seconds);

}  // namespace bonus
}  // namespace cellworks
