#pragma once

#include "engine/core/DateTime.h"

namespace cellworks::platform {

// The device's clock and time zone.
class Clock {
 public:
  virtual ~Clock() = default;

  virtual DateTime UtcNow() const = 0;
  virtual DateTime ToLocal(DateTime utc) const = 0;
  // The real time since this run of the game began. It goes on in the background and through a suspend, and
  // setting the device's clock does not move it.
  virtual TimeSpan SinceStart() const = 0;

  DateTime LocalNow() const { return ToLocal(UtcNow()); }
};

}  // namespace cellworks::platform
