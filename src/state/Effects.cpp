#include "state/Effects.h"

#include "app/GameRoot.h"
#include "app/widgets/ToastMessagePopup.h"
#include "guidance/GameNotificationSystem.h"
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
  CheckBadge(NotificationCategory::EquipCardLevelupPossible);
}

bool PayMoney(const BigInt& price) {
  UserDataSystem& user = GameRoot::Instance().UserData;
  if (price > user.Money.Get()) {
    ShowToast("str_toast_desc_nomoney", "str_toast_title_nomoney");
    return false;
  }
  user.ConsumMoney(price);
  return true;
}

}  // namespace cellworks::state
