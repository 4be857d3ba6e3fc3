#include "engine/render/Spans.h"

#include <cstdlib>

#include "engine/render/Lanes.h"
#include "engine/render/Runs.h"
#include "engine/render/WideLanes.h"

namespace cellworks::spans {
namespace {

// The fewest pixels that a coarse span paints mixed before it looks for a run of one colour again: mixing
// them costs less than looking again after every short stretch of detail.
constexpr size_t kFewest = 32;
// Beyond this, a column would not fit an int.
constexpr int64_t kFarthest = int64_t{1} << 38;

// How many steps from 0 stay below `distance`, which is above 0, and at most `most`.
size_t StepsWithin(int64_t distance, int64_t step, size_t most) {
  if (distance > step * static_cast<int64_t>(most - 1)) return most;
  // A narrow division takes a fraction of the time.
  if (distance <= UINT32_MAX && step <= UINT32_MAX) {
    return (static_cast<uint32_t>(distance) - 1) / static_cast<uint32_t>(step) + 1;
  }
  return static_cast<size_t>((distance - 1) / step + 1);
}

// The colours that a run keeps: `above` on the upper texels of each row, `below` on the lower ones.
template <size_t kRows>
struct Keeping {
  std::array<const Row*, kRows> rows;
  uint32_t above, below;
  // Whether the lower texels of the first row are the upper ones of the last, and `above` is `below`: then
  // the wide lanes look at three rows of texels, not four.
  bool isShared = false;

  // How many of the `lanes::kSame` texels from `texel` on keep them, from the first on or from the last back.
  template <bool kIsBack>
  int Same(int texel) const {
    int same = lanes::kSame;
    for (const Row* row : rows) {
      const Texel* upper = row->Upper(texel * 256);
      const Texel* lower = row->Lower(texel * 256);
      same = std::min(same, kIsBack ? lanes::CountSameBack(upper, lower, above, below)
                                    : lanes::CountSame(upper, lower, above, below));
    }
    return same;
  }
  // The same for the `most`, at least 8, texels from `texel` on, or back, on the wide lanes.
  template <bool kIsBack>
  int WideSame(int texel, int most) const {
    const auto count = [](auto... texels) {
      if constexpr (kIsBack) {
        return wide::CountSameBack(texels...);
      } else {
        return wide::CountSame(texels...);
      }
    };
    if (kRows == 2 && isShared) {
      return count(rows[0]->Upper(texel * 256), rows[0]->Lower(texel * 256),
                   rows[kRows - 1]->Lower(texel * 256), most, above);
    }
    int same = most;
    for (const Row* row : rows) {
      same = std::min(
          same, count(row->Upper(texel * 256), row->Lower(texel * 256), std::max(same, 8), above, below));
    }
    return same;
  }
  bool IsOther(int texel) const {
    return std::ranges::any_of(rows, [&](const Row* row) {
      return std::bit_cast<uint32_t>(*row->Upper(texel * 256)) != above ||
             std::bit_cast<uint32_t>(*row->Lower(texel * 256)) != below;
    });
  }
};

// The first texel from `first` to `last` that does not keep them, or else `last + 1`.
template <size_t kRows>
int FirstOther(const Keeping<kRows>& keeping, int first, int last) {
  if (wide::IsOn() && last - first >= 7)
    return first + keeping.template WideSame<false>(first, last - first + 1);
  for (; first + lanes::kSame - 1 <= last; first += lanes::kSame) {
    const int same = keeping.template Same<false>(first);
    if (same < lanes::kSame) return first + same;
  }
  while (first <= last && !keeping.IsOther(first)) ++first;
  return first;
}

// The last such texel from `last` down to `first`, or else `first - 1`.
template <size_t kRows>
int LastOther(const Keeping<kRows>& keeping, int first, int last) {
  if (wide::IsOn() && last - first >= 7)
    return last - keeping.template WideSame<true>(last, last - first + 1);
  for (; last - lanes::kSame + 1 >= first; last -= lanes::kSame) {
    const int same = keeping.template Same<true>(last - lanes::kSame + 1);
    if (same < lanes::kSame) return last - same;
  }
  while (last >= first && !keeping.IsOther(last)) --last;
  return last;
}

// Whether the points of a span, and those `reach` to either side, stay where columns fit an int.
bool IsNear(int64_t x, int64_t step, size_t count, int64_t reach) {
  return std::max(std::abs(x), std::abs(x + static_cast<int64_t>(count) * step)) + std::abs(reach) <
         kFarthest;
}

// Paints the same sample over every pixel. Inlined, since most runs are short enough for the call to count.
[[gnu::always_inline]] inline void PaintFlat(const Brush& brush, uint32_t sample, std::span<Texel> pixels) {
  const uint32_t cover = brush.Cover(sample);
  if (cover == 0) return;
  const auto painted = std::bit_cast<Texel>(brush.Painted(sample));
  size_t done = cover == 256 ? lanes::FillFours(painted, pixels) : lanes::MixFours(painted, cover, pixels);
  // The last few of a fill are filled again with the four that end it, rather than one by one.
  if (cover == 256 && done > 0 && done < pixels.size() && lanes::FillFours(painted, pixels.last(4)) > 0) {
    done = pixels.size();
  }
  // The rest as `Brush::Paint` paints them, with the cover and colour found once.
  const auto mixable = std::bit_cast<uint32_t>(painted);
  for (Texel& under : pixels.subspan(done)) {
    under =
        cover == 256 ? painted : std::bit_cast<Texel>(Mix(std::bit_cast<uint32_t>(under), mixable, cover));
  }
}

// Paints a coarse upright span, `step` not 0, whose pixels read the texels of both rows from their samples
// `reach` to the left to one on from theirs `reach` to the right. Where all those texels are one colour, so
// are the four samples and their mean. Runs of one colour are looked for from the side that the span moves
// away from, towards the one it moves to.
void PaintSpread(const lanes::Spread& spread, const Row& above, const Row& below, const Brush& brush,
                 int64_t x, int64_t step, int64_t reach, std::span<Texel> pixels) {
  const bool forward = step > 0;
  const int64_t lastX = x + static_cast<int64_t>(pixels.size() - 1) * step;
  // The farthest texel that the span reads towards where it moves.
  const int end = forward ? (above.Column(lastX + reach) >> 8) + 1 : above.Column(lastX - reach) >> 8;
  for (size_t done = 0; done < pixels.size();) {
    const size_t left = pixels.size() - done;
    // The nearest texel that the pixel reads on the side it moves away from.
    const int nearest = forward ? above.Column(x - reach) >> 8 : (above.Column(x + reach) >> 8) + 1;
    const auto value = std::bit_cast<uint32_t>(*above.Upper(nearest * 256));
    const Keeping<2> keeping{{&above, &below}, value, value, above.Lower(0) == below.Upper(0)};
    size_t flat = 0, mixed = 0;
    if (forward) {
      const int other = FirstOther(keeping, nearest, end);
      // The pixels on whose texels all lie before the first other one.
      const int64_t before = (static_cast<int64_t>(other - 1) * 256 + 128) * 256;
      // Those that read the other texel as well as some of this colour come after them.
      const int64_t past = (static_cast<int64_t>(other) * 256 + 128) * 256;
      if (other > end) {
        flat = left;
      } else if (other >= nearest + 2 && x + reach < before) {
        flat = StepsWithin(before - x - reach, step, left);
      } else if (x - reach < past) {
        mixed = StepsWithin(past - x + reach, step, left);
      }
    } else {
      const int other = LastOther(keeping, end, nearest);
      // The pixels on whose texels all lie after the last other one.
      const int64_t after = (static_cast<int64_t>(other + 1) * 256 + 128) * 256;
      const int64_t past = (static_cast<int64_t>(other) * 256 + 128) * 256;
      if (other < end) {
        flat = left;
      } else if (other <= nearest - 2 && x - reach >= after) {
        flat = StepsWithin(x - reach - after + 1, -step, left);
      } else if (x + reach >= past) {
        mixed = StepsWithin(x + reach - past + 1, -step, left);
      }
    }
    if (flat > 0) {
      PaintFlat(brush, value, pixels.subspan(done, flat));
    } else {
      // A few more are mixed, since detailed art would otherwise be looked at again for every pixel, and
      // up to whole fours, which the wide lanes paint at once.
      flat = std::min(left, (std::max(mixed, kFewest) + 3) / 4 * 4);
      spread.Paint(x, step, pixels.subspan(done, flat));
    }
    done += flat;
    x += static_cast<int64_t>(flat) * step;
  }
}

}  // namespace

void PaintFine(const Bitmap& picture, const Brush& brush, Sampler::Point at, Sampler::Point across,
               std::span<Texel> pixels) {
  if (across.y != 0 || !IsNear(at.x, across.x, pixels.size(), 0)) {
    size_t done = 0;
    if (wide::IsOn() && IsNear(at.x, across.x, pixels.size(), 0) &&
        IsNear(at.y, across.y, pixels.size(), 0)) {
      done = wide::PaintTurned(picture, brush, at, across, pixels);
      at.x += static_cast<int64_t>(done) * across.x;
      at.y += static_cast<int64_t>(done) * across.y;
    }
    lanes::PaintTurned(Sampler(picture), brush, at, across, pixels.subspan(done));
    return;
  }
  // Upright, the samples lie on one row.
  const Row row(picture, at.y);
  int64_t x = at.x;
  const int64_t step = across.x;
  const auto count = static_cast<int64_t>(pixels.size());
  const lanes::Mixed mixed(row, brush);
  // The last texel that the span reads, which runs of one colour are looked for up to.
  const int farthest = row.Column(x + (count - 1) * step) >> 8;
  for (size_t done = 0; done < pixels.size();) {
    const int column = row.Column(x);
    const Texel* upper = row.Upper(column);
    const Texel* lower = row.Lower(column);
    // Where each row keeps one colour, every sample is the same mix of the two.
    const auto above = std::bit_cast<uint32_t>(upper[0]), below = std::bit_cast<uint32_t>(lower[0]);
    const size_t left = pixels.size() - done;
    const auto keeps = [&](int at) {
      const Texel* upperAt = row.Upper(at);
      const Texel* lowerAt = row.Lower(at);
      return std::bit_cast<uint32_t>(upperAt[1]) == above && std::bit_cast<uint32_t>(lowerAt[1]) == below &&
             std::bit_cast<uint32_t>(upperAt[0]) == above && std::bit_cast<uint32_t>(lowerAt[0]) == below;
    };
    // A run shorter than the pixels mixed at once costs more to look for and paint than to mix.
    const bool isFlat =
        keeps(column) &&
        (left < lanes::kMixed || keeps(row.Column(x + static_cast<int64_t>(lanes::kMixed - 1) * step)));
    if (!isFlat) {
      const size_t painted = mixed.Paint(x, step, pixels.subspan(done));
      done += painted;
      x += static_cast<int64_t>(painted) * step;
      continue;
    }
    // The pixels on, while they read nothing but this texel's colour: those short of the first other texel.
    size_t end = pixels.size();
    if (step > 0) {
      const int other = FirstOther(Keeping<1>{{&row}, above, below}, (column >> 8) + 2, farthest + 1);
      const int64_t before = (static_cast<int64_t>(other - 1) * 256 + 128) * 256;
      if (other <= farthest + 1) end = done + StepsWithin(before - x, step, left);
    } else if (step < 0) {
      const int other = LastOther(Keeping<1>{{&row}, above, below}, farthest, (column >> 8) - 1);
      const int64_t from = (static_cast<int64_t>(other + 1) * 256 + 128) * 256;
      if (other >= farthest) end = done + StepsWithin(x - from + 1, -step, left);
    }
    // Mixing a colour with itself gives it back, so the sample is that of the two rows' colours.
    PaintFlat(brush, above == below ? above : Mix(above, below, row.CornerAt(column).down),
              pixels.subspan(done, end - done));
    x += static_cast<int64_t>(end - done) * step;
    done = end;
  }
}

void PaintCoarse(const Bitmap& picture, const Brush& brush, Sampler::Point at, Sampler::Point across,
                 Sampler::Point down, Sampler::Point up, std::span<Texel> pixels) {
  // Upright, the four samples of a pixel lie on two rows.
  if (across.y == 0 && down.x == up.x && down.y == -up.y && IsNear(at.x, across.x, pixels.size(), down.x)) {
    const Row above(picture, at.y - down.y), below(picture, at.y + down.y);
    const lanes::Spread spread(above, below, down.x, brush);
    if (across.x != 0) {
      PaintSpread(spread, above, below, brush, at.x, across.x, std::abs(down.x), pixels);
    } else {
      spread.Paint(at.x, across.x, pixels);
    }
    return;
  }
  size_t done = 0;
  if (wide::IsOn() && IsNear(at.x, across.x, pixels.size(), std::abs(down.x) + std::abs(up.x)) &&
      IsNear(at.y, across.y, pixels.size(), std::abs(down.y) + std::abs(up.y))) {
    done = wide::PaintAround(picture, brush, at, across, down, up, pixels);
    at.x += static_cast<int64_t>(done) * across.x;
    at.y += static_cast<int64_t>(done) * across.y;
  }
  const Sampler sampler(picture);
  for (Texel& under : pixels.subspan(done)) {
    brush.Paint(lanes::Around(sampler, at, down, up), under);
    at.x += across.x;
    at.y += across.y;
  }
}

}  // namespace cellworks::spans
