/*
 * Queues quest toasts and plays them one at a time on a single card. `ShowBooking` only records;
 * `ShowByBooking` starts the first booking worth showing, and `OnToastEnd` removes it and starts
 * the next.
 */
#include "progress/hud/HUDQuestNotification.h"

#include <algorithm>

#include "data/Tables.h"
#include "engine/templates/Fields.h"
#include "progress/hud/HUDQuestComponent.h"
#include "progress/quests/QuestSystem.h"

namespace cellworks {

CELLWORKS_COMPONENT(HUDQuestNotification);

void HUDQuestNotification::Bind(Fields& fields) {
  UIBase::Bind(fields);
  CELLWORKS_BIND(fields, questComponent);
}

void HUDQuestNotification::ShowBooking(int questOrder, const BigInt& prevValue, const BigInt& curValue) {
  const auto booking = std::ranges::find(notiBookingList, questOrder, &QuestNoti::questOrder);
  if (booking == notiBookingList.end()) {
    notiBookingList.push_back({questOrder, prevValue, curValue});
  } else {
    // Bookings of 3 to 4 and then 4 to 5 become one toast from 3 to 5.
    booking->curQuestValue = std::max(booking->curQuestValue, curValue);
  }
}

void HUDQuestNotification::ShowByBooking() {
  if (running) return;
  while (!notiBookingList.empty()) {
    const QuestNoti& head = notiBookingList.front();
    const Quv::StageQuestData* row = QuestSystem::RowOf(head.questOrder);
    // A quest already at its target before the gain gets no toast: 12 to 13 of 10 is dropped.
    if (row && head.prevQuestValue < row->quest_value) {
      running = true;
      questComponent->SetActive(true);
      return questComponent->SetToast(
          head.questOrder, head.prevQuestValue, [this] { return notiBookingList.front().curQuestValue; },
          [this] { OnToastEnd(); });
    }
    notiBookingList.pop_front();
  }
  questComponent->SetActive(false);
}

void HUDQuestNotification::OnToastEnd() {
  notiBookingList.pop_front();
  // Must be reset first, or `ShowByBooking` would return at once.
  running = false;
  ShowByBooking();
}

void HUDQuestNotification::Clear() {
  notiBookingList.clear();
  running = false;
  // Also drops the card's end action, which would otherwise pop from the emptied list.
  questComponent->Init();
  questComponent->SetActive(false);
}

}  // namespace cellworks
