/*
 * Switches a marker's node on and off from the badges in the player state. The first of OnCreate
 * and SetRefIndex to run starts the watch, which registers the marker and listens to both badge
 * lists. Changes to those lists and to the references end in RefreshData, which tests the current
 * list against `refList`.
 */
#include "guidance/badges/GameNotificationComponent.h"

#include <algorithm>

#include "app/GameRoot.h"
#include "engine/templates/Fields.h"
#include "guidance/badges/GameNotificationSystem.h"
#include "state/UserDataSystem.h"
#include "state/save/BadgeNames.h"

namespace cellworks {

CELLWORKS_COMPONENT(GameNotificationComponent);

void GameNotificationComponent::Bind(Fields& fields) {
  std::vector<NotificationCategory> categories;
  fields.Read("refList", categories, Fields::Need::Optional);
  for (const NotificationCategory category : categories) refList.push_back({category});
}

void GameNotificationComponent::OnCreate() {
  Watch();
  RefreshData();
}

void GameNotificationComponent::Watch() {
  // SetRefIndex can come before OnCreate; without this test the signals would be connected twice.
  if (std::exchange(watching_, true)) return;
  GameRoot& root = GameRoot::Instance();
  root.NotificationSystem.RegisterComponent(*this);
  root.UserData.GameNotifications.Changed.Connect(this, [this] { RefreshData(); });
  root.UserData.EvtGameNotifications.Changed.Connect(this, [this] { RefreshData(); });
}

void GameNotificationComponent::SetRefIndex(NotificationCategory category, int idx, int groupIdx) {
  // The search goes by category alone, so an entry that Bind made with index -1 is narrowed in
  // place rather than joined by a second one.
  if (const auto known = std::ranges::find(refList, category, &NotificationData::category);
      known != refList.end()) {
    known->refIndex = idx;
  } else {
    refList.push_back({category, idx, groupIdx});
  }
  // A marker that hides itself before its first activation would never be created.
  Watch();
  RefreshData();
}

void GameNotificationComponent::RefreshData() const {
  const auto referred = [this](const GameNotificationData& badge) {
    return std::ranges::any_of(refList, [&](const NotificationData& ref) {
      if (ref.category != badge.Category) return false;
      // A reference to index 4, group 2 matches a badge for target 4 whose group is 2 or -1, but
      // not one whose group is 3.
      return ref.refIndex == -1 ||
             (ref.refIndex == badge.TargetIdx &&
              (badge.TargetGroupIdx == -1 || badge.TargetGroupIdx == ref.refGroupIndex));
    });
  };
  SetActive(std::ranges::any_of(GameRoot::Instance().UserData.CurGameNotifications(), referred));
}

}  // namespace cellworks
