#include "engine/render/Spans.h"

#include <cstdlib>
#include <cstring>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace cellworks::spans {
namespace {

// Beyond this, a column would not fit an int.
constexpr int64_t kFarthest = int64_t{1} << 38;

// Pixels that are filtered together once one of them does not read one colour.
constexpr size_t kMixed = 8;

// How many steps from 0 stay below `distance`, which is above 0, and at most `most`.
size_t StepsWithin(int64_t distance, int64_t step, size_t most) {
  if (distance > step * static_cast<int64_t>(most - 1)) return most;
  // A narrow division takes a fraction of the time.
  if (distance <= UINT32_MAX && step <= UINT32_MAX) {
    return (static_cast<uint32_t>(distance) - 1) / static_cast<uint32_t>(step) + 1;
  }
  return static_cast<size_t>((distance - 1) / step + 1);
}

// Texels that are compared at once.
constexpr int kWide = 4;

// The first texel from `first` to `last` that is not `value` on both rows, or else `last + 1`.
int FirstOther(const Row& row, int first, int last, uint32_t value) {
  const Texel* upper = row.Upper(0);
  const Texel* lower = row.Lower(0);
  const auto other = [&](int at) {
    return std::bit_cast<uint32_t>(upper[at]) != value || std::bit_cast<uint32_t>(lower[at]) != value;
  };
#ifdef __SSE2__
  const __m128i wanted = _mm_set1_epi32(static_cast<int>(value));
  for (; first + kWide - 1 <= last; first += kWide) {
    const __m128i same = _mm_and_si128(
        _mm_cmpeq_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(upper + first)), wanted),
        _mm_cmpeq_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(lower + first)), wanted));
    const int mask = _mm_movemask_epi8(same);
    if (mask != 0xffff) return first + std::countr_one(static_cast<unsigned>(mask)) / 4;
  }
#endif
  while (first <= last && !other(first)) ++first;
  return first;
}

// The last texel from `last` down to `first` that is not `value` on both rows, or else `first - 1`.
int LastOther(const Row& row, int first, int last, uint32_t value) {
  const Texel* upper = row.Upper(0);
  const Texel* lower = row.Lower(0);
  const auto other = [&](int at) {
    return std::bit_cast<uint32_t>(upper[at]) != value || std::bit_cast<uint32_t>(lower[at]) != value;
  };
#ifdef __SSE2__
  const __m128i wanted = _mm_set1_epi32(static_cast<int>(value));
  for (; last - kWide + 1 >= first; last -= kWide) {
    const int from = last - kWide + 1;
    const __m128i same = _mm_and_si128(
        _mm_cmpeq_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(upper + from)), wanted),
        _mm_cmpeq_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(lower + from)), wanted));
    const int mask = _mm_movemask_epi8(same);
    if (mask != 0xffff) return last - std::countl_one(static_cast<unsigned>(mask) << 16) / 4;
  }
#endif
  while (last >= first && !other(last)) --last;
  return last;
}

#ifdef __SSE2__

// Lays an opaque texel over the pixels, four at a time, and gives how many it has done.
size_t FillFours(Texel painted, std::span<Texel> pixels) {
  const __m128i four = _mm_set1_epi32(std::bit_cast<int>(painted));
  size_t done = 0;
  for (; done + 4 <= pixels.size(); done += 4)
    _mm_storeu_si128(reinterpret_cast<__m128i*>(&pixels[done]), four);
  return done;
}

// Mixes the texel into the pixels by a cover below 256, four at a time, and gives how many it has done.
size_t MixFours(Texel painted, uint32_t cover, std::span<Texel> pixels) {
  // Each channel is (under * (256 - cover) + painted * cover) >> 8.
  const __m128i zero = _mm_setzero_si128();
  const __m128i rest = _mm_set1_epi16(static_cast<int16_t>(256 - cover));
  const __m128i lead = _mm_mullo_epi16(_mm_unpacklo_epi8(_mm_set1_epi32(std::bit_cast<int>(painted)), zero),
                                       _mm_set1_epi16(static_cast<int16_t>(cover)));
  const auto mix = [&](__m128i under) {
    return _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(under, rest), lead), 8);
  };
  size_t done = 0;
  for (; done + 4 <= pixels.size(); done += 4) {
    auto* at = reinterpret_cast<__m128i*>(&pixels[done]);
    const __m128i under = _mm_loadu_si128(at);
    _mm_storeu_si128(
        at, _mm_packus_epi16(mix(_mm_unpacklo_epi8(under, zero)), mix(_mm_unpackhi_epi8(under, zero))));
  }
  return done;
}

#endif

// Paints the same sample over every pixel.
void PaintFlat(const Brush& brush, uint32_t sample, std::span<Texel> pixels) {
  const uint32_t cover = brush.Cover(sample);
  if (cover == 0) return;
  size_t done = 0;
#ifdef __SSE2__
  const auto painted = std::bit_cast<Texel>(brush.Painted(sample));
  done = cover == 256 ? FillFours(painted, pixels) : MixFours(painted, cover, pixels);
#endif
  for (Texel& under : pixels.subspan(done)) brush.Paint(sample, under);
}

#ifdef __SSE2__

// A texel and its right neighbour, one channel to a 16-bit lane.
__m128i Pair(const Texel* texel) {
  uint64_t both = 0;
  std::memcpy(&both, texel, sizeof both);
  return _mm_unpacklo_epi8(_mm_cvtsi64_si128(static_cast<int64_t>(both)), _mm_setzero_si128());
}

// `Mix` on 16-bit lanes.
__m128i Mix16(__m128i a, __m128i b, __m128i weight) {
  const __m128i rest = _mm_sub_epi16(_mm_set1_epi16(256), weight);
  return _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(a, rest), _mm_mullo_epi16(b, weight)), 8);
}

__m128i Lanes(uint32_t first, uint32_t second) {
  return _mm_unpacklo_epi64(_mm_set1_epi16(static_cast<int16_t>(first)),
                            _mm_set1_epi16(static_cast<int16_t>(second)));
}

// The filtered samples at two corners, one channel to a 16-bit lane.
__m128i FilterTwo(const Corner& first, const Corner& second, int width) {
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
  explicit Pairs(const Brush& brush)
      : tint_(_mm_setr_epi16(Lane(brush.r_), Lane(brush.g_), Lane(brush.b_), 0, Lane(brush.r_),
                             Lane(brush.g_), Lane(brush.b_), 0)),
        alpha_(_mm_set1_epi16(Lane(brush.a_))),
        isWhole_(brush.a_ == 256) {}

  void Paint(__m128i sample, Texel* pixels) const {
    const __m128i alpha = _mm_shufflehi_epi16(_mm_shufflelo_epi16(sample, 0xff), 0xff);
    __m128i cover = _mm_add_epi16(alpha, _mm_srli_epi16(alpha, 7));
    if (!isWhole_) cover = _mm_srli_epi16(_mm_mullo_epi16(cover, alpha_), 8);
    const __m128i painted = _mm_or_si128(_mm_srli_epi16(_mm_mullo_epi16(sample, tint_), 8), kOpaque);

    auto* at = reinterpret_cast<__m128i*>(pixels);
    const __m128i under = _mm_unpacklo_epi8(_mm_loadl_epi64(at), _mm_setzero_si128());
    const __m128i mixed = Mix16(under, painted, cover);
    _mm_storel_epi64(at, _mm_packus_epi16(mixed, mixed));
  }

 private:
  static int16_t Lane(uint32_t value) { return static_cast<int16_t>(value); }

  const __m128i kOpaque = _mm_setr_epi16(0, 0, 0, 255, 0, 0, 0, 255);
  const __m128i tint_, alpha_;
  const bool isWhole_;
};

// Paints pixels that do not read one colour, two at a time.
class Mixed {
 public:
  Mixed(const Row& row, const Brush& brush) : row_(row), brush_(brush), pairs_(brush) {}

  // Paints the first few pixels, from the one at `x`, and gives how many.
  size_t Paint(int64_t x, int64_t step, std::span<Texel> pixels) const {
    size_t done = 0;
    for (; done + 2 <= std::min(pixels.size(), kMixed); done += 2, x += 2 * step) {
      pairs_.Paint(
          FilterTwo(row_.CornerAt(row_.Column(x)), row_.CornerAt(row_.Column(x + step)), row_.Width()),
          &pixels[done]);
    }
    if (done == 0) brush_.Paint(row_.At(row_.Column(x)), pixels[done++]);
    return done;
  }

 private:
  const Row& row_;
  const Brush& brush_;
  const Pairs pairs_;
};

uint32_t Around(const Sampler& sampler, Sampler::Point at, Sampler::Point down, Sampler::Point up) {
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

uint32_t Around(const Sampler& sampler, Sampler::Point at, Sampler::Point down, Sampler::Point up) {
  return sampler.Around(at, down, up);
}

#endif

}  // namespace

void PaintUpright(const Row& row, const Brush& brush, int64_t x, int64_t step, std::span<Texel> pixels) {
  const auto count = static_cast<int64_t>(pixels.size());
  if (std::max(std::abs(x), std::abs(x + count * step)) >= kFarthest) {
    for (Texel& under : pixels) {
      brush.Paint(row.At(row.Column(x)), under);
      x += step;
    }
    return;
  }
  // The texels that the span reads, which runs of one colour are looked for in.
  const Mixed mixed(row, brush);
  const auto [least, most] = std::minmax({row.Column(x) >> 8, row.Column(x + (count - 1) * step) >> 8});
  for (size_t done = 0; done < pixels.size();) {
    const int column = row.Column(x);
    const Texel* upper = row.Upper(column);
    const auto value = std::bit_cast<uint32_t>(upper[0]);
    const Texel* lower = row.Lower(column);
    const bool isFlat = std::bit_cast<uint32_t>(upper[1]) == value &&
                        std::bit_cast<uint32_t>(lower[0]) == value &&
                        std::bit_cast<uint32_t>(lower[1]) == value;
    if (!isFlat) {
      const size_t painted = mixed.Paint(x, step, pixels.subspan(done));
      done += painted;
      x += static_cast<int64_t>(painted) * step;
      continue;
    }
    // The pixels on, while they read nothing but this texel's colour: those short of the first other texel.
    const size_t left = pixels.size() - done;
    size_t end = pixels.size();
    if (step > 0) {
      const int other = FirstOther(row, (column >> 8) + 2, most + 1, value);
      const int64_t before = (static_cast<int64_t>(other - 1) * 256 + 128) * 256;
      if (other <= most + 1) end = done + StepsWithin(before - x, step, left);
    } else if (step < 0) {
      const int other = LastOther(row, least, (column >> 8) - 1, value);
      const int64_t from = (static_cast<int64_t>(other + 1) * 256 + 128) * 256;
      if (other >= least) end = done + StepsWithin(x - from + 1, -step, left);
    }
    PaintFlat(brush, value, pixels.subspan(done, end - done));
    x += static_cast<int64_t>(end - done) * step;
    done = end;
  }
}

void PaintCoarse(const Sampler& sampler, const Brush& brush, Sampler::Point at, Sampler::Point across,
                 Sampler::Point down, Sampler::Point up, std::span<Texel> pixels) {
  for (Texel& under : pixels) {
    brush.Paint(Around(sampler, at, down, up), under);
    at.x += across.x;
    at.y += across.y;
  }
}

}  // namespace cellworks::spans
