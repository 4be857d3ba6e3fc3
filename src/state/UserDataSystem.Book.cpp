/*
 * Keeps the book entries, whose rewards come back after a cool-down, and the points that raise the
 * IAP tower. An entry is found by world and place, and earning its reward restarts the cool-down,
 * saves, and then refreshes the alarm, the badge and the timer of the book object.
 */
#include "state/UserDataSystem.h"
#include "app/GameRoot.h"
#include "state/Effects.h"
#include "state/TimeSystem.h"
#include "world/InGameBase.h"
#include "world/rooms/PrisonRoom.h"
#include "world/yard/BookObject.h"
#include "world/yard/CollectionAlarmManager.h"

namespace cellworks {
namespace {

constexpr int kStagesPerWorld = 10;

void StartCoolDown(BookData& entry) {
  entry.earnItemTime = TimeSystem::GetCurTime();
  // Refreshing with the start moment itself sets the remaining time at once, without waiting for
  // the next tick of TimerSystem.
  entry.RefreshRemainTime(entry.earnItemTime);
}

void AnnounceBookChange() {
  GameRoot::Instance().BookARSystem.CheckAlarm();
  state::CheckBadge(NotificationCategory::EarnRoomRewardPossible);
  const auto endRoom = InGameBase::Instance().GetPrisonRoomByType(Config::E_END_ROOM);
  // The end room or its book object may be absent, and then just the timer is skipped.
  if (const auto book = endRoom ? endRoom->GetIngameBookObj() : nullptr) {
    book->Get<BookObject>()->StartReddotTimer();
  }
}

}  // namespace

Ref<BookData> UserDataSystem::GetBookData(int stageIdx) {
  // Stages count from 1, hence the shift before dividing: stage 10 is world 1, place 10, and stage
  // 11 is world 2, place 1.
  return GetBookData((stageIdx - 1) / kStagesPerWorld + 1, (stageIdx - 1) % kStagesPerWorld + 1);
}

Ref<BookData> UserDataSystem::GetBookData(int worldIdx, int idx) {
  return BookData.Find([=](const auto& entry) { return entry.WorldIdx == worldIdx && entry.Idx == idx; });
}

Ref<BookData> UserDataSystem::AddBookData(int worldIdx, int idx) {
  cellworks::BookData entry;
  entry.WorldIdx = worldIdx;
  entry.Idx = idx;
  StartCoolDown(entry);
  Ref<cellworks::BookData> added = BookData.Add(entry);
  AnnounceBookChange();
  return added;
}

void UserDataSystem::EarnBookReward(int worldIdx, int idx) {
  // The entry must exist already, since the lookup is dereferenced unchecked.
  StartCoolDown(*GetBookData(worldIdx, idx));
  Save(SaveDataType::BookData);
  AnnounceBookChange();
}

void UserDataSystem::AddIAPPoint() {
  IAPPoint = state::SaturatedSum(IAPPoint, 1);
  state::CheckBadge(NotificationCategory::TowerUpPossible);
  Save(SaveDataType::UserData);
}

void UserDataSystem::StepUpIAPTower() {
  IAPPoint = state::SaturatedSum(IAPPoint, -1);
  IAPTowerStep = state::SaturatedSum(IAPTowerStep, 1);
  state::CheckBadge(NotificationCategory::TowerUpPossible);
  Save(SaveDataType::UserData);
}

}  // namespace cellworks
