#pragma once

#include <cstdint>
#include <limits>
#include <type_traits>
#include <utility>

namespace cellworks {

// The one narrowing to 32 bits: a value out of range becomes the nearest limit, a fraction is dropped, NaN is
// 0. `BigInt` has its overload beside it.
template <class T>
requires std::is_arithmetic_v<T>
constexpr int Saturate32(T value) {
  constexpr int kMin = std::numeric_limits<int>::min();
  constexpr int kMax = std::numeric_limits<int>::max();
  if constexpr (std::is_floating_point_v<T>) {
    if (value != value) return 0;  // NOLINT(misc-redundant-expression)
    if (value <= static_cast<T>(kMin)) return kMin;
    if (value >= static_cast<T>(kMax)) return kMax;
  } else {
    if (std::cmp_less(value, kMin)) return kMin;
    if (std::cmp_greater(value, kMax)) return kMax;
  }
  return static_cast<int>(value);
}

}  // namespace cellworks
