#pragma once

#include <compare>
#include <cstdint>
#include <optional>

namespace cellworks {

inline constexpr int64_t kTicksPerSecond = 10'000'000;

// A length of time in ticks of 100 nanoseconds.
struct TimeSpan {
  int64_t ticks = 0;

  // Limited to the 10,000 years that a `DateTime` spans.
  static TimeSpan FromSeconds(double seconds);
  static TimeSpan FromHours(double hours) { return FromSeconds(hours * 3600); }
  static TimeSpan FromDays(double days) { return FromHours(days * 24); }

  double TotalSeconds() const { return static_cast<double>(ticks) / kTicksPerSecond; }
  // Truncated toward zero, and saturated.
  int WholeSeconds() const;

  friend TimeSpan operator+(TimeSpan a, TimeSpan b) { return {a.ticks + b.ticks}; }
  friend TimeSpan operator-(TimeSpan a, TimeSpan b) { return {a.ticks - b.ticks}; }
  friend auto operator<=>(TimeSpan, TimeSpan) = default;
};

// A wall-clock moment without a time zone, in ticks since the start of the year 1. Zero means "not set".
// Arithmetic stays within the years 1 to 9999.
struct DateTime {
  struct Civil {
    int year = 1;
    int month = 1;
    int day = 1;
    int hour = 0;
    int minute = 0;
    int second = 0;
  };

  static constexpr int64_t kMaxTicks = 3'155'378'975'999'999'999;
  static constexpr int64_t kUnixEpochTicks = 621'355'968'000'000'000;

  int64_t ticks = 0;

  // These two give none for what lies outside the calendar.
  static std::optional<DateTime> FromTicks(int64_t ticks);
  static std::optional<DateTime> FromCivil(const Civil& civil);
  static DateTime FromUnixSeconds(double seconds) { return DateTime{kUnixEpochTicks}.AddSeconds(seconds); }

  bool IsSet() const { return ticks != 0; }
  Civil ToCivil() const;
  double ToUnixSeconds() const { return (*this - DateTime{kUnixEpochTicks}).TotalSeconds(); }
  // The midnight at which this day began.
  DateTime Date() const;

  DateTime AddSeconds(double seconds) const { return *this + TimeSpan::FromSeconds(seconds); }
  DateTime AddHours(double hours) const { return *this + TimeSpan::FromHours(hours); }
  DateTime AddDays(double days) const { return *this + TimeSpan::FromDays(days); }

  friend DateTime operator+(DateTime moment, TimeSpan span);
  friend DateTime operator-(DateTime moment, TimeSpan span) { return moment + TimeSpan{-span.ticks}; }
  friend TimeSpan operator-(DateTime a, DateTime b) { return {a.ticks - b.ticks}; }
  friend auto operator<=>(DateTime, DateTime) = default;
};

}  // namespace cellworks
