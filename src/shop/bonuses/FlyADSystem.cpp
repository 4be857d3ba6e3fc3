/*
 * Launches the flying bonus whenever its wait is over. Update compares the game clock with
 * flyTime, draws a reward and shows the flyer, which is loaded once and then reused. The flyer and
 * its popup restart the wait through ResetCoolTime when a flight or an offer ends. A change of
 * stage takes the flyer down and starts the wait afresh.
 */
#include "shop/bonuses/FlyADSystem.h"

#include "app/GameRoot.h"
#include "app/ModeCurrency.h"
#include "app/ui/UISystem.h"
#include "data/DefineExtension.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/templates/Template.h"
#include "shop/bonuses/FlyAds.h"
#include "state/TimeSystem.h"
#include "state/UserDataSystem.h"
#include "world/BuffManager.h"

namespace cellworks {
namespace {

constexpr int kCoolTimeAbility = 102;

}  // namespace

void FlyADSystem::Init() {
  fly_ads_start_stage = OpenStage("fly_ads");
  fly_ads_starttime = DefineValue("fly_ads_starttime");
  fly_ads_flytime = DefineValue("fly_ads_flytime");
  fly_ads_money_ratio = DefineValue("fly_ads_money_ratio");
  fly_ads_hotdog_ratio = DefineValue("fly_ads_hotdog_ratio");
  fly_ads_silverkey_ratio = DefineValue("fly_ads_silverkey_ratio");
  fly_ads_goldkey_ratio = DefineValue("fly_ads_goldkey_ratio");
  fly_ads_money_time = DefineValue("fly_ads_money_time");
  fly_ads_hotdog_min = DefineValue("fly_ads_hotdog_min");
  fly_ads_hotdog_max = DefineValue("fly_ads_hotdog_max");
  fly_ads_sliverkey = DefineValue("fly_ads_sliverkey");
  fly_ads_goldkey = DefineValue("fly_ads_goldkey");
  fly_ads_gem_price = DefineValue("fly_ads_gem_price");
  CalculateCoolTimeByAbility();

  // A second Init would otherwise leave two handlers for each change of stage.
  stageWatch_.Clear();
  GameRoot::Instance().UserData.StageIdx.Subscribe(stageWatch_, [this](int stage) { ChangeStageIdx(stage); });
}

void FlyADSystem::CalculateCoolTimeByAbility() {
  fly_ads_cooltime =
      DefineValue("fly_ads_cooltime") - BuffManager::GetAbilityBuffValue(kCoolTimeAbility).buffValue;
}

void FlyADSystem::ChangeStageIdx(int idx) {
  HideFly();
  if (idx < fly_ads_start_stage) return;
  bPossible = true;
  // Only the wait restarts here; the reward is drawn at launch, so it fits the mode and income of
  // that moment.
  ResetCoolTime(false);
}

void FlyADSystem::SetEnabled(bool value) {
  bPossible = value;
  if (value) {
    ChangeStageIdx(GameRoot::CurStageIdx());
  } else {
    HideFly();
  }
}

void FlyADSystem::Update() {
  // A flyer held still by its open offer is active too, and so blocks the next launch.
  if (!bPossible || (cachedFlyAds && cachedFlyAds->IsActive())) return;
  const double elapsed = (TimeSystem::GetCurTime() - flyTime).TotalSeconds();
  // Until the first flyer exists the wait is fly_ads_starttime, and from then on fly_ads_cooltime.
  if (elapsed < (cachedFlyAds ? fly_ads_cooltime : fly_ads_starttime)) return;
  // Restarting the wait before the launch keeps the next frames from launching again while the
  // template loads. It also limits the warning about missing rewards to one for each wait.
  ResetCoolTime(true);
  // With no reward to draw, none flies.
  if (rewardType < 0) return;
  CreateFly();
}

void FlyADSystem::ResetCoolTime(bool refreshReward) {
  flyTime = TimeSystem::GetCurTime();
  if (refreshReward) PickReward();
}

void FlyADSystem::PickReward() {
  const auto pick = [this](int type, int idx, const BigInt& count) {
    rewardType = type;
    rewardIdx = idx;
    // The ability value is a percentage of the whole reward: 100 leaves it as it is, and 150 turns
    // 200 into 300. Multiplying before dividing keeps small counts from being cut to 0.
    rewardCnt = count * BuffManager::GetAbilityBuffValue(kRewardAbility).buffValue / 100;
  };
  // The ratios are stacked into upper bounds and need not add up to 100. Ratios of 50, 30, 15 and
  // 5 give the bounds 50, 80, 95 and 100, so a roll of 80 is hotdogs and 81 a silver key. A ratio
  // of 0 leaves a band that no roll can hit. The sums use 64 bits, as four large settings could
  // overflow an int.
  const int64_t money = fly_ads_money_ratio;
  const int64_t hotdogs = money + fly_ads_hotdog_ratio;
  const int64_t silverKeys = hotdogs + fly_ads_silverkey_ratio;
  const int64_t all = silverKeys + fly_ads_goldkey_ratio;
  if (all <= 0) {
    log::Warn("The flying bonus has no reward with a chance, and does not fly");
    rewardType = -1;
    return;
  }
  const int64_t roll = Random::Between64(1, all);

  if (roll <= money) {
    pick(Config::Currency, CurMoneyIdx(), GameRoot::Instance().UserData.GetOfflineValue(fly_ads_money_time));
  } else if (roll <= hotdogs) {
    pick(Config::Currency, CurHotdogIdx(), Random::Between(fly_ads_hotdog_min, fly_ads_hotdog_max));
  } else if (roll <= silverKeys) {
    pick(Config::Item, Config::NORMAL_KEY_ITEM_IDX, fly_ads_sliverkey);
  } else {
    pick(Config::Item, Config::GOLD_KEY_ITEM_IDX, fly_ads_goldkey);
  }
}

void FlyADSystem::CreateFly() {
  // Only the first launch has to load; later ones restart the same flyer from the left.
  if (cachedFlyAds) return cachedFlyAds->Show();
  LoadTemplate(loading_, "UI/Component/FlyAds", [this](Template flyer) {
    loading_.Clear();
    cachedFlyAds = flyer.Instantiate<FlyAds>(Screens().HUDUIRootT());
    cachedFlyAds->Show();
  });
}

void FlyADSystem::HideFly() const {
  if (cachedFlyAds) cachedFlyAds->SetActive(false);
}

}  // namespace cellworks
