#pragma once

#include <optional>
#include <string_view>

#include "engine/core/DateTime.h"
#include "engine/core/Task.h"

namespace cellworks {

// The game's one clock, in local wall-clock time. It is set once at start-up and then follows the real time
// that passes, so changing the device's clock during play has no effect.
class TimeSystem {
 public:
  // Sets the clock from the network, or from the device when that gives no readable date in time.
  static Task GetGoogleTime(Action onLoad = {});
  static DateTime GetCurTime();
  // "MM/DD/YYYY" with an optional "HH:MM[:SS]" and "AM" or "PM"; any other text gives the zero moment.
  static DateTime GetConvertUSTimeFromString(std::string_view strTime);
  // "Sun, 06 Nov 1994 08:49:37 GMT", as universal time.
  static std::optional<DateTime> ParseHttpDate(std::string_view text);

 private:
  // The game's time when the device's running time was 0.
  static inline DateTime standardTime;
};

}  // namespace cellworks
