#pragma once

#include <vector>

#include "state/records/GameNotificationData.h"

namespace cellworks {

class GameNotificationComponent;

// Raises and clears the red dots. Their records are in the player state, one list for each mode, and every
// operation works on the list of the mode in play. A passive badge is only as fresh as its last check.
class GameNotificationSystem {
 public:
  using NotificationCategory = cellworks::NotificationCategory;
  using NotificationType = cellworks::NotificationType;

  void AddOnceNotification(NotificationCategory category) const;
  void RemoveOnceNotification(NotificationCategory category) const;
  void SetOnceNotification(NotificationCategory category, bool raised) const {
    raised ? AddOnceNotification(category) : RemoveOnceNotification(category);
  }
  // Recomputes the passive badges of one category, or `All`. Other categories are left alone.
  void CheckNotification(NotificationCategory category) const;

  void CardLevelUpPossibleCheck() const;
  void EquipCardLevelupCheck() const;
  void CardDeployPossibleCheck() const;
  // Always writes the normal game's list.
  void StakeOutLevelupCheck() const;
  void AbilityLevelPossibleCheck() const;
  void RoulettePossibleCheck() const;
  void RoomRewardPossibleCheck() const;
  void TowerUpPossibleCheck() const;

  void RegisterComponent(GameNotificationComponent& marker);
  // Redraws every marker, which a change of mode does not do by itself.
  void RefreshComponent();

 private:
  std::vector<Ref<GameNotificationComponent>> loadedNotiComponent;
};

}  // namespace cellworks
