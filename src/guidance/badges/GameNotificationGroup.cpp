/*
 * Lights one dot of a row to show which seat a badge points at. RefreshData asks MarkedSeat for a
 * number and activates the dot at that place in `notiObjs`, so the order in which dots are bound
 * or added decides their seats. SetRefIndex refreshes at once, but a dot given to AddNotiObject
 * keeps its state until the next refresh.
 */
#include "guidance/badges/GameNotificationGroup.h"

#include <algorithm>

#include "app/GameRoot.h"
#include "engine/templates/Fields.h"
#include "state/UserDataSystem.h"
#include "state/save/BadgeNames.h"

namespace cellworks {

CELLWORKS_COMPONENT(GameNotificationGroup);
CELLWORKS_COMPONENT(GameNotificationGroupElement);

void GameNotificationGroup::Bind(Fields& fields) {
  std::vector<NotificationCategory> categories;
  fields.Read("refList", categories, Fields::Need::Optional);
  for (const NotificationCategory category : categories) refList.push_back({category});
  CELLWORKS_BIND_OPTIONAL(fields, notiObjs);
}

void GameNotificationGroup::OnCreate() {
  GameRoot::Instance().UserData.GameNotifications.Changed.Connect(this, [this] { RefreshData(); });
  RefreshData();
}

void GameNotificationGroup::SetRefIndex(NotificationCategory category, int idx) {
  if (const auto known = std::ranges::find(refList, category, &NotificationData::category);
      known != refList.end()) {
    known->refIndex = idx;
  } else {
    refList.push_back({category, idx});
  }
  RefreshData();
}

void GameNotificationGroup::AddNotiObject(Node& dot) {
  if (std::ranges::count(notiObjs, Ref(dot)) == 0) notiObjs.emplace_back(dot);
}

void GameNotificationGroup::RefreshData() {
  // Null entries go before the count, so the dots behind them move down a seat.
  std::erase(notiObjs, nullptr);
  const int marked = MarkedSeat();
  int seat = 0;
  // With 2 marked, the second dot alone is lit; 0 or -1 equals no seat and turns them all off.
  for (const Ref<Node>& dot : notiObjs) dot->SetActive(++seat == marked);
}

int GameNotificationGroup::MarkedSeat() const {
  for (const GameNotificationData& badge : GameRoot::Instance().UserData.CurGameNotifications()) {
    for (const NotificationData& ref : refList) {
      if (ref.category == badge.Category && (ref.refIndex == -1 || ref.refIndex == badge.TargetIdx)) {
        // The first match in badge order decides, whatever the order of `refList`.
        return badge.TargetGroupIdx;
      }
    }
  }
  return 0;
}

}  // namespace cellworks
