#pragma once

#include <optional>
#include <string>

#include "engine/core/DateTime.h"

namespace cellworks {

// A moment such as 2027-01-04T12:00:00, or none.
std::optional<DateTime> ParseMoment(const std::string& text);

}  // namespace cellworks
