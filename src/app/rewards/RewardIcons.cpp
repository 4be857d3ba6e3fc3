/*
 * Chooses the sprite for a reward; the roulette coin's index is tested first, so it wins whatever
 * the reward type is.
 */
#include "app/rewards/RewardIcons.h"

#include "app/GameRoot.h"
#include "data/Config.h"
#include "engine/core/Text.h"

namespace cellworks {

const Sprite* RouletteCoinIcon() {
  return Config::GetDynamicIcon(FormatText(Config::RouletteCoinIconName, GameRoot::OpenEventTheme()));
}

const Sprite* IconOfReward(int rewardType, int rewardIdx) {
  if (rewardIdx == Config::EVENT_ROULETTE_COIN_IDX) return RouletteCoinIcon();
  return Config::GetRewardIcon(rewardType, rewardIdx);
}

}  // namespace cellworks
