/*
 * Turns amounts and durations into short texts, sorts a movement into one of eight directions, and
 * converts times. `UnitOf` and `FormatDuration` do the work behind the longer formats. The clock
 * at the end holds the only state: `StartGameTime` stores a base, to which `GetCurTime` adds the
 * device's running time.
 */
#include "app/Utility.h"

#include <fmt/core.h>

#include <array>
#include <cmath>
#include <numbers>

#include "engine/scene/Node.h"
#include "platform/Device.h"

namespace cellworks::Quv::Utility {
namespace {

constexpr size_t kLetters = 26;
constexpr size_t kPairs = kLetters * kLetters;
// 26 single letters and three tiers of 676 pairs, 2054 units in all.
constexpr size_t kLastUnit = kLetters + 3 * kPairs;

double StandardUtcTime = 0;

// `group` counts the thousands from 1.
std::string UnitOf(size_t group) {
  const auto letter = [](char first, size_t index) { return static_cast<char>(first + index); };
  if (group <= kLetters) return {letter('a', group - 1)};
  // Group 27 gives tier 0 and pair 0, "aa"; 703 gives tier 1, "Aa"; 1379 gives tier 2, "AA".
  const size_t tier = (group - kLetters - 1) / kPairs;
  const size_t pair = (group - kLetters - 1) % kPairs;
  return {letter(tier >= 1 ? 'A' : 'a', pair / kLetters), letter(tier >= 2 ? 'A' : 'a', pair % kLetters)};
}

// Up to `count` parts, starting with days, hours or minutes as the length asks.
std::string FormatDuration(int seconds, size_t count) {
  const std::array parts{seconds / 86400, seconds / 3600 % 24, seconds / 60 % 60, seconds % 60};
  // Lengths under an hour start with minutes even when there are none: 45 seconds give "0m 45s"
  // with two parts and "0m" with one.
  const size_t first = seconds >= 86400 ? 0 : seconds >= 3600 ? 1 : 2;
  std::string text;
  for (size_t i = first; i < std::min(first + count, parts.size()); ++i) {
    text += fmt::format("{}{}{}", i == first ? "" : " ", parts[i], "dhms"[i]);
  }
  return text;
}

}  // namespace

std::string CalculateMoneyToString(const BigInt& amount) {
  if (amount.Sign() < 0) return '-' + CalculateMoneyToString(-amount);
  std::string digits = amount.ToString();
  if (digits.size() <= 3) return digits;
  // 1234567 has 7 digits, so the group is 2 and 1 digit leads: "1.2b". Past the last unit the
  // group stays put and more digits lead.
  const size_t group = std::min((digits.size() - 1) / 3, kLastUnit);
  const size_t lead = digits.size() - 3 * group;
  return digits.substr(0, lead) + '.' + digits[lead] + UnitOf(group);
}

std::string GetTimeStringFormattingShort(int seconds) {
  return FormatDuration(seconds, 2);
}
std::string GetTimeStringFormattingTooShort(int seconds) {
  return FormatDuration(seconds, 1);
}
std::string GetTimeStringFormattingLong(int seconds) {
  return FormatDuration(seconds, 4);
}
std::string CycleTimeToString(float seconds) {
  return fmt::format("{:.1f}s", seconds);
}

DIRECTION GetDirectionEightWay(Vec2 begin, Vec2 end, int threshold) {
  using enum DIRECTION;
  constexpr std::array kSectors{RIGHT, RIGHT_UP, UP, LEFT_UP, LEFT, LEFT_DOWN, DOWN, RIGHT_DOWN};
  const Vec2 way = end - begin;
  if (way.Length() < static_cast<float>(threshold)) return CENTER;
  const auto degrees = static_cast<int>(std::nearbyint(std::atan2(way.y, way.x) * 180 / std::numbers::pi));
  // Adding 360 keeps the sum positive, and 23 centres the sectors: 21 degrees give 404 / 45 = 8,
  // index 0, `RIGHT`; 22 give 405 / 45 = 9, index 1, `RIGHT_UP`.
  return kSectors[(degrees + 360 + 23) / 45 % kSectors.size()];
}

Vec2 worldToLocalUISpace(const Node& parentT, Vec2 worldPos) {
  return parentT.ToLocal(worldPos);
}

DateTime ConvertFromUnixTimestamp(double timestamp, bool _local) {
  const DateTime utc = DateTime::FromUnixSeconds(timestamp);
  return _local ? platform::Device::Instance().clock.ToLocal(utc) : utc;
}

double ConvertToUnixTimestamp(DateTime date) {
  return std::floor(date.ToUnixSeconds());
}

void StartGameTime() {
  StandardUtcTime = ConvertToUnixTimestamp(platform::Device::Instance().clock.UtcNow());
}

// Before `StartGameTime` the base is 0 and this is only the time since start.
double GetCurTime() {
  return StandardUtcTime + platform::Device::Instance().clock.SinceStart().TotalSeconds();
}

}  // namespace cellworks::Quv::Utility
