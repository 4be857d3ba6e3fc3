#pragma once

#include "engine/core/DateTime.h"

namespace cellworks {

// Once a second, turns stored moments into the count-downs and badges that screens show. It saves nothing.
class TimerSystem {
 public:
  // Every frame.
  void Tick();
  // Raises the badges of finished exchanges now.
  void CardExchangeUpdateImmediately();

  // The first 06:00 after `now`.
  static DateTime NextDailyReset(DateTime now);

 private:
  float deltaTime = 0;
};

}  // namespace cellworks
