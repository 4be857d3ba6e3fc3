/*
 * Shows the reward for the stage in play, then on a tap advances the stage and queues the screens
 * that follow. What is owed is worked out inside ClearGame, while the queued screens only present
 * it. The queue plays in the order it is filled, rewards first and the new stage's arrival after
 * them, and starts once both parts are in.
 */
#include "progress/stages/PopupStageClear.h"

#include "app/GameRoot.h"
#include "app/services/PluginSystem.h"
#include "app/ui/LoadingPage.h"
#include "data/DefineExtension.h"
#include "data/Tables.h"
#include "engine/templates/Fields.h"
#include "engine/widgets/Button.h"
#include "guidance/settings/PopupReview.h"
#include "progress/stages/PopupLevelUp.h"
#include "progress/stages/PopupStageStart.h"
#include "progress/stages/PopupWorldmap.h"
#include "progress/stages/Worlds.h"
#include "shop/minigames/PopupScratchGame.h"
#include "shop/rewards/ItemGoodsReward.h"
#include "world/InGameBase.h"

namespace cellworks {
namespace {

constexpr float kPauseAfterDialogue = 1.5f;

const Quv::StageClearData& ClearInfo(int stage) {
  return Quv::Tables::GetTable<Quv::StageClear>().GetData(stage);
}

// Entering stage 11 completes world 1, because WorldOf(10) is 1. Entering stage 12 completes none
// and gives an empty reward.
OwedReward OweWorldReward(int enteredStage) {
  if (!worlds::OpensNewWorld(enteredStage)) return {};
  const auto& world = Quv::Tables::GetTable<Quv::WorldInfo>().GetData(worlds::WorldOf(enteredStage - 1));
  return {world.reward_type, world.reward_idx, world.reward_value};
}

struct ClearRewards {
  OwedReward stage;
  OwedReward world;
};

ClearRewards OweClearRewards(int enteredStage) {
  // The stage has already advanced by now, so the row to pay is the one below: entering 11 pays
  // the row of stage 10.
  const Quv::StageClearData& cleared = ClearInfo(enteredStage - 1);
  return {{cleared.reward_type, cleared.reward_idx, cleared.reward_value}, OweWorldReward(enteredStage)};
}

void QueueRewards(InGameBase& scene, const ClearRewards& rewards) {
  scene.AddUISequence<PopupLevelUp>([](PopupLevelUp& popup) { popup.Init(); });
  scene.AddUISequence<PopupReward>(rewards.stage.Presenter(PopupReward::REWARD_TYPE::NORMAL));
  scene.AddUISequence<PopupScratchGame>();
  // The world's reward is copied into the action, because the caller's rewards are gone by the
  // time the map opens.
  scene.AddUISequence<PopupWorldmap>(
      [worldReward = rewards.world](PopupWorldmap& map) { map.Show(true, worldReward); });
}

void QueueArrival(InGameBase& scene, int stage) {
  scene.AddUISequence([&scene, stage] {
    if (stage >= DefineValue("interstitial_ad_stage")) {
      GameRoot::Instance().PluginSystem.ADProp.ShowInterstitialAD();
    }
    // This entry opens no screen whose closing could move the queue on, so it does so itself, with
    // or without an ad.
    scene.NextEventQueue();
  });
  if (worlds::OpensNewWorld(stage)) {
    scene.AddUISequence<LoadingPage>([](LoadingPage& page) { page.SetClear(true); });
  }
  if (stage >= DefineValue("conversation_start_stage")) {
    scene.AddUISequence<PopupStageStart>();
    // A return from the background may have moved the queue on during the pause.
    scene.AddUISequence(
        [&scene] { After(scene, kPauseAfterDialogue, [&scene] { scene.ResumeEventQueue(); }); });
  }
  if (stage == DefineValue("review_popup_stage")) {
    scene.AddUISequence<PopupReview>([](PopupReview& popup) { popup.ShowPopup(); });
  }
  if (stage == 2) scene.QueueTutorial("Thirteen");
  if (stage == 3) scene.QueueTutorial("Six");
  if (stage == 4) scene.QueueTutorial("Eight");
  scene.QueuePackageOffer();
}

}  // namespace

CELLWORKS_COMPONENT(PopupStageClear);

void PopupStageClear::Bind(Fields& fields) {
  UIBase::Bind(fields);
  CELLWORKS_BIND(fields, NextStageBtn, rewardItem);
}

void PopupStageClear::OnCreate() {
  UIBase::OnCreate();
  NextStageBtn->Clicked.Connect(this, [this] { GoNext(); });
}

void PopupStageClear::Init() {
  // The stage has not advanced yet, so this is the same row that OweClearRewards later reaches by
  // subtracting one.
  const Quv::StageClearData& info = ClearInfo(GameRoot::CurStageIdx());
  rewardItem->Set(info.reward_type, info.reward_idx, info.reward_value, false, false, false);
}

void PopupStageClear::GoNext() {
  // A second pass would clear another stage, so the tap goes on only when ActOnce lets it.
  if (!ActOnce()) return;
  InGameBase& scene = InGameBase::Instance();
  // Filled by the callback, which must run before ClearGame returns and after the stage index has
  // moved. When ClearGame returns false, nothing is queued and the popup just closes.
  ClearRewards rewards;
  // The rewards are saved with the new stage.
  if (scene.ClearGame([&rewards] { rewards = OweClearRewards(GameRoot::CurStageIdx()); })) {
    QueueRewards(scene, rewards);
    QueueArrival(scene, GameRoot::CurStageIdx());
    scene.NextEventQueue();
  }
  Hide();
}

}  // namespace cellworks
