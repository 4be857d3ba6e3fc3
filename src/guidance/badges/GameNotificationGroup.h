#pragma once

#include <vector>

#include "engine/scene/Node.h"
#include "state/records/GameNotificationData.h"

namespace cellworks {

// Shows one of several dots: the one whose number, from 1, is the seat of the first matching badge. It only
// notices changes of the normal game's badges.
class GameNotificationGroup : public Component {
 public:
  struct NotificationData {
    NotificationCategory category = NotificationCategory::All;
    // -1 matches every badge of the category.
    int refIndex = -1;
  };

  void SetRefIndex(NotificationCategory category, int idx);
  void AddNotiObject(Node& dot);
  void RefreshData();

  void Bind(Fields& fields) override;

 protected:
  void OnCreate() override;

 private:
  // 0 or less when no dot is due.
  int MarkedSeat() const;

  std::vector<NotificationData> refList;
  std::vector<Ref<Node>> notiObjs;
};

// Tags a dot of a group.
class GameNotificationGroupElement : public Component {};

}  // namespace cellworks
