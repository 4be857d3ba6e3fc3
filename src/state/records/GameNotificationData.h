#pragma once

#include "engine/core/Object.h"

namespace cellworks {

// A `Once` badge is raised and cleared by game code and is saved; a `Passive` one is recomputed.
enum class NotificationType { Once, Passive };

// The names are part of the save format.
enum class NotificationCategory {
  All,
  CardLevelUpPossible,
  CardDeployPossible,
  NewPackage,
  FreeADCardBox,
  FreeRandomCardADCount,
  BoostCnt,
  CardExchange,
  CardExchangeHotdog,
  CardExchangeComplete,
  EquipCardLevelupPossible,
  BookRewardPossible,
  StakeoutCardLevelupPossible,
  AbilityLevelPossible,
  RoulettePossible,
  EarnRoomRewardPossible,
  TowerUpPossible,
};

// A raised badge.
class GameNotificationData : public Object {
 public:
  GameNotificationData(NotificationType type, NotificationCategory category, int targetIdx = -1,
                       int targetGroupIdx = -1)
      : Type(type), Category(category), TargetIdx(targetIdx), TargetGroupIdx(targetGroupIdx) {}

  NotificationType Type;
  NotificationCategory Category;
  int TargetIdx;
  int TargetGroupIdx;
};

}  // namespace cellworks
