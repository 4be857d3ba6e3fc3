#pragma once

#include "platform/Clock.h"

namespace cellworks::platform {

// A clock that moves only when it is told to.
class SimulatedClock : public Clock {
 public:
  explicit SimulatedClock(DateTime localNow, TimeSpan zoneOffset = {})
      : utcNow_(localNow - zoneOffset), zoneOffset_(zoneOffset) {}

  DateTime UtcNow() const override { return utcNow_; }
  DateTime ToLocal(DateTime utc) const override { return utc + zoneOffset_; }
  TimeSpan SinceStart() const override { return sinceStart_; }

  void Advance(TimeSpan span) {
    utcNow_ = utcNow_ + span;
    sinceStart_ = sinceStart_ + span;
  }
  // As a player would in the device's settings: no real time passes.
  void Set(DateTime localNow) { utcNow_ = localNow - zoneOffset_; }
  void BeginRun() { sinceStart_ = {}; }

 private:
  DateTime utcNow_;
  TimeSpan zoneOffset_;
  TimeSpan sinceStart_;
};

}  // namespace cellworks::platform
