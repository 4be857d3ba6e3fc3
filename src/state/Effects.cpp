/*
 * Gives the player state's operations short calls into saving, badges and payment, all reached
 * through the game root.
 */
#include "state/Effects.h"

#include "app/GameRoot.h"
#include "app/ui/ToastMessagePopup.h"
#include "guidance/badges/GameNotificationSystem.h"
#include "state/UserDataSystem.h"

namespace cellworks::state {

void Save(SaveDataType type) {
  GameRoot::Instance().UserData.Save(type);
}

void CheckBadge(NotificationCategory category) {
  GameRoot::Instance().NotificationSystem.CheckNotification(category);
}

void CheckSeatBadges() {
  CheckBadge(NotificationCategory::CardDeployPossible);
  // Checked here and in `CheckCardLevelBadges`, as both the seating and the level of a card can
  // change it.
  CheckBadge(NotificationCategory::EquipCardLevelupPossible);
}

void CheckCardLevelBadges() {
  CheckBadge(NotificationCategory::CardLevelUpPossible);
  CheckBadge(NotificationCategory::EquipCardLevelupPossible);
  CheckBadge(NotificationCategory::StakeoutCardLevelupPossible);
}

bool PayMoney(const BigInt& price) {
  UserDataSystem& user = GameRoot::Instance().UserData;
  // A price equal to the money held is accepted. On a shortage nothing is taken, so callers must
  // grant only on true.
  if (price > user.Money.Get()) {
    ShowNoMoneyToast();
    return false;
  }
  user.ConsumMoney(price);
  return true;
}

}  // namespace cellworks::state
