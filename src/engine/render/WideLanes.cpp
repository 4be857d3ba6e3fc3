#include "engine/render/WideLanes.h"

#if defined(__SSE2__) && defined(__GNUC__)

#include <immintrin.h>
#include <algorithm>
#include <bit>

namespace cellworks::spans::wide {

namespace detail {
bool isOn = (__builtin_cpu_init(), __builtin_cpu_supports("avx2"));
}

void Allow(bool allowed) {
  __builtin_cpu_init();
  detail::isOn = allowed && __builtin_cpu_supports("avx2");
}

namespace {

#define WIDE [[gnu::target("avx2"), gnu::always_inline]] inline

using V = __m256i;

// `lanes::Mix16` on sixteen lanes.
WIDE V Mix16(V a, V b, V weight) {
  const V rest = _mm256_sub_epi16(_mm256_set1_epi16(256), weight);
  return _mm256_srli_epi16(_mm256_add_epi16(_mm256_mullo_epi16(a, rest), _mm256_mullo_epi16(b, weight)), 8);
}

// A texel and its right neighbour from each of four places, in that order, 8 bytes to each.
WIDE V Quad(const Texel* a, const Texel* b, const Texel* c, const Texel* d) {
  const auto two = [](const Texel* first, const Texel* second) {
    const __m128i low = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(first));
    return _mm_castpd_si128(_mm_loadh_pd(_mm_castsi128_pd(low), reinterpret_cast<const double*>(second)));
  };
  return _mm256_inserti128_si256(_mm256_castsi128_si256(two(a, b)), two(c, d), 1);
}

// The four pairs of a `Quad` mixed by a weight for each, which lies in the 16-bit lanes of its sample:
// one channel to a lane, the samples in the order of the places.
WIDE V Across(V quad, V weights) {
  // Each half of the lanes to its left texels, then its right ones.
  const V split =
      _mm256_shuffle_epi8(quad, _mm256_setr_epi8(0, 1, 2, 3, 8, 9, 10, 11, 4, 5, 6, 7, 12, 13, 14, 15, 0, 1,
                                                 2, 3, 8, 9, 10, 11, 4, 5, 6, 7, 12, 13, 14, 15));
  const V zero = _mm256_setzero_si256();
  return Mix16(_mm256_unpacklo_epi8(split, zero), _mm256_unpackhi_epi8(split, zero), weights);
}

// `Row::Column` of the eight points, four in each of `first` and `second`: the columns, clamped as the row
// clamps them to its width.
WIDE V Columns(V first, V second, int width) {
  // The lower 32 bits of a point shifted are the same whichever way its sign is shifted in.
  const __m256 low = _mm256_shuffle_ps(_mm256_castsi256_ps(_mm256_srli_epi64(first, 8)),
                                       _mm256_castsi256_ps(_mm256_srli_epi64(second, 8)), 0x88);
  const V columns =
      _mm256_sub_epi32(_mm256_permute4x64_epi64(_mm256_castps_si256(low), 0xd8), _mm256_set1_epi32(128));
  return _mm256_min_epi32(_mm256_max_epi32(columns, _mm256_setzero_si256()),
                          _mm256_set1_epi32((width - 1) * 256 - 1));
}

// The texels of the columns, and their weights, each in both halves of its 32-bit lane.
WIDE V Split(V columns, int32_t* texels) {
  _mm256_store_si256(reinterpret_cast<V*>(texels), _mm256_srli_epi32(columns, 8));
  const V weights = _mm256_and_si256(columns, _mm256_set1_epi32(255));
  return _mm256_or_si256(weights, _mm256_slli_epi32(weights, 16));
}

// The weights of the columns, or rows, in both halves of their 32-bit lanes.
WIDE V Weights(V columns) {
  const V weights = _mm256_and_si256(columns, _mm256_set1_epi32(255));
  return _mm256_or_si256(weights, _mm256_slli_epi32(weights, 16));
}

// A bit for each byte of the eight texels from `upper` on that are `above` while those from `lower` on are
// `below`.
WIDE uint32_t SameBytes(const Texel* upper, const Texel* lower, uint32_t above, uint32_t below) {
  const V upperSame = _mm256_cmpeq_epi32(_mm256_loadu_si256(reinterpret_cast<const V*>(upper)),
                                         _mm256_set1_epi32(static_cast<int>(above)));
  const V lowerSame = _mm256_cmpeq_epi32(_mm256_loadu_si256(reinterpret_cast<const V*>(lower)),
                                         _mm256_set1_epi32(static_cast<int>(below)));
  return static_cast<uint32_t>(_mm256_movemask_epi8(_mm256_and_si256(upperSame, lowerSame)));
}

// The same for three rows of texels that are all `value`.
WIDE uint32_t SameBytes(const Texel* first, const Texel* second, const Texel* third, uint32_t value) {
  const V wanted = _mm256_set1_epi32(static_cast<int>(value));
  const V firstSame = _mm256_cmpeq_epi32(_mm256_loadu_si256(reinterpret_cast<const V*>(first)), wanted);
  const V secondSame = _mm256_cmpeq_epi32(_mm256_loadu_si256(reinterpret_cast<const V*>(second)), wanted);
  const V thirdSame = _mm256_cmpeq_epi32(_mm256_loadu_si256(reinterpret_cast<const V*>(third)), wanted);
  return static_cast<uint32_t>(
      _mm256_movemask_epi8(_mm256_and_si256(_mm256_and_si256(firstSame, secondSame), thirdSame)));
}

// The eight texels that `SameBytes` looks at `from` texels on from `at`, or back from it.
template <bool kIsBack>
const Texel* Eight(const Texel* at, int from) {
  return kIsBack ? at - from - 7 : at + from;
}

// Two rows of texels, each to keep its own colour.
template <bool kIsBack>
struct TwoRows {
  const Texel *upper, *lower;
  uint32_t above, below;
  WIDE uint32_t Same(int from) const {
    return SameBytes(Eight<kIsBack>(upper, from), Eight<kIsBack>(lower, from), above, below);
  }
};

// Three rows of texels, all to keep one colour.
template <bool kIsBack>
struct ThreeRows {
  const Texel *first, *second, *third;
  uint32_t value;
  WIDE uint32_t Same(int from) const {
    return SameBytes(Eight<kIsBack>(first, from), Eight<kIsBack>(second, from), Eight<kIsBack>(third, from),
                     value);
  }
};

// How many of the first `most`, at least 8, texels of `rows` keep their colours, from the first on, or from
// the last back when `kIsBack`.
template <bool kIsBack, class Rows>
WIDE int Count(const Rows& rows, int most) {
  for (int done = 0;; done += 8) {
    // The last eight overlap those before, which are the same.
    const int from = std::min(done, most - 8);
    const uint32_t same = rows.Same(from);
    if (same != UINT32_MAX) return from + (kIsBack ? std::countl_one(same) : std::countr_one(same)) / 4;
    if (from + 8 == most) return most;
  }
}

// Each channel of `under` mixed by the weights that `MixEights` computes once.
WIDE V MixInto(V under, V rest, V lead) {
  return _mm256_srli_epi16(_mm256_add_epi16(_mm256_mullo_epi16(under, rest), lead), 8);
}

// The samples of the four pixels of a fine upright span from `texels[first]` on.
WIDE V Fine(const Row& row, const int32_t* texels, V weights, V down, int first) {
  const int32_t* at = &texels[first];
  const V across = _mm256_permutevar8x32_epi32(
      weights,
      _mm256_setr_epi32(first, first, first + 1, first + 1, first + 2, first + 2, first + 3, first + 3));
  const Texel* upper = row.Upper(0);
  const Texel* lower = row.Lower(0);
  const V above = Across(Quad(upper + at[0], upper + at[1], upper + at[2], upper + at[3]), across);
  const V below = Across(Quad(lower + at[0], lower + at[1], lower + at[2], lower + at[3]), across);
  return Mix16(above, below, down);
}

// The four samples of a coarse pixel between the rows A and B at the texels `left` and `right`, in the order
// that its mean adds them: A and B on the left, then B and A on the right.
WIDE V Coarse(const Texel* upperA, const Texel* lowerA, const Texel* upperB, const Texel* lowerB, int left,
              int right, V across, V down) {
  const V upper = Across(Quad(upperA + left, upperB + left, upperB + right, upperA + right), across);
  const V lower = Across(Quad(lowerA + left, lowerB + left, lowerB + right, lowerA + right), across);
  return Mix16(upper, lower, down);
}

// The halves of the lanes of `a`, then those of `b`, added and halved.
WIDE V Halves(V a, V b) {
  return _mm256_srli_epi16(
      _mm256_add_epi16(_mm256_permute2x128_si256(a, b, 0x20), _mm256_permute2x128_si256(a, b, 0x31)), 1);
}

// `lanes::Pairs` for four pixels at once, whose channels lie in 16-bit lanes.
class Painter {
 public:
  [[gnu::target("avx2")]] explicit Painter(const Brush& brush) {
    const auto weights = brush.Weights();
    tint_ = _mm256_set1_epi64x(
        static_cast<int64_t>(weights[0] | uint64_t{weights[1]} << 16 | uint64_t{weights[2]} << 32));
    alpha_ = _mm256_set1_epi16(static_cast<int16_t>(weights[3]));
    isWhole_ = weights[3] == 256;
  }

  // Four pixels from `pixels` on.
  WIDE void Paint(V samples, Texel* pixels) const {
    auto* at = reinterpret_cast<__m128i*>(pixels);
    const V mixed = Over(samples, _mm256_cvtepu8_epi16(_mm_loadu_si128(at)));
    _mm_storeu_si128(
        at, _mm256_castsi256_si128(_mm256_permute4x64_epi64(_mm256_packus_epi16(mixed, mixed), 0x08)));
  }

  // Eight pixels from `pixels` on, the first four from `first`.
  WIDE void Paint(V first, V second, Texel* pixels) const {
    auto* at = reinterpret_cast<V*>(pixels);
    const V under = _mm256_loadu_si256(at);
    const V one = Over(first, _mm256_cvtepu8_epi16(_mm256_castsi256_si128(under)));
    const V other = Over(second, _mm256_cvtepu8_epi16(_mm256_extracti128_si256(under, 1)));
    _mm256_storeu_si256(at, _mm256_permute4x64_epi64(_mm256_packus_epi16(one, other), 0xd8));
  }

 private:
  WIDE V Over(V samples, V under) const {
    const V alpha = _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(samples, 0xff), 0xff);
    V cover = _mm256_add_epi16(alpha, _mm256_srli_epi16(alpha, 7));
    if (!isWhole_) cover = _mm256_srli_epi16(_mm256_mullo_epi16(cover, alpha_), 8);
    const V opaque = _mm256_setr_epi16(0, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0, 255);
    const V painted = _mm256_or_si256(_mm256_srli_epi16(_mm256_mullo_epi16(samples, tint_), 8), opaque);
    return Mix16(under, painted, cover);
  }

  V tint_, alpha_;
  bool isWhole_;
};

#undef WIDE

}  // namespace

int CountSame(const Texel* upper, const Texel* lower, int most, uint32_t above, uint32_t below) {
  return Count<false>(TwoRows<false>{upper, lower, above, below}, most);
}

int CountSameBack(const Texel* upper, const Texel* lower, int most, uint32_t above, uint32_t below) {
  return Count<true>(TwoRows<true>{upper, lower, above, below}, most);
}

int CountSame(const Texel* first, const Texel* second, const Texel* third, int most, uint32_t value) {
  return Count<false>(ThreeRows<false>{first, second, third, value}, most);
}

int CountSameBack(const Texel* first, const Texel* second, const Texel* third, int most, uint32_t value) {
  return Count<true>(ThreeRows<true>{first, second, third, value}, most);
}

size_t FillEights(Texel painted, std::span<Texel> pixels) {
  const V eight = _mm256_set1_epi32(std::bit_cast<int>(painted));
  size_t done = 0;
  for (; done + 8 <= pixels.size(); done += 8) {
    _mm256_storeu_si256(reinterpret_cast<V*>(&pixels[done]), eight);
  }
  return done;
}

size_t MixEights(Texel painted, uint32_t cover, std::span<Texel> pixels) {
  const V zero = _mm256_setzero_si256();
  const V rest = _mm256_set1_epi16(static_cast<int16_t>(256 - cover));
  const V lead =
      _mm256_mullo_epi16(_mm256_unpacklo_epi8(_mm256_set1_epi32(std::bit_cast<int>(painted)), zero),
                         _mm256_set1_epi16(static_cast<int16_t>(cover)));
  size_t done = 0;
  for (; done + 8 <= pixels.size(); done += 8) {
    auto* at = reinterpret_cast<V*>(&pixels[done]);
    const V under = _mm256_loadu_si256(at);
    _mm256_storeu_si256(at, _mm256_packus_epi16(MixInto(_mm256_unpacklo_epi8(under, zero), rest, lead),
                                                MixInto(_mm256_unpackhi_epi8(under, zero), rest, lead)));
  }
  return done;
}

size_t PaintAround(const Bitmap& picture, const Brush& brush, Sampler::Point at, Sampler::Point across,
                   Sampler::Point down, Sampler::Point up, std::span<Texel> pixels) {
  const Painter painter(brush);
  const Texel* texels = picture.texels.data();
  const int width = picture.width;
  // A pixel's samples lie before and after it by `down` and `up`, in the order that its mean adds them.
  const V offsetsX = _mm256_setr_epi64x(-down.x, -up.x, down.x, up.x);
  const V offsetsY = _mm256_setr_epi64x(-down.y, -up.y, down.y, up.y);
  alignas(32) int32_t corners[2][8];
  size_t done = 0;
  for (; done + 4 <= pixels.size(); done += 4) {
    // The corners of two pixels at a time: each sample's texel, and its weights across and down.
    V weights[2][2];
    V samples[4];
    for (int pair = 0; pair < 2; ++pair) {
      V x[2], y[2];
      for (int i = 0; i < 2; ++i) {
        const auto step = static_cast<int64_t>(2 * pair + i);
        x[i] = _mm256_add_epi64(_mm256_set1_epi64x(at.x + step * across.x), offsetsX);
        y[i] = _mm256_add_epi64(_mm256_set1_epi64x(at.y + step * across.y), offsetsY);
      }
      const V columns = Columns(x[0], x[1], width), rows = Columns(y[0], y[1], picture.height);
      const V texel =
          _mm256_add_epi32(_mm256_mullo_epi32(_mm256_srli_epi32(rows, 8), _mm256_set1_epi32(width)),
                           _mm256_srli_epi32(columns, 8));
      _mm256_store_si256(reinterpret_cast<V*>(corners[pair]), texel);
      weights[pair][0] = Weights(columns);
      weights[pair][1] = Weights(rows);
    }
    for (int i = 0; i < 4; ++i) {
      const int pair = i / 2, first = i % 2 * 4;
      const V lanes =
          _mm256_setr_epi32(first, first, first + 1, first + 1, first + 2, first + 2, first + 3, first + 3);
      const V acrossWeights = _mm256_permutevar8x32_epi32(weights[pair][0], lanes);
      const V downWeights = _mm256_permutevar8x32_epi32(weights[pair][1], lanes);
      const Texel* a = texels + corners[pair][first];
      const Texel* b = texels + corners[pair][first + 1];
      const Texel* c = texels + corners[pair][first + 2];
      const Texel* d = texels + corners[pair][first + 3];
      const V upper = Across(Quad(a, b, c, d), acrossWeights);
      const V lower = Across(Quad(a + width, b + width, c + width, d + width), acrossWeights);
      samples[i] = Mix16(upper, lower, downWeights);
    }
    // Mixing half and half is taking the mean, rounded down.
    const V even = Halves(samples[0], samples[2]), odd = Halves(samples[1], samples[3]);
    const V mean = _mm256_srli_epi16(
        _mm256_add_epi16(_mm256_unpacklo_epi64(even, odd), _mm256_unpackhi_epi64(even, odd)), 1);
    painter.Paint(mean, &pixels[done]);
    at.x += 4 * across.x;
    at.y += 4 * across.y;
  }
  return done;
}

void PaintMixed(const Row& row, const Brush& brush, int64_t x, int64_t step, std::span<Texel> pixels) {
  const V first = _mm256_add_epi64(_mm256_set1_epi64x(x), _mm256_setr_epi64x(0, step, 2 * step, 3 * step));
  alignas(32) int32_t texels[8];
  const V weights =
      Split(Columns(first, _mm256_add_epi64(first, _mm256_set1_epi64x(4 * step)), row.Width()), texels);
  const V down = _mm256_set1_epi16(static_cast<int16_t>(row.CornerAt(0).down));
  Painter(brush).Paint(Fine(row, texels, weights, down, 0), Fine(row, texels, weights, down, 4),
                       pixels.data());
}

size_t PaintSpread(const Row& above, const Row& below, int64_t reach, const Brush& brush, int64_t x,
                   int64_t step, std::span<Texel> pixels) {
  const Painter painter(brush);
  // The lanes of a pixel's samples: above on the left and below on the left, then below on the right and
  // above on the right, which is the order the mean adds them in.
  const auto downA = static_cast<int16_t>(above.CornerAt(0).down);
  const auto downB = static_cast<int16_t>(below.CornerAt(0).down);
  const V down = _mm256_setr_epi16(downA, downA, downA, downA, downB, downB, downB, downB, downB, downB,
                                   downB, downB, downA, downA, downA, downA);
  const Texel *upperA = above.Upper(0), *lowerA = above.Lower(0);
  const Texel *upperB = below.Upper(0), *lowerB = below.Lower(0);
  // The points to the left and right of the first pixel and the next, then of the two after.
  V first =
      _mm256_add_epi64(_mm256_set1_epi64x(x), _mm256_setr_epi64x(-reach, reach, step - reach, step + reach));
  V second = _mm256_add_epi64(first, _mm256_set1_epi64x(2 * step));
  const V ahead = _mm256_set1_epi64x(4 * step);
  alignas(32) int32_t columns[8];
  size_t done = 0;
  for (; done + 4 <= pixels.size(); done += 4) {
    const V weights = Split(Columns(first, second, above.Width()), columns);
    first = _mm256_add_epi64(first, ahead);
    second = _mm256_add_epi64(second, ahead);
    V samples[4];
    for (int i = 0; i < 4; ++i) {
      const V across = _mm256_permutevar8x32_epi32(
          weights, _mm256_setr_epi32(2 * i, 2 * i, 2 * i, 2 * i, 2 * i + 1, 2 * i + 1, 2 * i + 1, 2 * i + 1));
      samples[i] = Coarse(upperA, lowerA, upperB, lowerB, columns[2 * i], columns[2 * i + 1], across, down);
    }
    // Mixing half and half is taking the mean, rounded down.
    const V even = Halves(samples[0], samples[2]), odd = Halves(samples[1], samples[3]);
    const V mean = _mm256_srli_epi16(
        _mm256_add_epi16(_mm256_unpacklo_epi64(even, odd), _mm256_unpackhi_epi64(even, odd)), 1);
    painter.Paint(mean, &pixels[done]);
  }
  return done;
}

}  // namespace cellworks::spans::wide

#endif
