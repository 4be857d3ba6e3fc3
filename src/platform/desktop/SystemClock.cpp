/*
 * Reads the system's clocks as ticks of 100 nanoseconds: game time from the boot clock, dates from
 * the real-time clock.
 */
#include "platform/desktop/SystemClock.h"

#include <ctime>
#include <utility>

namespace cellworks::platform {
namespace {

TimeSpan Read(clockid_t clock) {
  timespec time{};
  clock_gettime(clock, &time);
  // Half a second is 500,000,000 nanoseconds, and so 5,000,000 ticks.
  return {time.tv_sec * kTicksPerSecond + time.tv_nsec / 100};
}

// Unlike the monotonic clock, this one counts a suspend.
TimeSpan SinceBoot() {
  return Read(CLOCK_BOOTTIME);
}

}  // namespace

// Both take the same reading, so `SinceStart` begins at zero. `start_` must stay declared before
// `lastTick_`.
SystemClock::SystemClock() : start_(SinceBoot()), lastTick_(start_) {}

DateTime SystemClock::UtcNow() const {
  return DateTime{DateTime::kUnixEpochTicks} + Read(CLOCK_REALTIME);
}

DateTime SystemClock::ToLocal(DateTime utc) const {
  const auto seconds = static_cast<time_t>(utc.ToUnixSeconds());
  tm local{};
  // `tm_gmtoff` is in seconds east of UTC, with summer time included. If the conversion fails, UTC
  // is returned unchanged.
  return localtime_r(&seconds, &local) ? utc + TimeSpan{local.tm_gmtoff * kTicksPerSecond} : utc;
}

TimeSpan SystemClock::SinceTick() const {
  return SinceBoot() - lastTick_;
}

TimeSpan SystemClock::Tick() {
  const TimeSpan before = std::exchange(lastTick_, SinceBoot());
  return lastTick_ - before;
}

}  // namespace cellworks::platform
