/*
 * Draws one world of ten stages and either lets the player browse or plays the move to a new
 * stage. Show redraws everything for selectWorld, which OnShowBefore sets to the player's world
 * and Browse shifts. After a clear, Show also starts a task that brings the marker to the new
 * stage and then hands over to CheckReward, which closes the map.
 */
#include "progress/stages/PopupWorldmap.h"

#include "app/GameRoot.h"
#include "app/ui/UISystem.h"
#include "data/LocalizeExtension.h"
#include "data/Tables.h"
#include "engine/animation/Tween.h"
#include "engine/templates/Fields.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Label.h"
#include "progress/stages/ItemWorldmap.h"
#include "progress/stages/Worlds.h"

namespace cellworks {
namespace {

// The values index mapColors, so their order must match that array.
enum TerritoryColor { kLocked, kCurrent, kCleared };

constexpr float kToolTipSeconds = 3;

}  // namespace

CELLWORKS_COMPONENT(PopupWorldmap);

void PopupWorldmap::Bind(Fields& fields) {
  UIBase::Bind(fields);
  CELLWORKS_BIND(fields, worldObj, userObj, posTrans, ToolTip, MapObj, WorldTitle, rewardCnt, LeftBtn,
                 RightBtn, rewardIcon, landscape_, landscapes_, mapColors);
}

void PopupWorldmap::OnCreate() {
  UIBase::OnCreate();
  LeftBtn->Clicked.Connect(this, [this] { PrevWorld(); });
  RightBtn->Clicked.Connect(this, [this] { NextWorld(); });
  // The items are made once, in node order, so that node n is objList[n - 1]; later calls only
  // fill them anew.
  for (int node = 1; node <= worlds::kStagesPerWorld; ++node) {
    objList.emplace_back(worldObj.Instantiate<ItemWorldmap>(*Anchor(node)));
  }
}

void PopupWorldmap::OnShowBefore() {
  UIBase::OnShowBefore();
  // The marker stays hidden while the map opens. OnShowAfter reveals it when browsing, and the
  // task does after a clear.
  userObj->SetActive(false);
  selectWorld = worlds::WorldOf(GameRoot::CurStageIdx());
}

void PopupWorldmap::Show(bool isClear, OwedReward worldReward) {
  const auto& table = Quv::Tables::GetTable<Quv::WorldInfo>();
  _bClear = isClear;
  DontCloseInteraction = isClear;
  closeBtn->SetActive(!isClear);
  LeftBtn->SetActive(!isClear && selectWorld > 1);
  // Worlds count from 1, so with three worlds the right arrow disappears on world 3.
  RightBtn->SetActive(!isClear && std::cmp_less(selectWorld, table.DataList().size()));
  ToolTip->SetActive(false);

  const Quv::WorldInfoData& world = table.GetData(selectWorld);
  WorldTitle->SetText(Localized(world.name));
  rewardCnt->SetText(std::to_string(world.reward_value));
  rewardIcon->sprite = Config::GetRewardIcon(world.reward_type, world.reward_idx);
  SetWorldmap();

  // A clear begins on the stage that was left, unless that lies in the world before.
  const int stage = GameRoot::CurStageIdx();
  // Entering stage 14 walks from 13. Entering 11 cannot walk, since stage 10 is on another map, so
  // the marker appears on 11 directly.
  const bool walks = isClear && worlds::NodeOf(stage) > 1;
  const int startStage = walks ? stage - 1 : stage;
  PaintTerritories(startStage);
  userObj->SetLocalPosition(Anchor(worlds::NodeOf(startStage))->LocalPosition());
  if (isClear) StartTask(Showing(), GoToNextStage(walks, std::move(worldReward)));
}

void PopupWorldmap::SetWorldmap() {
  // With four landscapes, world 5 starts over with the first.
  landscape_->sprite = landscapes_.at((selectWorld - 1) % landscapes_.size());
  for (int node = 1; node <= worlds::kStagesPerWorld; ++node) {
    // The last node carries the reward and its tooltip; the others get an empty action, which
    // leaves their buttons dead.
    const Action touch = node == worlds::kStagesPerWorld ? Action([this] { ShowToolTip(); }) : nullptr;
    objList.at(node - 1)->SetStage(worlds::StageAt(selectWorld, node), touch, _bClear);
  }
}

void PopupWorldmap::PaintTerritories(int currentStage) const {
  for (int node = 1; node <= worlds::kStagesPerWorld; ++node) {
    const int stage = worlds::StageAt(selectWorld, node);
    // With 13 as the current stage, world 2 shows two cleared nodes, one current and seven locked.
    // World 1 is then all cleared and world 3 all locked.
    const TerritoryColor look =
        stage < currentStage ? kCleared : (stage == currentStage ? kCurrent : kLocked);
    MapObj->Find(FormatText("Stage/WorldMap_Territory{0}", node))->Get<Image>()->color = mapColors[look];
  }
}

Ref<Node> PopupWorldmap::Anchor(int node) const {
  return posTrans->Find(FormatText("Item_Stage{0}", node));
}

void PopupWorldmap::Browse(int step) {
  // There is no range check here: Show hides the arrow that would lead past either end.
  selectWorld += step;
  Show(false);
  ShowMarkerInOwnWorld();
}

void PopupWorldmap::ShowMarkerInOwnWorld() const {
  // Show places the marker by node alone, so in another world it would sit on a wrong stage unless
  // hidden. After a clear, the task decides when it appears.
  if (!_bClear) userObj->SetActive(selectWorld == worlds::WorldOf(GameRoot::CurStageIdx()));
}

void PopupWorldmap::ShowToolTip() {
  // Drops the timer of an earlier tap, so the tooltip stays for the full time after the latest
  // one.
  toolTip_.Clear();
  ToolTip->SetActive(true);
  After(toolTip_, kToolTipSeconds, [this] { ToolTip->SetActive(false); });
}

// The reward is taken by value because the task runs on after Show has returned.
Task PopupWorldmap::GoToNextStage(bool isAni, OwedReward worldReward) {
  const int stage = GameRoot::CurStageIdx();
  // The map is seen first with the stage that was left as the current one.
  if (isAni) {
    co_await Seconds(2);
    userObj->SetActive(true);
    co_await MoveLocal(userObj, Anchor(worlds::NodeOf(stage))->LocalPosition(), 3);
    // Repainted only when the marker arrives, so that the old stage looks current during the walk.
    PaintTerritories(stage);
    co_await Seconds(1);
  } else {
    userObj->SetActive(true);
    co_await ScaleTo(userObj, {1.2f, 1.2f}, 0.5f);
    co_await ScaleTo(userObj, {0.9f, 0.9f}, 0.3f);
    co_await Seconds(1);
    co_await ScaleTo(userObj, {1, 1}, 0.1f);
  }
  CheckReward(worldReward);
}

void PopupWorldmap::CheckReward(const OwedReward& worldReward) {
  // Without a reward the map closes at once; otherwise it waits until the reward popup has closed.
  if (!worldReward.Pending()) return Hide();
  Screens().OpenUI<PopupReward>(this, worldReward.Presenter(PopupReward::REWARD_TYPE::WORLDCLEAR),
                                [this] { Hide(); });
}

}  // namespace cellworks
