#pragma once

#include <functional>
#include <span>

#include "data/Config.h"

// Several rewards fly from one point, one after the other and fanned out across the screen.
namespace cellworks {

// Where a flight ends: at the reward's own counter, or at the button that leads to the other mode.
Vec2 CounterOf(const Config::RewardItem& reward);
Vec2 OtherModeButton(const Config::RewardItem& reward);

// Grants nothing.
void FlyRewards(std::span<const Config::RewardItem> rewards, Vec2 from,
                const std::function<Vec2(const Config::RewardItem&)>& target = CounterOf);
// Grants each reward as its flight starts. Until then it is owed.
void HandOverRewards(std::span<const Config::RewardItem> rewards, Vec2 from);

}  // namespace cellworks
