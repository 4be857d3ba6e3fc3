#pragma once

#include "engine/core/BigInt.h"
#include "state/SaveDataType.h"
#include "state/records/GameNotificationData.h"

// What several of the player state's operations set off in the rest of the game.
namespace cellworks::state {

void Save(SaveDataType type);
void CheckBadge(NotificationCategory category);
void CheckSeatBadges();
// Every badge that a card's level decides, by the rule that the start applies.
void CheckCardLevelBadges();
// Takes the price from the player's money, or says that it is short.
bool PayMoney(const BigInt& price);

inline int SaturatedSum(int a, int64_t b) {
  return Saturate32(a + b);
}

}  // namespace cellworks::state
