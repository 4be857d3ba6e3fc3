#pragma once

#include <optional>
#include <span>

#include "engine/core/Object.h"

namespace cellworks {

class StaffedRecord;
class UserDataSystem;

// The level and seats of a room of the mode in play, or of the event roulette; none without a record.
Ref<StaffedRecord> StaffOf(UserDataSystem& user, int roomIdx);

// What makes a room or the event roulette run by itself: so many seated cards of at least this level.
struct AutoRule {
  int cardLevel = 0;
  int cardCount = 0;

  // None for a room that nothing automates. In event mode a `targetLevel` of 1 or more stands for the room's
  // own level.
  static std::optional<AutoRule> Of(UserDataSystem& user, int roomIdx, int targetLevel = -1);

  bool IsMetBy(UserDataSystem& user, std::span<const int> cards) const;
};

}  // namespace cellworks
