/*
 * Looks up what a room or the event roulette is at a given level and what it needs to run by
 * itself. Numbers come straight from the data tables, and levels pass through BuffManager before
 * they are returned, so callers get buffed values. Event mode and the roulette room type decide
 * which table or record answers. Nothing is cached here.
 */
#include "state/RoomLevels.h"

#include <algorithm>

#include "app/GameRoot.h"
#include "data/StageInfoExtension.h"
#include "data/StageUpgradeExtension.h"
#include "data/Tables.h"
#include "state/UserDataSystem.h"
#include "world/BuffManager.h"

namespace cellworks {
namespace {

using Quv::Tables;

// Fills the fields by position, level first and count second. Both are ints, so reordering
// AutomationNeed would swap them without an error.
template <class Row>
AutomationNeed NeedOf(const Row& row) {
  return {row.card_level, row.card_count};
}

}  // namespace

Config::E_ROOMTYPE RoomTypeOf(int roomIdx) {
  return static_cast<Config::E_ROOMTYPE>(Tables::GetTable<Quv::RoomInfo>().GetData(roomIdx).type);
}

std::optional<Quv::StageUpgradeAlreadyData> BuffedRoomLevel(int roomIdx, int level) {
  const auto plain = Quv::StageUpgradeExtension::GetDataByRoom(roomIdx, level);
  if (!plain) return std::nullopt;
  return GameRoot::Instance().BuffManager.GetBuffValue(roomIdx, *plain);
}

// The next level is added in 64 bits and then saturated, so the largest int stays put and does not
// overflow.
Quv::StageUpgradeAlreadyData BuffedRouletteLevel(int rouletteIdx, int level) {
  const auto& row = Tables::GetTable<Quv::RouletteUpgrade>().GetData(level);
  return BuffManager::GetRouletteBuffData(rouletteIdx, {.level = level,
                                                        .nextLevel = Saturate32(int64_t{level} + 1),
                                                        .ObjectValue = row.value,
                                                        .UpgradePrice = row.cost,
                                                        .ProductionSpeed = static_cast<float>(row.speed)});
}

Ref<StaffedRecord> StaffOf(UserDataSystem& user, int roomIdx) {
  if (GameRoot::isEventMode && RoomTypeOf(roomIdx) == Config::E_ROULETTE_ROOM) return user.EvtRouletteData;
  return user.GetRoomData(roomIdx);
}

// An index of 0 or less is an empty seat and is never looked up. With cardLevel 5 and cardCount 2,
// seats {7, 0, 9} whose cards are at levels 5 and 6 meet the need.
bool AutomationNeed::IsMetBy(UserDataSystem& user, std::span<const int> cards) const {
  const auto qualifies = [&](int cardIdx) {
    const auto card = cardIdx > 0 ? user.GetManagerData(cardIdx) : nullptr;
    return card && card->ManagerLv >= cardLevel;
  };
  return std::ranges::count_if(cards, qualifies) >= cardCount;
}

std::optional<AutomationNeed> AutomationNeedOf(int roomIdx, int level) {
  if (RoomTypeOf(roomIdx) == Config::E_ROULETTE_ROOM) {
    return NeedOf(Tables::GetTable<Quv::RouletteUpgrade>().GetData(level));
  }
  // In the normal game the need hangs on the room's layer in the current stage, and `level` is
  // ignored.
  if (!GameRoot::isEventMode) {
    const int stage = GameRoot::CurStageIdx();
    return NeedOf(Tables::GetTable<Quv::StageInfo>().GetData(
        stage, Quv::StageInfoExtension::GetLayerByObjIdx(stage, roomIdx)));
  }
  // The last row that fits wins, so the rows must be in ascending level order. With rules at 10,
  // 25 and 50, level 30 takes the rule of 25 and level 9 takes none.
  const Quv::EventRoomAutoData* reached = nullptr;
  for (const auto& row : Tables::GetTable<Quv::EventRoomAuto>().DataList()) {
    if (row.level <= level) reached = &row;
  }
  return reached ? std::optional(NeedOf(*reached)) : std::nullopt;
}

}  // namespace cellworks
