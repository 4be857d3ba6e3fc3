/*
 * Runs the game clock from one reading and turns date texts into DateTime. GetGoogleTime stores
 * the start moment in `standardTime`, and GetCurTime adds the device's running time to it, so
 * GetGoogleTime has to finish before the current time means anything.
 */
#include "state/TimeSystem.h"

#include <array>
#include <ctime>
#include <iomanip>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/core/Text.h"
#include "platform/Device.h"

namespace cellworks {
namespace {

// Between `least` and three numbers with `separator` between them; those left out are 0.
std::optional<std::array<int, 3>> ParseNumbers(std::string_view text, char separator, size_t least) {
  // Too few or too many parts, or one that is no number, reject the whole text. "10:30" with a
  // least of 2 gives {10, 30, 0}.
  const auto parts = Split(text, separator);
  std::array<int, 3> numbers{};
  if (parts.size() < least || parts.size() > numbers.size()) return std::nullopt;
  for (size_t i = 0; i < parts.size(); ++i) {
    const auto number = ParseInt(parts[i]);
    if (!number) return std::nullopt;
    numbers[i] = *number;
  }
  return numbers;
}

}  // namespace

Task TimeSystem::GetGoogleTime(Action onLoad) {
  platform::Device& device = platform::Device::Instance();
  std::optional<DateTime> utc;
  if (!device.settings.time_url.empty()) {
    platform::HttpResponse response;
    co_await device.http.Get(device.settings.time_url, response);
    if (response.Succeeded()) utc = ParseHttpDate(response.headers["date"]);
    if (!utc) log::Warn("No network time: the device's clock stands in");
  }
  // Both terms are read after the wait, so the request's duration does not skew the clock. If it
  // is 12:00:00 after 40 seconds of running, 11:59:20 is stored, and at 100 seconds the clock
  // reads 12:01:00.
  standardTime = device.clock.ToLocal(utc.value_or(device.clock.UtcNow())) - device.clock.SinceStart();
  Run(onLoad);
}

DateTime TimeSystem::GetCurTime() {
  return standardTime + platform::Device::Instance().clock.SinceStart();
}

DateTime TimeSystem::GetConvertUSTimeFromString(std::string_view strTime) {
  const auto words = Words(strTime);
  if (words.empty() || words.size() > 3) return {};
  const auto date = ParseNumbers(words[0], '/', 3);
  // A date alone means midnight.
  const auto time = ParseNumbers(words.size() > 1 ? words[1] : "0:0", ':', 2);
  if (!date || !time) return {};

  const auto [month, day, year] = *date;
  auto [hour, minute, second] = *time;
  if (words.size() == 3) {
    if ((words[2] != "AM" && words[2] != "PM") || hour > 12) return {};
    // The remainder turns 12 into 0 first: 12 AM becomes 0, 12 PM becomes 12 and 3 PM becomes 15.
    hour = hour % 12 + (words[2] == "PM" ? 12 : 0);
  }
  return DateTime::FromCivil({year, month, day, hour, minute, second}).value_or(DateTime{});
}

std::optional<DateTime> TimeSystem::ParseHttpDate(std::string_view text) {
  constexpr std::string_view kExample = "Sun, 06 Nov 1994 08:49:37 GMT";
  // The format has a fixed width, and get_time alone would accept extra text after the match.
  if (text.size() != kExample.size()) return std::nullopt;
  std::istringstream in{std::string(text)};
  // Day and month names are read by locale, and HTTP dates are in English.
  in.imbue(std::locale::classic());
  std::tm parts{};
  if (!(in >> std::get_time(&parts, "%a, %d %b %Y %H:%M:%S GMT"))) return std::nullopt;
  // std::tm counts years from 1900 and months from 0, so 94 and 10 become 1994 and 11.
  return DateTime::FromCivil(
      {parts.tm_year + 1900, parts.tm_mon + 1, parts.tm_mday, parts.tm_hour, parts.tm_min, parts.tm_sec});
}

}  // namespace cellworks
