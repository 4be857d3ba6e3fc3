#pragma once

namespace cellworks {

class Sprite;

// In the theme of the event.
const Sprite* RouletteCoinIcon();
// `Config::GetRewardIcon`, but with the event's roulette coin in its theme.
const Sprite* IconOfReward(int rewardType, int rewardIdx);

}  // namespace cellworks
