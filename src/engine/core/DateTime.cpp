/*
 * Converts between tick counts, calendar fields and spans of seconds. The two factories reject
 * input outside the calendar, while addition limits the span instead, so their results stay
 * between 0 and `kMaxTicks`. `ToCivil` uses `Date` to split a moment into its day and the seconds
 * since midnight.
 */
#include "engine/core/DateTime.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "engine/core/Saturate.h"

namespace cellworks {
namespace {

namespace chrono = std::chrono;

constexpr int64_t kTicksPerDay = 86'400 * kTicksPerSecond;
constexpr chrono::sys_days kFirstDay = chrono::year{1} / 1 / 1;

bool Within(int value, int low, int high) {
  return value >= low && value <= high;
}

}  // namespace

TimeSpan TimeSpan::FromSeconds(double seconds) {
  constexpr int64_t kMaxSeconds = DateTime::kMaxTicks / kTicksPerSecond;
  constexpr auto kLimit = static_cast<double>(kMaxSeconds);
  // NaN would pass through the clamp, and converting it to an integer is undefined.
  if (std::isnan(seconds)) return {};
  // Whole seconds apart, since a double cannot count the ticks of a long span exactly.
  double whole = 0;
  // Both parts keep the sign: -1.25 splits into -1 and -0.25, giving -12,500,000 ticks.
  const double fraction = std::modf(std::clamp(seconds, -kLimit, kLimit), &whole);
  return {static_cast<int64_t>(whole) * kTicksPerSecond + std::llround(fraction * kTicksPerSecond)};
}

int TimeSpan::WholeSeconds() const {
  return Saturate32(ticks / kTicksPerSecond);
}

std::optional<DateTime> DateTime::FromTicks(int64_t ticks) {
  if (ticks < 0 || ticks > kMaxTicks) return std::nullopt;
  return DateTime{ticks};
}

std::optional<DateTime> DateTime::FromCivil(const Civil& civil) {
  if (!Within(civil.year, 1, 9999) || !Within(civil.month, 1, 12) || !Within(civil.day, 1, 31) ||
      !Within(civil.hour, 0, 23) || !Within(civil.minute, 0, 59) || !Within(civil.second, 0, 59)) {
    return std::nullopt;
  }
  const chrono::year_month_day date = chrono::year{civil.year} / civil.month / civil.day;
  // The range test lets 30 February through; this rejects it.
  if (!date.ok()) return std::nullopt;
  const int64_t days = (chrono::sys_days{date} - kFirstDay).count();
  const int64_t seconds = (civil.hour * 60 + civil.minute) * 60 + civil.second;
  return DateTime{days * kTicksPerDay + seconds * kTicksPerSecond};
}

DateTime::Civil DateTime::ToCivil() const {
  const chrono::year_month_day date{kFirstDay + chrono::days{ticks / kTicksPerDay}};
  // Less than a day remains, so saturation cannot occur: 45,296 seconds become 12:34:56.
  const int seconds = (*this - Date()).WholeSeconds();
  return {static_cast<int>(date.year()),
          static_cast<int>(static_cast<unsigned>(date.month())),
          static_cast<int>(static_cast<unsigned>(date.day())),
          seconds / 3600,
          seconds / 60 % 60,
          seconds % 60};
}

DateTime DateTime::Date() const {
  return {ticks - ticks % kTicksPerDay};
}

DateTime operator+(DateTime moment, TimeSpan span) {
  // Limits the span, not the sum, so the addition cannot overflow as long as `moment` is in range.
  // Ticks of 5 plus a span of -8 give 0, which reads as "not set".
  return {moment.ticks + std::clamp(span.ticks, -moment.ticks, DateTime::kMaxTicks - moment.ticks)};
}

}  // namespace cellworks
