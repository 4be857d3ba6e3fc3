#pragma once

#include <cstdint>

// The one random generator. A seed gives the same draws on every machine.
namespace cellworks::Random {

void Seed(uint64_t seed);

// From `low` to `high`, both included; `low` when the range is empty.
int Between(int low, int high);
int64_t Between64(int64_t low, int64_t high);

// From 0 up to, but not including, `count`; 0 when there is nothing to choose from.
int Below(int64_t count);

// From `low` up to `high`.
float Real(float low = 0, float high = 1);

}  // namespace cellworks::Random
