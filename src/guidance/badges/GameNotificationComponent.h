#pragma once

#include <vector>

#include "engine/scene/Component.h"
#include "state/records/GameNotificationData.h"

namespace cellworks {

// A red dot: its node is active while a badge of the mode in play matches one of its references. A template
// lists whole categories in `refList`.
class GameNotificationComponent : public Component {
 public:
  struct NotificationData {
    NotificationCategory category = NotificationCategory::All;
    // -1 matches every badge of the category.
    int refIndex = -1;
    int refGroupIndex = -1;
  };

  // Narrows a category to one room or card. A reference that exists keeps its seat, `groupIdx`.
  void SetRefIndex(NotificationCategory category, int idx, int groupIdx);
  void RefreshData() const;

  void Bind(Fields& fields) override;

 protected:
  void OnCreate() override;

 private:
  void Watch();

  std::vector<NotificationData> refList;
  bool watching_ = false;
};

}  // namespace cellworks
