#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <span>

#include "engine/render/Texture.h"
#include "engine/render/WideLanes.h"

#ifdef __SSE2__
#include <emmintrin.h>
#endif

// Comparing and filling runs of texels, several at once where the processor has vector lanes.
namespace cellworks::spans::lanes {

#ifdef __SSE2__

// Texels that are compared at once.
constexpr int kSame = 4;

// A bit for each byte of the texels from `upper` on that are `above` while those from `lower` on are `below`.
inline unsigned SameBytes(const Texel* upper, const Texel* lower, uint32_t above, uint32_t below) {
  const auto same = [](const Texel* texels, uint32_t value) {
    return _mm_cmpeq_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(texels)),
                           _mm_set1_epi32(static_cast<int>(value)));
  };
  return static_cast<unsigned>(_mm_movemask_epi8(_mm_and_si128(same(upper, above), same(lower, below))));
}

// How many of the `kSame` texels from `upper` and `lower` on are `above` and `below`, from the first on.
inline int CountSame(const Texel* upper, const Texel* lower, uint32_t above, uint32_t below) {
  return std::countr_one(SameBytes(upper, lower, above, below)) / 4;
}

// The same from the last back.
inline int CountSameBack(const Texel* upper, const Texel* lower, uint32_t above, uint32_t below) {
  return std::countl_one(SameBytes(upper, lower, above, below) << 16) / 4;
}

// Lays an opaque texel over the pixels, four at a time, and gives how many it has done.
inline size_t FillFours(Texel painted, std::span<Texel> pixels) {
  const __m128i four = _mm_set1_epi32(std::bit_cast<int>(painted));
  size_t done = wide::IsOn() && pixels.size() >= 8 ? wide::FillEights(painted, pixels) : 0;
  for (; done + 4 <= pixels.size(); done += 4) {
    _mm_storeu_si128(reinterpret_cast<__m128i*>(&pixels[done]), four);
  }
  return done;
}

// Mixes the texel into the pixels by a cover below 256, four at a time, and gives how many it has done.
inline size_t MixFours(Texel painted, uint32_t cover, std::span<Texel> pixels) {
  // Each channel is (under * (256 - cover) + painted * cover) >> 8.
  const __m128i zero = _mm_setzero_si128();
  const __m128i rest = _mm_set1_epi16(static_cast<int16_t>(256 - cover));
  const __m128i lead = _mm_mullo_epi16(_mm_unpacklo_epi8(_mm_set1_epi32(std::bit_cast<int>(painted)), zero),
                                       _mm_set1_epi16(static_cast<int16_t>(cover)));
  const auto mix = [&](__m128i under) {
    return _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(under, rest), lead), 8);
  };
  size_t done = wide::IsOn() && pixels.size() >= 8 ? wide::MixEights(painted, cover, pixels) : 0;
  for (; done + 4 <= pixels.size(); done += 4) {
    auto* at = reinterpret_cast<__m128i*>(&pixels[done]);
    const __m128i under = _mm_loadu_si128(at);
    _mm_storeu_si128(
        at, _mm_packus_epi16(mix(_mm_unpacklo_epi8(under, zero)), mix(_mm_unpackhi_epi8(under, zero))));
  }
  return done;
}

#else

// Without vector lanes, one texel at a time.

constexpr int kSame = 1;

inline int CountSame(const Texel* upper, const Texel* lower, uint32_t above, uint32_t below) {
  return std::bit_cast<uint32_t>(*upper) == above && std::bit_cast<uint32_t>(*lower) == below ? 1 : 0;
}

inline int CountSameBack(const Texel* upper, const Texel* lower, uint32_t above, uint32_t below) {
  return CountSame(upper, lower, above, below);
}

inline size_t FillFours(Texel, std::span<Texel>) {
  return 0;
}

inline size_t MixFours(Texel, uint32_t, std::span<Texel>) {
  return 0;
}

#endif

}  // namespace cellworks::spans::lanes
