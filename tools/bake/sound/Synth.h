#pragma once

#include <cstdint>
#include <vector>

namespace cellworks::bake {

struct Score;

inline constexpr int kSampleRate = 22050;

// Mono samples whose loudest is the score's peak. An effect rings out to silence; what rings past the end of
// a loop sounds at its start, so the two ends meet.
std::vector<int16_t> Synthesise(const Score& score);

}  // namespace cellworks::bake
