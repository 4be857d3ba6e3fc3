#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "engine/render/Spans.h"

// Kernels on 256-bit lanes for the paths of "engine/render/Lanes.h" and "engine/render/Runs.h", chosen while
// the game runs: only a processor with AVX2 runs them. Each gives the same bits as the narrow kernel it
// stands in for. They are defined apart, so that no code built for AVX2 is shared with the narrow paths.
namespace cellworks::spans::wide {

#if defined(__SSE2__) && defined(__GNUC__)

namespace detail {
extern bool isOn;
}

// Whether the kernels below are in use: on a processor with AVX2, unless `Allow(false)` turned them off.
inline bool IsOn() {
  return detail::isOn;
}

// Turns the kernels off, or back on where the processor has them, so that both paths can be compared.
void Allow(bool allowed);

// How many of the first `most`, at least 8, texels from `upper` and `lower` on are `above` and `below`, from
// the first on.
[[gnu::target("avx2")]] int CountSame(const Texel* upper, const Texel* lower, int most, uint32_t above,
                                      uint32_t below);

// The same from the texels at `upper` and `lower` back.
[[gnu::target("avx2")]] int CountSameBack(const Texel* upper, const Texel* lower, int most, uint32_t above,
                                          uint32_t below);

// The same for three rows of texels from `first`, `second` and `third` on, or back, all `value`.
[[gnu::target("avx2")]] int CountSame(const Texel* first, const Texel* second, const Texel* third, int most,
                                      uint32_t value);
[[gnu::target("avx2")]] int CountSameBack(const Texel* first, const Texel* second, const Texel* third,
                                          int most, uint32_t value);

// `lanes::FillFours` eight at a time.
[[gnu::target("avx2")]] size_t FillEights(Texel painted, std::span<Texel> pixels);

// `lanes::MixFours` eight at a time.
[[gnu::target("avx2")]] size_t MixEights(Texel painted, uint32_t cover, std::span<Texel> pixels);

// `lanes::Mixed::Paint` for exactly `lanes::kMixed` pixels.
[[gnu::target("avx2")]] void PaintMixed(const Row& row, const Brush& brush, int64_t x, int64_t step,
                                        std::span<Texel> pixels);

// The pixels of a fine span that is not upright, each taking `Sampler::At` from the picture, eight at a
// time; gives how many it has done. The points must stay where columns and rows fit an int.
[[gnu::target("avx2")]] size_t PaintTurned(const Bitmap& picture, const Brush& brush, Sampler::Point at,
                                           Sampler::Point across, std::span<Texel> pixels);

// The pixels of a coarse span that is not upright, each taking `Sampler::Around` from the picture, four at
// a time; gives how many it has done. The points must stay where columns and rows fit an int.
[[gnu::target("avx2")]] size_t PaintAround(const Bitmap& picture, const Brush& brush, Sampler::Point at,
                                           Sampler::Point across, Sampler::Point down, Sampler::Point up,
                                           std::span<Texel> pixels);

// `lanes::Spread::Paint`, four pixels at a time.
[[gnu::target("avx2")]] void PaintSpread(const Row& above, const Row& below, int64_t reach,
                                         const Brush& brush, int64_t x, int64_t step,
                                         std::span<Texel> pixels);

#else

inline bool IsOn() {
  return false;
}

inline void Allow(bool) {}

// Never called, since the kernels are off.
inline int CountSame(const Texel*, const Texel*, int, uint32_t, uint32_t) {
  return 0;
}

inline int CountSameBack(const Texel*, const Texel*, int, uint32_t, uint32_t) {
  return 0;
}

inline int CountSame(const Texel*, const Texel*, const Texel*, int, uint32_t) {
  return 0;
}

inline int CountSameBack(const Texel*, const Texel*, const Texel*, int, uint32_t) {
  return 0;
}

#endif

}  // namespace cellworks::spans::wide
