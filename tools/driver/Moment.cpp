/*
 * Reads a moment with sscanf, whose seventh field catches anything after the seconds, so that a
 * trailing Z makes seven and is refused.
 */
#include "driver/Moment.h"

#include <cstdio>

namespace cellworks {

std::optional<DateTime> ParseMoment(const std::string& text) {
  DateTime::Civil civil;
  char extra = 0;
  const int fields = std::sscanf(text.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d%c", &civil.year, &civil.month,
                                 &civil.day, &civil.hour, &civil.minute, &civil.second, &extra);
  return fields == 6 ? DateTime::FromCivil(civil) : std::nullopt;
}

}  // namespace cellworks
