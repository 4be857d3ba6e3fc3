#pragma once

#include <deque>

#include "app/ui/UIBase.h"
#include "engine/core/BigInt.h"

namespace cellworks {

class HUDQuestComponent;

// The toasts that show a quest's progress above the popups that caused it: booked first, then played in
// order.
class HUDQuestNotification : public Quv::UIBase {
 public:
  static constexpr Quv::UIPathAttribute kPath{"UI/Page/HUDQuestNotification", true};

  // A second booking of a quest extends the first, so one toast covers both gains.
  void ShowBooking(int questOrder, const BigInt& prevValue, const BigInt& curValue);
  void ShowByBooking();
  // Drops the bookings and the toast that is playing.
  void Clear();

  void Bind(Fields& fields) override;

 protected:
  // A toast cannot go on where hiding the page cut it off.
  void OnShowBefore() override { Clear(); }

 private:
  struct QuestNoti {
    int questOrder = 0;
    BigInt prevQuestValue;
    BigInt curQuestValue;
  };

  void OnToastEnd();

  Ref<HUDQuestComponent> questComponent;
  // While it is set, the first booking is the one that plays.
  bool running = false;
  std::deque<QuestNoti> notiBookingList;
};

}  // namespace cellworks
