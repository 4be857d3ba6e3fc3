/*
 * Sends rewards flying from one point, each through its own place across the screen and 0.2
 * seconds after the one before. `FlyRewards` only shows the flights and leaves the delay to the
 * effect. `HandOverRewards` records every debt at once, waits out each delay itself, and claims
 * and grants before that flight starts.
 */
#include "shop/rewards/RewardFan.h"

#include "app/GameRoot.h"
#include "app/UtilityVellory.h"
#include "app/ui/UISystem.h"
#include "engine/scene/Scene.h"
#include "progress/hud/HUDBottom.h"
#include "state/UserDataSystem.h"

namespace cellworks {
namespace {

constexpr float kSecondsBetweenRewards = 0.2f;

struct Lane {
  Vec2 through;
  float delay = 0;
};

Lane LaneOf(size_t place, size_t count) {
  // One gap more than there are rewards keeps the outer ones off the edges: on a width of 720,
  // three rewards get a gap of 180 and pass at 180, 360 and 540. Both callers loop over the list,
  // so an empty one never gets here.
  const int gap = static_cast<int>(Scene::kWidth) / static_cast<int>(count + 1);
  const auto before = static_cast<float>(place);
  return {{Scene::ScreenRect().min.x + static_cast<float>(gap) * (before + 1), 0},
          kSecondsBetweenRewards * before};
}

void Fly(const Config::RewardItem& reward, Vec2 from, Lane lane, Vec2 to) {
  UtilityVellory::GoodsGetEffect(
      from, lane.through, to, reward.type, reward.idx, std::to_string(reward.count),
      [] { GameRoot::Instance().UserData.RefreshUICurrency(); }, lane.delay);
}

}  // namespace

Vec2 CounterOf(const Config::RewardItem& reward) {
  return GameRoot::GetRewardEndPos(reward.type, reward.idx);
}

Vec2 OtherModeButton(const Config::RewardItem& /*reward*/) {
  return Screens().GetUI<HUDBottom>()->GetHomeBtnPos();
}

void FlyRewards(std::span<const Config::RewardItem> rewards, Vec2 from,
                const std::function<Vec2(const Config::RewardItem&)>& target) {
  for (size_t i = 0; i < rewards.size(); ++i) {
    Fly(rewards[i], from, LaneOf(i, rewards.size()), target(rewards[i]));
  }
}

void HandOverRewards(std::span<const Config::RewardItem> rewards, Vec2 from) {
  GameRoot& root = GameRoot::Instance();
  for (size_t i = 0; i < rewards.size(); ++i) {
    const Config::RewardItem reward = rewards[i];
    const Lane lane = LaneOf(i, rewards.size());
    const OwedGrant owed = root.UserData.OweReward(reward.type, reward.idx, reward.count);
    // Copies the reward, the lane and the debt, so the caller's span need not outlive this call.
    root.WaitSecondCallback(lane.delay, [=] {
      UserDataSystem& user = GameRoot::Instance().UserData;
      bool claimed = false;
      user.SaveTogether([&] {
        claimed = owed.Claim();
        if (claimed) user.SetReward(reward.type, reward.idx, reward.count, false);
      });
      // Builds a lane with the default delay of 0, because the wait is already over.
      if (claimed) Fly(reward, from, {lane.through}, CounterOf(reward));
    });
  }
}

}  // namespace cellworks
