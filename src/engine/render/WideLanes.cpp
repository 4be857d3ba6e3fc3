#include "engine/render/WideLanes.h"

#if defined(__SSE2__) && defined(__GNUC__)

#include <immintrin.h>
#include <algorithm>
#include <bit>
#include <cstring>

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

// `lanes::Mix16` on sixteen lanes, for channels from 0 to 255, with twice the weight: a channel moves
// towards `b` by (b - a) * weight >> 8, which is the same, and a multiply of the high halves gives it.
WIDE V Mix16(V a, V b, V twice) {
  return _mm256_add_epi16(a, _mm256_mulhi_epi16(_mm256_slli_epi16(_mm256_sub_epi16(b, a), 7), twice));
}

WIDE V Twice(V weights) {
  return _mm256_slli_epi16(weights, 1);
}

// The 8 bytes at `texel`, a texel and its right neighbour.
WIDE int64_t Pair(const Texel* texel) {
  int64_t pair;
  std::memcpy(&pair, texel, sizeof pair);
  return pair;
}

// Four texels of a row, by their places in it.
struct Four {
  int32_t a, b, c, d;
};

// The pairs of texels from `row` on at four texels, the first two in the lower half: loaded whole into
// their places, which keeps them off the shuffle units.
WIDE V Pairs(const Texel* row, const Four& at) {
  V pairs = _mm256_castsi128_si256(_mm_cvtsi64_si128(Pair(row + at.a)));
  pairs = _mm256_blend_epi32(pairs, _mm256_set1_epi64x(Pair(row + at.b)), 0x0c);
  pairs = _mm256_blend_epi32(pairs, _mm256_set1_epi64x(Pair(row + at.c)), 0x30);
  return _mm256_blend_epi32(pairs, _mm256_set1_epi64x(Pair(row + at.d)), 0xc0);
}

// Each of the four pairs of `pairs` mixed across, one channel to a 16-bit lane, by the weight that
// `fourfold` holds four times over in the lanes of its result.
WIDE V Across(V pairs, V fourfold) {
  // Each channel of a texel beside the same of its neighbour.
  const V paired =
      _mm256_shuffle_epi8(pairs, _mm256_setr_epi8(0, 4, 1, 5, 2, 6, 3, 7, 8, 12, 9, 13, 10, 14, 11, 15, 0, 4,
                                                  1, 5, 2, 6, 3, 7, 8, 12, 9, 13, 10, 14, 11, 15));
  const V left = _mm256_and_si256(paired, _mm256_set1_epi16(255));
  // 64 times the rise to the right, which the fourfold weight brings to 256 times its part.
  const V rise = _mm256_maddubs_epi16(paired, _mm256_set1_epi16(0x40c0));
  return _mm256_add_epi16(left, _mm256_mulhi_epi16(rise, fourfold));
}

// `Row::Column` of the eight points, four in each of `first` and `second`: the columns, clamped as the row
// clamps them to its width. The lower half takes the first two of each, the upper half the others.
WIDE V Columns(V first, V second, int width) {
  // The lower 32 bits of a point shifted are the same whichever way its sign is shifted in.
  const V columns = _mm256_sub_epi32(
      _mm256_castps_si256(_mm256_shuffle_ps(_mm256_castsi256_ps(_mm256_srli_epi64(first, 8)),
                                            _mm256_castsi256_ps(_mm256_srli_epi64(second, 8)), 0x88)),
      _mm256_set1_epi32(128));
  return _mm256_min_epi32(_mm256_max_epi32(columns, _mm256_setzero_si256()),
                          _mm256_set1_epi32((width - 1) * 256 - 1));
}

// The texels of the columns; gives their weights, four times over, in the lower 16 bits of each lane.
WIDE V Split(V columns, int32_t* texels) {
  _mm256_store_si256(reinterpret_cast<V*>(texels), _mm256_srli_epi32(columns, 8));
  return _mm256_slli_epi32(_mm256_and_si256(columns, _mm256_set1_epi32(255)), 2);
}

// The weights of `Split` at two of the four columns in each half, each in the four lanes of its pair.
template <int kFirst, int kSecond>
WIDE V Spread(V weights) {
  constexpr char a = 4 * kFirst, b = 4 * kSecond;
  const V pattern =
      _mm256_setr_epi8(a, a + 1, a, a + 1, a, a + 1, a, a + 1, b, b + 1, b, b + 1, b, b + 1, b, b + 1, a,
                       a + 1, a, a + 1, a, a + 1, a, a + 1, b, b + 1, b, b + 1, b, b + 1, b, b + 1);
  return _mm256_shuffle_epi8(weights, pattern);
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

// The weight down of a row, twice over, for `Mix16`.
WIDE V Down(const Row& row) {
  return Twice(_mm256_set1_epi16(static_cast<int16_t>(row.CornerAt(0).down)));
}

// Four samples filtered between the rows `upper` and `lower` at the texels `at`, by weights across that
// `fourfold` holds and weights down that `twice` holds, lane by lane.
WIDE V Filtered(const Texel* upper, const Texel* lower, const Four& at, V fourfold, V twice) {
  return Mix16(Across(Pairs(upper, at), fourfold), Across(Pairs(lower, at), fourfold), twice);
}

// The samples of a picture at eight points, from their columns and rows as `Columns` lays them out: in
// `first` those of the points 0, 1, 4 and 5, in `second` the others, four channels of a sample to a quarter.
struct Samples {
  V first, second;
};
WIDE Samples SamplesAt(const Bitmap& picture, V columns, V rows) {
  alignas(32) int32_t corners[8];
  _mm256_store_si256(
      reinterpret_cast<V*>(corners),
      _mm256_add_epi32(_mm256_mullo_epi32(_mm256_srli_epi32(rows, 8), _mm256_set1_epi32(picture.width)),
                       _mm256_srli_epi32(columns, 8)));
  const V fourfold = _mm256_slli_epi32(_mm256_and_si256(columns, _mm256_set1_epi32(255)), 2);
  const V twice = _mm256_slli_epi32(_mm256_and_si256(rows, _mm256_set1_epi32(255)), 1);
  const Texel* upper = picture.texels.data();
  const Texel* lower = upper + picture.width;
  return {Filtered(upper, lower, {corners[0], corners[1], corners[4], corners[5]}, Spread<0, 1>(fourfold),
                   Spread<0, 1>(twice)),
          Filtered(upper, lower, {corners[2], corners[3], corners[6], corners[7]}, Spread<2, 3>(fourfold),
                   Spread<2, 3>(twice))};
}

// The samples of four pixels of a fine upright span, at the texels `at`.
WIDE V Fine(const Row& row, const Four& at, V fourfold, V down) {
  return Filtered(row.Upper(0), row.Lower(0), at, fourfold, down);
}

// Four points from `from` on, `step` apart.
WIDE V Points(int64_t from, int64_t step) {
  return _mm256_setr_epi64x(from, from + step, from + 2 * step, from + 3 * step);
}

// The mean that halving the sum of two gives, rounded down.
WIDE V Half(V a, V b) {
  return _mm256_srli_epi16(_mm256_add_epi16(a, b), 1);
}

// The halves of the lanes of `a`, then those of `b`, each with its other half by `Half`.
WIDE V Halves(V a, V b) {
  return Half(_mm256_permute2x128_si256(a, b, 0x20), _mm256_permute2x128_si256(a, b, 0x31));
}

// The two rows of a coarse span's samples, A and B, their weights down twice over.
struct Rows {
  const Texel *upperA, *lowerA, *upperB, *lowerB;
  V downA, downB;
};

// The samples on A and on B of four pixels at one side of each, at the texels `at`.
template <bool kIsShared>
struct Side {
  WIDE Side(const Rows& rows, const Four& at, V fourfold) {
    const V lowerA = Across(Pairs(rows.lowerA, at), fourfold);
    // Where B's upper texels are A's lower ones, so are their mixes.
    a = Mix16(Across(Pairs(rows.upperA, at), fourfold), lowerA, rows.downA);
    b = Mix16(kIsShared ? lowerA : Across(Pairs(rows.upperB, at), fourfold),
              Across(Pairs(rows.lowerB, at), fourfold), rows.downB);
  }
  V a, b;
};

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

  // Four pixels painted over `under`.
  WIDE __m128i Painted(V samples, __m128i under) const {
    const V mixed = Over(samples, _mm256_cvtepu8_epi16(under));
    return _mm256_castsi256_si128(_mm256_permute4x64_epi64(_mm256_packus_epi16(mixed, mixed), 0x08));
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
    return Mix16(under, painted, Twice(cover));
  }

  V tint_, alpha_;
  bool isWhole_;
};

// Coarse pixels four at a time, the points to the left and right of the first pixel and the second in the
// lower halves of two vectors, those of the two after in the upper halves.
template <bool kIsShared>
class Coarse {
 public:
  Coarse(const Rows& rows, int width, const Painter& painter)
      : rows_(rows), width_(width), painter_(painter) {}

  WIDE __m128i Painted(V first, V second, __m128i under) const {
    // The left and right texels of the four pixels, in turn.
    alignas(32) int32_t texels[8];
    const V weights = Split(Columns(first, second, width_), texels);
    const Side<kIsShared> left(rows_, {texels[0], texels[2], texels[4], texels[6]}, Spread<0, 2>(weights));
    const Side<kIsShared> right(rows_, {texels[1], texels[3], texels[5], texels[7]}, Spread<1, 3>(weights));
    // The order of `Sampler::Around`: A on the left with B on the right, then B on the left with A on the
    // right.
    return painter_.Painted(Half(Half(left.a, right.b), Half(left.b, right.a)), under);
  }

 private:
  const Rows& rows_;
  int width_;
  const Painter& painter_;
};

// Paints a coarse span, the points of its first four pixels in `first` and `second`.
template <bool kIsShared>
[[gnu::target("avx2")]] void PaintCoarse(const Coarse<kIsShared>& coarse, V first, V second, int64_t step,
                                         std::span<Texel> pixels) {
  const auto at = [&pixels](size_t pixel) { return reinterpret_cast<__m128i*>(&pixels[pixel]); };
  if (pixels.size() < 4) {
    // Only the pixels of the span are read and written; the columns of the others are clamped into the
    // picture.
    auto* const start = reinterpret_cast<int*>(pixels.data());
    const __m128i mask =
        _mm_cmpgt_epi32(_mm_set1_epi32(static_cast<int>(pixels.size())), _mm_setr_epi32(0, 1, 2, 3));
    _mm_maskstore_epi32(start, mask, coarse.Painted(first, second, _mm_maskload_epi32(start, mask)));
    return;
  }
  // The last four are painted over the pixels as they are before the others are, so that those they share
  // with the four before come out the same from both.
  const size_t last = pixels.size() - 4;
  const V toLast = _mm256_set1_epi64x(static_cast<int64_t>(last) * step);
  const __m128i end = coarse.Painted(_mm256_add_epi64(first, toLast), _mm256_add_epi64(second, toLast),
                                     _mm_loadu_si128(at(last)));
  const V ahead = _mm256_set1_epi64x(4 * step);
  for (size_t done = 0; done < last; done += 4) {
    _mm_storeu_si128(at(done), coarse.Painted(first, second, _mm_loadu_si128(at(done))));
    first = _mm256_add_epi64(first, ahead);
    second = _mm256_add_epi64(second, ahead);
  }
  _mm_storeu_si128(at(last), end);
}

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
  const int width = picture.width;
  // A pixel's samples lie before and after it by `down` and `up`, in the order that its mean adds them.
  const V offsetsX = _mm256_setr_epi64x(-down.x, -up.x, down.x, up.x);
  const V offsetsY = _mm256_setr_epi64x(-down.y, -up.y, down.y, up.y);
  size_t done = 0;
  for (; done + 4 <= pixels.size(); done += 4) {
    V samples[4];
    for (int pair = 0; pair < 2; ++pair) {
      // The samples of two pixels: the first two of each in the lower half, the others in the upper.
      V x[2], y[2];
      for (int i = 0; i < 2; ++i) {
        const auto step = static_cast<int64_t>(2 * pair + i);
        x[i] = _mm256_add_epi64(_mm256_set1_epi64x(at.x + step * across.x), offsetsX);
        y[i] = _mm256_add_epi64(_mm256_set1_epi64x(at.y + step * across.y), offsetsY);
      }
      const V columns = Columns(x[0], x[1], width), rows = Columns(y[0], y[1], picture.height);
      const Samples two = SamplesAt(picture, columns, rows);
      samples[2 * pair] = two.first;
      samples[2 * pair + 1] = two.second;
    }
    // Each pixel's first samples with its last, then those means, which is the order of `Sampler::Around`.
    const V even = Halves(samples[0], samples[2]), odd = Halves(samples[1], samples[3]);
    const V mean = Half(_mm256_unpacklo_epi64(even, odd), _mm256_unpackhi_epi64(even, odd));
    auto* const four = reinterpret_cast<__m128i*>(&pixels[done]);
    _mm_storeu_si128(four, painter.Painted(mean, _mm_loadu_si128(four)));
    at.x += 4 * across.x;
    at.y += 4 * across.y;
  }
  return done;
}

size_t PaintTurned(const Bitmap& picture, const Brush& brush, Sampler::Point at, Sampler::Point across,
                   std::span<Texel> pixels) {
  const Painter painter(brush);
  const int width = picture.width;
  size_t done = 0;
  for (; done + 8 <= pixels.size(); done += 8) {
    const int64_t x = at.x + static_cast<int64_t>(done) * across.x;
    const int64_t y = at.y + static_cast<int64_t>(done) * across.y;
    // The lower half takes pixels 0, 1, 4 and 5, the upper half the others.
    const V columns = Columns(Points(x, across.x), Points(x + 4 * across.x, across.x), width);
    const V rows = Columns(Points(y, across.y), Points(y + 4 * across.y, across.y), picture.height);
    const Samples eight = SamplesAt(picture, columns, rows);
    painter.Paint(eight.first, eight.second, &pixels[done]);
  }
  return done;
}

void PaintMixed(const Row& row, const Brush& brush, int64_t x, int64_t step, std::span<Texel> pixels) {
  const V first = _mm256_add_epi64(_mm256_set1_epi64x(x), _mm256_setr_epi64x(0, step, 2 * step, 3 * step));
  // The lower half of the columns takes pixels 0, 1, 4 and 5, the upper half the others.
  alignas(32) int32_t texels[8];
  const V weights =
      Split(Columns(first, _mm256_add_epi64(first, _mm256_set1_epi64x(4 * step)), row.Width()), texels);
  const V down = Down(row);
  Painter(brush).Paint(Fine(row, {texels[0], texels[1], texels[4], texels[5]}, Spread<0, 1>(weights), down),
                       Fine(row, {texels[2], texels[3], texels[6], texels[7]}, Spread<2, 3>(weights), down),
                       pixels.data());
}

void PaintSpread(const Row& above, const Row& below, int64_t reach, const Brush& brush, int64_t x,
                 int64_t step, std::span<Texel> pixels) {
  // The mean takes A and B alike, so they change places where that makes B's upper texels A's lower ones.
  const bool isSwapped = below.Lower(0) == above.Upper(0);
  const Row& a = isSwapped ? below : above;
  const Row& b = isSwapped ? above : below;
  const Rows rows{a.Upper(0), a.Lower(0), b.Upper(0), b.Lower(0), Down(a), Down(b)};
  const V first = _mm256_add_epi64(_mm256_set1_epi64x(x),
                                   _mm256_setr_epi64x(-reach, reach, 2 * step - reach, 2 * step + reach));
  const V second = _mm256_add_epi64(first, _mm256_set1_epi64x(step));
  const Painter painter(brush);
  if (rows.lowerA == rows.upperB) {
    PaintCoarse(Coarse<true>(rows, above.Width(), painter), first, second, step, pixels);
  } else {
    PaintCoarse(Coarse<false>(rows, above.Width(), painter), first, second, step, pixels);
  }
}

}  // namespace cellworks::spans::wide

#endif
