#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/core/Random.h"

namespace cellworks {

// One of the rows, each as likely as its `weight` says; null when they have no weight at all.
template <class Row>
const Row* DrawByWeight(const std::vector<const Row*>& rows, int Row::*weight) {
  int64_t total = 0;
  for (const Row* row : rows) total += std::max(row->*weight, 0);
  int64_t draw = Random::Between64(1, total);
  for (const Row* row : rows) {
    draw -= std::max(row->*weight, 0);
    if (draw <= 0) return row;
  }
  return nullptr;
}

}  // namespace cellworks
