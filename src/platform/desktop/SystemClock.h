#pragma once

#include "platform/Clock.h"

namespace cellworks::platform {

// The machine's clock. `SinceStart` moves only at `Tick`, so after a suspend the game can still be told that
// it left at the moment of its last frame.
class SystemClock : public Clock {
 public:
  SystemClock();

  DateTime UtcNow() const override;
  DateTime ToLocal(DateTime utc) const override;
  TimeSpan SinceStart() const override { return lastTick_ - start_; }

  TimeSpan SinceTick() const;
  // Returns the time since the tick before.
  TimeSpan Tick();

 private:
  TimeSpan start_;
  TimeSpan lastTick_;
};

}  // namespace cellworks::platform
