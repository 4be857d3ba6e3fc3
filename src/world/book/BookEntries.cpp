/*
 * Answers questions about entries of the collection book from its table and the player's saved
 * book data. Nothing is cached, so each answer follows the stage index and the entries as they
 * stand. An entry is saved when it is installed, so finding one is the test for that, and the
 * cat's condition is a count of its world's saved pieces.
 */
#include "world/book/BookEntries.h"

#include <algorithm>

#include "app/GameRoot.h"
#include "data/Tables.h"
#include "engine/core/Text.h"
#include "guidance/badges/GameNotificationSystem.h"
#include "state/TimeSystem.h"
#include "state/UserDataSystem.h"
#include "world/yard/CollectionAlarmManager.h"

namespace cellworks::book {

const Quv::CollectionData& Row(int world, int idx) {
  return Quv::Tables::GetTable<Quv::Collection>().GetData(world, idx);
}

int CoinOf(const Quv::CollectionData& row) {
  return row.coin_type == 1 ? Config::ROULETTE_COIN_IDX : Config::MINIGAME_COIN_IDX;
}

std::string CatAtlas(int world) {
  return FormatText("Cat_Room_{0:D2}", world);
}

std::string CatPicture(int world) {
  return CatAtlas(world) + "_Idle_1_01";
}

bool IsInstalled(int world, int idx) {
  return static_cast<bool>(GameRoot::Instance().UserData.GetBookData(world, idx));
}

int InstalledPieces(int world) {
  const auto& entries = GameRoot::Instance().UserData.BookData;
  return static_cast<int>(std::count_if(entries.begin(), entries.end(), [world](const BookData& entry) {
    return entry.WorldIdx == world && entry.Idx != kCat;
  }));
}

bool CanInstall(int world, int idx) {
  // Strictly less, because the stage in play is not passed: at stage index 5, stage 4 qualifies
  // and stage 5 does not. The result stays true after the installation.
  const bool passed = StageOf(world, idx) < GameRoot::Instance().UserData.StageIdx.Get();
  return passed && (idx != kCat || InstalledPieces(world) == kPieces);
}

bool HasSomethingToTake() {
  UserDataSystem& user = GameRoot::Instance().UserData;
  for (const BookData& entry : user.BookData) {
    // An entry whose time is up at this very second counts as ready.
    const DateTime due = entry.earnItemTime.AddSeconds(Row(entry.WorldIdx, entry.Idx).cooltime);
    if (entry.isReceive == 0 || due <= TimeSystem::GetCurTime()) return true;
  }
  for (int stage = 1; stage < user.StageIdx.Get(); ++stage) {
    if (!user.GetBookData(stage)) return true;
  }
  return false;
}

void RecheckAlerts() {
  GameRoot::Instance().NotificationSystem.CheckNotification(NotificationCategory::EarnRoomRewardPossible);
  GameRoot::Instance().BookARSystem.CheckAlarm();
}

}  // namespace cellworks::book
