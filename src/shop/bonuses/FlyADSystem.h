#pragma once

#include "engine/core/BigInt.h"
#include "engine/core/DateTime.h"
#include "engine/core/Object.h"

namespace cellworks {

class FlyAds;

// Sends the flying bonus across the screen from time to time, and picks what it carries. Nothing here is
// saved.
class FlyADSystem : public Object {
 public:
  // The ability that raises the flyer's reward, by its type.
  static constexpr int kRewardAbility = 101;

  // The reward of the current flyer, fixed at its launch.
  int rewardType = -1;
  int rewardIdx = -1;
  BigInt rewardCnt = -1;

  int fly_ads_flytime = 0;
  int fly_ads_money_time = 0;
  int fly_ads_gem_price = 0;

  // Reads the settings and follows the stage.
  void Init();
  void Update();
  void CalculateCoolTimeByAbility();
  // Takes the flyer off the screen, and restarts the wait if stage `idx` has flyers.
  void ChangeStageIdx(int idx);
  void SetEnabled(bool value);
  // Restarts the wait, and with `refreshReward` picks the next reward.
  void ResetCoolTime(bool refreshReward);
  void CreateFly();

 private:
  void PickReward();
  void HideFly() const;

  int fly_ads_start_stage = 0;
  int fly_ads_cooltime = 0;
  int fly_ads_starttime = 0;
  int fly_ads_money_ratio = 0;
  int fly_ads_hotdog_ratio = 0;
  int fly_ads_silverkey_ratio = 0;
  int fly_ads_goldkey_ratio = 0;
  int fly_ads_hotdog_min = 0;
  int fly_ads_hotdog_max = 0;
  int fly_ads_sliverkey = 0;
  int fly_ads_goldkey = 0;

  Ref<FlyAds> cachedFlyAds;
  DateTime flyTime;
  bool bPossible = false;
  Subscriptions stageWatch_;
  Subscriptions loading_;
};

}  // namespace cellworks
