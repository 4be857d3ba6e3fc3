#include "engine/core/Random.h"

#include <random>

#include "engine/core/Saturate.h"

namespace cellworks::Random {
namespace {

// The standard fixes this generator's output but not that of its distributions, so those are done by hand.
std::mt19937_64 generator;

}  // namespace

void Seed(uint64_t seed) {
  generator.seed(seed);
}

int64_t Between64(int64_t low, int64_t high) {
  if (high <= low) return low;
  const uint64_t count = static_cast<uint64_t>(high) - static_cast<uint64_t>(low) + 1;
  const uint64_t draw = generator();
  return static_cast<int64_t>(static_cast<uint64_t>(low) + (count == 0 ? draw : draw % count));
}

int Between(int low, int high) {
  return static_cast<int>(Between64(low, high));
}

int Below(int64_t count) {
  return Saturate32(Between64(0, count - 1));
}

float Real(float low, float high) {
  constexpr int kSteps = 1 << 24;
  return low + (high - low) * (static_cast<float>(Below(kSteps)) / kSteps);
}

}  // namespace cellworks::Random
