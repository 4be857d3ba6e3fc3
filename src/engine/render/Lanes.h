#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstring>

#include "engine/render/Spans.h"
#include "engine/render/WideLanes.h"

#ifdef __SSE2__
#include <emmintrin.h>
#endif

// Filtering and painting on 16-bit lanes, one channel to a lane, for the paths of "engine/render/Spans.h".
namespace cellworks::spans::lanes {

// Pixels that are filtered together once one of them does not read one colour.
constexpr size_t kMixed = 8;

#ifdef __SSE2__

// A texel and its right neighbour, one channel to a 16-bit lane.
inline __m128i Pair(const Texel* texel) {
  uint64_t both = 0;
  std::memcpy(&both, texel, sizeof both);
  return _mm_unpacklo_epi8(_mm_cvtsi64_si128(static_cast<int64_t>(both)), _mm_setzero_si128());
}

// `Mix` on 16-bit lanes.
inline __m128i Mix16(__m128i a, __m128i b, __m128i weight) {
  const __m128i rest = _mm_sub_epi16(_mm_set1_epi16(256), weight);
  return _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(a, rest), _mm_mullo_epi16(b, weight)), 8);
}

// One weight in the lanes of the first pixel, another in those of the second.
inline __m128i Lanes(uint32_t first, uint32_t second) {
  return _mm_unpacklo_epi64(_mm_set1_epi16(static_cast<int16_t>(first)),
                            _mm_set1_epi16(static_cast<int16_t>(second)));
}

// The filtered samples at two corners, one channel to a 16-bit lane.
inline __m128i FilterTwo(const Corner& first, const Corner& second, int width) {
  const __m128i across = Lanes(first.across, second.across);
  const __m128i upperFirst = Pair(first.texel), upperSecond = Pair(second.texel);
  const __m128i lowerFirst = Pair(first.texel + width), lowerSecond = Pair(second.texel + width);
  const __m128i upper =
      Mix16(_mm_unpacklo_epi64(upperFirst, upperSecond), _mm_unpackhi_epi64(upperFirst, upperSecond), across);
  const __m128i lower =
      Mix16(_mm_unpacklo_epi64(lowerFirst, lowerSecond), _mm_unpackhi_epi64(lowerFirst, lowerSecond), across);
  return Mix16(upper, lower, Lanes(first.down, second.down));
}

// `Brush::Paint` for two pixels at once.
class Pairs {
 public:
  explicit Pairs(const Brush& brush) : Pairs(brush.Weights()) {}

  void Paint(__m128i sample, Texel* pixels) const {
    const __m128i alpha = _mm_shufflehi_epi16(_mm_shufflelo_epi16(sample, 0xff), 0xff);
    __m128i cover = _mm_add_epi16(alpha, _mm_srli_epi16(alpha, 7));
    if (!isWhole_) cover = _mm_srli_epi16(_mm_mullo_epi16(cover, alpha_), 8);
    const __m128i painted = _mm_or_si128(_mm_srli_epi16(_mm_mullo_epi16(sample, tint_), 8), opaque_);

    auto* at = reinterpret_cast<__m128i*>(pixels);
    const __m128i under = _mm_unpacklo_epi8(_mm_loadl_epi64(at), _mm_setzero_si128());
    const __m128i mixed = Mix16(under, painted, cover);
    _mm_storel_epi64(at, _mm_packus_epi16(mixed, mixed));
  }

 private:
  using Weights = std::array<uint32_t, 4>;

  explicit Pairs(const Weights& weights)
      : tint_(_mm_setr_epi16(Lane(weights[0]), Lane(weights[1]), Lane(weights[2]), 0, Lane(weights[0]),
                             Lane(weights[1]), Lane(weights[2]), 0)),
        alpha_(_mm_set1_epi16(Lane(weights[3]))),
        isWhole_(weights[3] == 256) {}

  static int16_t Lane(uint32_t value) { return static_cast<int16_t>(value); }

  const __m128i opaque_ = _mm_setr_epi16(0, 0, 0, 255, 0, 0, 0, 255);
  const __m128i tint_, alpha_;
  const bool isWhole_;
};

// Paints pixels that do not read one colour, `kMixed` at a time, two by two.
class Mixed {
 public:
  Mixed(const Row& row, const Brush& brush) : row_(row), brush_(brush) {}

  // Paints the first few pixels, from the one at `x`, and gives how many.
  size_t Paint(int64_t x, int64_t step, std::span<Texel> pixels) const {
    if (wide::IsOn() && pixels.size() >= kMixed) {
      wide::PaintMixed(row_, brush_, x, step, pixels.first(kMixed));
      return kMixed;
    }
    // Made here, since most spans on the wide lanes never need them.
    const Pairs pairs(brush_);
    size_t done = 0;
    for (; done + 2 <= std::min(pixels.size(), kMixed); done += 2, x += 2 * step) {
      pairs.Paint(
          FilterTwo(row_.CornerAt(row_.Column(x)), row_.CornerAt(row_.Column(x + step)), row_.Width()),
          &pixels[done]);
    }
    if (done == 0) brush_.Paint(row_.At(row_.Column(x)), pixels[done++]);
    return done;
  }

 private:
  const Row& row_;
  const Brush& brush_;
};

// Paints a span that is not upright, two pixels at a time.
inline void PaintTurned(const Sampler& sampler, const Brush& brush, Sampler::Point at, Sampler::Point across,
                        std::span<Texel> pixels) {
  const Pairs pairs(brush);
  size_t done = 0;
  for (; done + 2 <= pixels.size(); done += 2) {
    const Corner first = sampler.CornerAt(at.x, at.y);
    const Corner second = sampler.CornerAt(at.x + across.x, at.y + across.y);
    pairs.Paint(FilterTwo(first, second, sampler.Width()), &pixels[done]);
    at.x += 2 * across.x;
    at.y += 2 * across.y;
  }
  if (done < pixels.size()) brush.Paint(sampler.At(at.x, at.y), pixels[done]);
}

// Paints an upright span of a coarse shape, two pixels at a time: the four samples of each lie on two rows,
// `reach` to either side.
class Spread {
 public:
  // `above` is the row of the samples `at - down` and `at + up`.
  Spread(const Row& above, const Row& below, int64_t reach, const Brush& brush)
      : above_(above), below_(below), reach_(reach), brush_(brush) {}

  void Paint(int64_t x, int64_t step, std::span<Texel> pixels) const {
    if (wide::IsOn()) {
      wide::PaintSpread(above_, below_, reach_, brush_, x, step, pixels);
      return;
    }
    const Pairs pairs(brush_);
    size_t done = 0;
    for (; done + 2 <= pixels.size(); done += 2, x += 2 * step) {
      pairs.Paint(_mm_unpacklo_epi64(Around(x), Around(x + step)), &pixels[done]);
    }
    if (done < pixels.size()) {
      const __m128i mean = Around(x);
      brush_.Paint(static_cast<uint32_t>(_mm_cvtsi128_si32(_mm_packus_epi16(mean, mean))), pixels[done]);
    }
  }

 private:
  // `Sampler::Around` in the lower four lanes.
  __m128i Around(int64_t x) const {
    const int left = above_.Column(x - reach_), right = above_.Column(x + reach_);
    const __m128i before = FilterTwo(above_.CornerAt(left), below_.CornerAt(left), above_.Width());
    const __m128i after = FilterTwo(below_.CornerAt(right), above_.CornerAt(right), above_.Width());
    // Mixing half and half is taking the mean, rounded down.
    const __m128i halves = _mm_srli_epi16(_mm_add_epi16(before, after), 1);
    return _mm_srli_epi16(_mm_add_epi16(halves, _mm_unpackhi_epi64(halves, halves)), 1);
  }

  const Row& above_;
  const Row& below_;
  const int64_t reach_;
  const Brush& brush_;
};

// `Sampler::Around`, its four samples filtered two by two.
inline uint32_t Around(const Sampler& sampler, Sampler::Point at, Sampler::Point down, Sampler::Point up) {
  const auto corner = [&](Sampler::Point by, int64_t sign) {
    return sampler.CornerAt(at.x + sign * by.x, at.y + sign * by.y);
  };
  const __m128i before = FilterTwo(corner(down, -1), corner(up, -1), sampler.Width());
  const __m128i after = FilterTwo(corner(down, 1), corner(up, 1), sampler.Width());
  // Mixing half and half is taking the mean, rounded down.
  const __m128i halves = _mm_srli_epi16(_mm_add_epi16(before, after), 1);
  const __m128i mean = _mm_srli_epi16(_mm_add_epi16(halves, _mm_unpackhi_epi64(halves, halves)), 1);
  return static_cast<uint32_t>(_mm_cvtsi128_si32(_mm_packus_epi16(mean, mean)));
}

#else

// Without vector lanes, one pixel at a time.

class Mixed {
 public:
  Mixed(const Row& row, const Brush& brush) : row_(row), brush_(brush) {}

  size_t Paint(int64_t x, int64_t step, std::span<Texel> pixels) const {
    const size_t count = std::min(pixels.size(), kMixed);
    for (size_t i = 0; i < count; ++i, x += step) brush_.Paint(row_.At(row_.Column(x)), pixels[i]);
    return count;
  }

 private:
  const Row& row_;
  const Brush& brush_;
};

inline void PaintTurned(const Sampler& sampler, const Brush& brush, Sampler::Point at, Sampler::Point across,
                        std::span<Texel> pixels) {
  for (Texel& under : pixels) {
    brush.Paint(sampler.At(at.x, at.y), under);
    at.x += across.x;
    at.y += across.y;
  }
}

class Spread {
 public:
  Spread(const Row& above, const Row& below, int64_t reach, const Brush& brush)
      : above_(above), below_(below), reach_(reach), brush_(brush) {}

  void Paint(int64_t x, int64_t step, std::span<Texel> pixels) const {
    for (Texel& under : pixels) {
      const int left = above_.Column(x - reach_), right = above_.Column(x + reach_);
      brush_.Paint(
          Mix(Mix(above_.At(left), below_.At(right), 128), Mix(below_.At(left), above_.At(right), 128), 128),
          under);
      x += step;
    }
  }

 private:
  const Row& above_;
  const Row& below_;
  const int64_t reach_;
  const Brush& brush_;
};

inline uint32_t Around(const Sampler& sampler, Sampler::Point at, Sampler::Point down, Sampler::Point up) {
  return sampler.Around(at, down, up);
}

#endif

}  // namespace cellworks::spans::lanes
