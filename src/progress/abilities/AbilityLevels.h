#pragma once

#include <cstdint>

#include "data/rows/CardRows.h"

namespace cellworks::AbilityLevels {

// `level` is the level owned, 0 before the first purchase.
inline int64_t NextPrice(const Quv::AbilityData& row, int level) {
  return row.cost + int64_t{row.upgrade_cost} * level;
}

// The top level is `max_level` + 1, and nothing is sold above it.
inline bool IsTop(const Quv::AbilityData& row, int level) {
  return level > row.max_level;
}

}  // namespace cellworks::AbilityLevels
