#pragma once

#include <optional>
#include <span>

#include "data/Config.h"
#include "data/StageUpgradeAlreadyData.h"

namespace cellworks {

class StaffedRecord;
class UserDataSystem;

Config::E_ROOMTYPE RoomTypeOf(int roomIdx);
// The level and seats of a room of the mode in play, or of the event roulette; none without a record.
Ref<StaffedRecord> StaffOf(UserDataSystem& user, int roomIdx);
// A level of a room of the stage in play, with the room's buffs; none for a room without a curve.
std::optional<Quv::StageUpgradeAlreadyData> BuffedRoomLevel(int roomIdx, int level);
// A level of the event roulette, with the buffs of its cards.
Quv::StageUpgradeAlreadyData BuffedRouletteLevel(int rouletteIdx, int level);

// A room runs by itself while it seats `cardCount` cards of `cardLevel` or more.
struct AutomationNeed {
  int cardLevel = 0;
  int cardCount = 0;

  bool IsMetBy(UserDataSystem& user, std::span<const int> cards) const;
};

// What a room of the stage in play, or the event roulette, needs at a level. None for an event room below
// the first rule, which never runs by itself.
std::optional<AutomationNeed> AutomationNeedOf(int roomIdx, int level);

}  // namespace cellworks
