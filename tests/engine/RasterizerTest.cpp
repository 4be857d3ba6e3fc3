/*
 * Draws the same shapes with the engine's rasterizer and with a plain one kept here, and compares
 * the pixels. In the plain one, Rasterize cuts the clip to the bitmap, Fill finds the pixels of
 * each row, Sampler reads the texture there and Brush lays the tinted sample over the target.
 * Random shapes, single spans, runs of one colour and a stretch of the game go through both, with
 * the wide kernels allowed and then without. Two further tests ask Hides and ShowsNothing about a
 * tile and check the answers by drawing with the plain rasterizer.
 */
#include <algorithm>
#include <bit>
#include <cmath>
#include <deque>
#include <random>

#include "engine/render/DrawList.h"
#include "engine/render/Rasterizer.h"
#include "engine/render/Spans.h"
#include "engine/render/WideLanes.h"
#include "engine/scene/Scene.h"
#include "support/Journey.h"

namespace cellworks {
namespace {

// The plain rasterizer, one pixel at a time, that the fast one must match to the bit.
namespace reference {

// Beyond this many texels to a pixel, one filtered sample would skip some.
constexpr float kCoarse = 2.3f;
// Keeps pixel centres off the edges that neighbouring shapes share, where rounding would leave a seam.
constexpr float kCentre = 0.5031f;

// Mixes all four channels, two at a time; `weight` runs from 0 to 256.
inline uint32_t Mix(uint32_t a, uint32_t b, uint32_t weight) {
  // Each channel gets 16 bits to itself while it is multiplied. As the two weights add up to 256,
  // the sum is at most 255 * 256 = 65280, so nothing carries into the neighbouring channel. The
  // odd channels were shifted down first and so end up in their own place without a shift back.
  constexpr uint32_t kEven = 0x00ff00ff;
  const uint32_t even = ((a & kEven) * (256 - weight) + (b & kEven) * weight) >> 8;
  const uint32_t odd = ((a >> 8) & kEven) * (256 - weight) + ((b >> 8) & kEven) * weight;
  return (even & kEven) | (odd & ~kEven);
}

// Filters a picture at points that are given in 65536ths of a texel.
class Sampler {
 public:
  struct Point {
    // The cast cuts toward zero instead of rounding. Code that has to match these points must
    // convert in the same way, or samples shift by a 65536th and may blend differently.
    explicit Point(Vec2 texels)
        : x(static_cast<int64_t>(texels.x * 65536)), y(static_cast<int64_t>(texels.y * 65536)) {}
    int64_t x, y;
  };

  explicit Sampler(const Bitmap& picture)
      : texels_(picture.texels.data()),
        width_(picture.width),
        lastX_((picture.width - 1) * 256 - 1),
        lastY_((picture.height - 1) * 256 - 1) {}

  uint32_t At(int64_t fineX, int64_t fineY) const {
    // Goes from 65536ths to 256ths of a texel and takes off half a texel, since a texel's colour
    // belongs to its centre. For 3.75 texels that is 960 - 128 = 832: texel 3, and 64 of 256 on
    // the way to texel 4.
    const int x = std::clamp(static_cast<int>(fineX >> 8) - 128, 0, lastX_);
    const int y = std::clamp(static_cast<int>(fineY >> 8) - 128, 0, lastY_);
    const Texel* upper = texels_ + (y >> 8) * width_ + (x >> 8);
    const auto a = std::bit_cast<uint32_t>(upper[0]), b = std::bit_cast<uint32_t>(upper[1]);
    const auto c = std::bit_cast<uint32_t>(upper[width_]), d = std::bit_cast<uint32_t>(upper[width_ + 1]);
    // Most of the art is flat colour.
    if (((a ^ b) | (a ^ c) | (a ^ d)) == 0) return a;
    // Mixing equal colours gives the same colour at any weight, so the early return above changes
    // no result. The order here, across and then down, does matter, because each Mix drops its
    // fraction.
    return Mix(Mix(a, b, x & 255), Mix(c, d, x & 255), y & 255);
  }

  // The mean of four samples around the point.
  uint32_t Around(Point at, Point down, Point up) const {
    // `down` and `up` are offsets from the point, each used in both directions. The samples are
    // averaged in pairs and then together, and as each step rounds down, another pairing could
    // give other bits.
    return Mix(Mix(At(at.x - down.x, at.y - down.y), At(at.x + down.x, at.y + down.y), 128),
               Mix(At(at.x - up.x, at.y - up.y), At(at.x + up.x, at.y + up.y), 128), 128);
  }

 private:
  const Texel* texels_;
  // The last position that still has a neighbour, in 256ths. For a width of 34 it is 33 * 256 - 1
  // = 8447, which is texel 32, so the read of the next texel ends at 33. A picture must be at
  // least two texels wide and high, or the clamp's range would be empty.
  int width_, lastX_, lastY_;
};

// Lays tinted texels over opaque pixels.
class Brush {
 public:
  explicit Brush(Color tint)
      : r_(Scaled(tint.r)),
        g_(Scaled(tint.g)),
        b_(Scaled(tint.b)),
        a_(Scaled(tint.a)),
        isWhite_(r_ + g_ + b_ == 3 * 256) {}

  void Paint(uint32_t sample, Texel& under) const {
    const auto texel = std::bit_cast<Texel>(sample);
    // Stretches alpha so that 255 becomes 256, a full weight, while anything below 128 stays as it
    // is. An opaque texel under a tint alpha of 0.5 gives 256 * 128 >> 8 = 128, half cover.
    const uint32_t cover = (texel.a + (texel.a >> 7)) * a_ >> 8;
    if (cover == 0) return;
    if (!isWhite_) {
      sample = std::bit_cast<uint32_t>(Texel{Tinted(texel.r, r_), Tinted(texel.g, g_), Tinted(texel.b, b_)});
    }
    // The sample's own alpha is already part of `cover`. Setting it to 255 keeps an opaque target
    // opaque, since Mix of 255 and 255 is 255.
    sample |= kOpaque;
    under = std::bit_cast<Texel>(cover == 256 ? sample : Mix(std::bit_cast<uint32_t>(under), sample, cover));
  }

 private:
  static constexpr auto kOpaque = std::bit_cast<uint32_t>(Texel{0, 0, 0, 255});

  // Runs to 256, not 255, so that a full channel leaves a colour unchanged: 255 * 256 >> 8 is 255.
  static uint32_t Scaled(float channel) { return static_cast<uint32_t>(Clamp01(channel) * 256); }
  static uint8_t Tinted(uint32_t channel, uint32_t by) { return static_cast<uint8_t>(channel * by >> 8); }

  uint32_t r_, g_, b_, a_;
  // No channel exceeds 256, so the sum reaches 768 only when red, green and blue are all full.
  // Alpha plays no part, as it is applied through `cover`.
  bool isWhite_;
};

// Narrows [first, last) to the steps x at which `start + x * step` is 0 or more.
void KeepPositive(float start, float step, float& first, float& last) {
  // The line crosses zero at -start / step. Rising, it bounds the range from below: a start of -2
  // with a step of 0.5 gives a first step of 4. Falling, it bounds it from above. A flat line
  // keeps either the whole range or nothing, and must not be divided by.
  if (step > 0) {
    first = std::max(first, -start / step);
  } else if (step < 0) {
    last = std::min(last, -start / step);
  } else if (start < 0) {
    last = first;
  }
}

int Ceil(float value) {
  return static_cast<int>(std::ceil(value));
}

void Fill(const DrawList::Shape& shape, const Affine& toPixels, const Rect& clip, Bitmap& target) {
  // A shape is the unit square under an affine map, so its bounds may be larger than the shape
  // when it is turned or sheared. The box only limits the rows and columns; the exact edges are
  // found for each row below.
  const Rect box = toPixels.Bounds({{0, 0}, {1, 1}}).Intersection(clip);
  if (box.Empty()) return;
  const Sampler sampler(shape.texture->Pixels());
  const Brush brush(shape.color);
  const Affine toUnit = toPixels.Inverse();
  const Affine toTexels = shape.toTexels * toUnit;
  // The axes tell how many texels one pixel to the right or one row down covers. The longer
  // decides for the whole shape, so one that is squeezed in a single direction takes four samples
  // everywhere.
  const bool coarse = std::max(toTexels.xAxis.Length(), toTexels.yAxis.Length()) > kCoarse;
  const Sampler::Point across(toTexels.xAxis);
  // Half the sum and half the difference of the axes would reach the pixel's corners; a quarter
  // puts the four samples midway between its centre and its corners.
  const Sampler::Point down((toTexels.xAxis + toTexels.yAxis) / 4);
  const Sampler::Point up((toTexels.xAxis - toTexels.yAxis) / 4);

  // A row counts when its sample line lies inside the box. From 10.2, Ceil gives row 10, sampled
  // at 10.5031; from 10.6 it gives row 11. The end is exclusive by the same rule, so two boxes
  // that share an edge never both take a row or both leave it out.
  for (int y = Ceil(box.min.y - kCentre); y < Ceil(box.max.y - kCentre); ++y) {
    const Vec2 rowStart{kCentre, static_cast<float>(y) + kCentre};
    const Vec2 unit = toUnit.Apply(rowStart);
    const Vec2 step = toUnit.xAxis;
    // Counted in steps from `rowStart`, which already stands at the centre of column 0, so taking
    // the ceiling of `first` gives a pixel's column directly.
    float first = box.min.x - kCentre;
    float last = box.max.x - kCentre;
    KeepPositive(unit.x, step.x, first, last);
    KeepPositive(unit.y, step.y, first, last);
    // The far edges, where a unit coordinate passes 1, turned round so that the inside is positive
    // again.
    KeepPositive(1 - unit.x, -step.x, first, last);
    KeepPositive(1 - unit.y, -step.y, first, last);
    // A triangle is the half of the unit square where x + y is at most 1.
    if (shape.isTriangle) KeepPositive(1 - unit.x - unit.y, -step.x - step.y, first, last);
    if (first >= last) continue;

    // Worked out once for each row and then stepped in whole 65536ths, so what was cut off
    // `across` adds up along the row. Working out each pixel afresh would be closer but would give
    // other bits.
    Sampler::Point at(toTexels.Apply(rowStart + Vec2{std::ceil(first), 0}));
    for (Texel& under : std::span(&target.At(0, y) + Ceil(first), Ceil(last) - Ceil(first))) {
      brush.Paint(coarse ? sampler.Around(at, down, up) : sampler.At(at.x, at.y), under);
      at.x += across.x;
      at.y += across.y;
    }
  }
}

void Rasterize(const DrawList::Batch& batch, const Affine& worldToPixels, Bitmap& target) {
  const Rect whole{{0, 0}, {static_cast<float>(target.width), static_cast<float>(target.height)}};
  // Fill writes to the target without checking, and relies on this cut to the bitmap to stay
  // within its rows and columns.
  const Rect clip = worldToPixels.Bounds(batch.clip).Intersection(whole);
  for (const DrawList::Shape& shape : batch.shapes) Fill(shape, worldToPixels * shape.toWorld, clip, target);
}

}  // namespace reference

// Where the two first differ, or "same".
std::string Compare(const Bitmap& fast, const Bitmap& plain) {
  for (int y = 0; y < fast.height; ++y) {
    for (int x = 0; x < fast.width; ++x) {
      const auto a = std::bit_cast<uint32_t>(fast.At(x, y)), b = std::bit_cast<uint32_t>(plain.At(x, y));
      if (a != b) return fmt::format("at {} {}: {:08x} against {:08x}", x, y, a, b);
    }
  }
  return "same";
}

// Both rasterizers over the same start.
std::string DrawBoth(std::span<const DrawList::Batch> batches, const Affine& toPixels, const Bitmap& start) {
  Bitmap fast = start, plain = start;
  for (const DrawList::Batch& batch : batches) {
    Rasterize(batch, toPixels, fast);
    reference::Rasterize(batch, toPixels, plain);
  }
  return Compare(fast, plain);
}

// Paints with the wide kernels, where the processor has them, or with the narrow ones while it lives.
class Lanes {
 public:
  explicit Lanes(bool isWide) { spans::wide::Allow(isWide); }
  // Sets the switch back to true, not to what it was before, so these must not be nested: the
  // inner one would end the outer one's effect.
  ~Lanes() { spans::wide::Allow(true); }
  // A copy would switch the wide kernels back on as soon as it died, while the original still
  // lived.
  Lanes(const Lanes&) = delete;
  Lanes& operator=(const Lanes&) = delete;
};

constexpr bool kBothLanes[] = {true, false};

Texel AnyTexel(std::mt19937& random) {
  const auto byte = [&random] { return static_cast<uint8_t>(random() % 256); };
  // Braces evaluate their parts from left to right, so a seed gives the same texels everywhere;
  // arguments in a plain call would have no fixed order.
  return {byte(), byte(), byte(), byte()};
}

// Pictures of flat patches, hard edges, clear and half-clear parts and noise, since the fast paths take
// each of these apart.
Bitmap Picture(std::mt19937& random, int width, int height) {
  // The two clear entries differ in colour, which must not show. With the three random ones the
  // palette has seven.
  std::vector<Texel> palette{{0, 0, 0, 0}, {255, 255, 255, 0}, {10, 200, 30, 255}, {250, 20, 90, 255}};
  for (int i = 0; i < 3; ++i) palette.push_back(AnyTexel(random));
  Bitmap picture(width, height);
  const int patch = 1 + static_cast<int>(random() % 9);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      // Picks from 0 to 7 by patch. The first seven name a palette entry that fills the patch,
      // while 7 draws a new texel for each pixel, which makes the patch noise.
      const size_t pick =
          ((x / patch) * 7 + (y / patch) * 3 + (x / patch) * (y / patch)) % (palette.size() + 1);
      picture.At(x, y) = pick < palette.size() ? palette[pick] : AnyTexel(random);
    }
  }
  return picture.WithMargin();
}

TEST(Rasterizer, DrawsEveryKindOfShapeAsThePlainRasterizerDoes) {
  std::mt19937 random(17);
  const auto real = [&random](float from, float to) {
    return std::uniform_real_distribution<float>(from, to)(random);
  };
  const Page page;
  std::deque<Texture> textures;
  for (const auto& [width, height] : {std::pair{1, 1}, {2, 3}, {13, 7}, {40, 40}, {300, 24}}) {
    textures.emplace_back(page, 0, 0, Picture(random, width, height));
  }
  const std::vector<Color> tints{
      {}, {1, 1, 1, 0.5f}, {0.3f, 0.9f, 1, 1}, {1, 1, 1, 0}, {0.5f, 0.2f, 0.7f, 0.8f}};

  Bitmap start(123, 77);
  for (Texel& texel : start.texels) texel = AnyTexel(random);
  for (int round = 0; round < 300; ++round) {
    DrawList::Batch batch;
    // The clip and the shapes may reach beyond the 123 by 77 bitmap on any side, so cutting to its
    // edges is tested along with the rest.
    batch.clip = {{real(-10, 40), real(-10, 30)}, {real(60, 140), real(40, 90)}};
    for (int i = 0; i < 20; ++i) {
      Texture& texture = textures[random() % textures.size()];
      const Vec2 texels{static_cast<float>(texture.place.width), static_cast<float>(texture.place.height)};
      // Mostly upright, as the game draws, some mirrored, turned or sheared.
      const float turn = random() % 3 == 0 ? real(-1, 1) : 0;
      // A negative size mirrors the shape, and one near zero packs many texels into a pixel, which
      // brings in the coarse sampling.
      const Vec2 size{real(-90, 130), real(-60, 80)};
      DrawList::Shape shape{.toWorld = {{size.x * std::cos(turn), size.x * std::sin(turn)},
                                        {-size.y * std::sin(turn) + (random() % 5 == 0 ? real(-20, 20) : 0),
                                         size.y * std::cos(turn)},
                                        {real(-20, 120), real(-20, 80)}},
                            .toTexels = {{(texels.x - real(0, 2)) * real(0.2f, 1.2f), 0},
                                         {0, -(texels.y - real(0, 2)) * real(0.2f, 1.2f)},
                                         {real(0, 2), texels.y - real(0, 2)}},
                            .color = tints[random() % tints.size()],
                            .isTriangle = random() % 6 == 0,
                            .texture = &texture};
      batch.shapes.push_back(shape);
    }
    const std::vector<DrawList::Batch> batches{batch};
    for (const bool isWide : kBothLanes) {
      const Lanes lanes(isWide);
      // The identity as the map to pixels makes world units pixels. Each of the 300 rounds lays 20
      // shapes over one another, so a wrong pixel early on can also show up through the blending
      // of later shapes.
      ASSERT_EQ(DrawBoth(batches, {}, start), "same")
          << "round " << round << (isWide ? ", wide" : ", narrow");
    }
  }
}

// Single spans, since the kernels take them apart by length, by direction and where they clamp: every pixel
// against the plain sampler and brush, on both kinds of lanes.
TEST(Rasterizer, PaintsSpansOfEveryLengthDirectionAndEdgeAsThePlainBrushDoes) {
  std::mt19937 random(31);
  Bitmap noise(33, 9);
  for (Texel& texel : noise.texels) texel = AnyTexel(random);
  // One picture with flat patches and one of pure noise, so that shortcuts for equal texels are
  // both taken and refused.
  const Bitmap pictures[] = {Picture(random, 37, 11), noise.WithMargin()};
  struct Case {
    const char* what;
    Vec2 at;
    float step;
    // Of the samples that a coarse span takes around each point; none for a fine span.
    Vec2 reach;
    // How far down each pixel's point lies from the one before; a span that is not upright.
    float rise = 0;
  };
  // The rows shared are those that the filter reads. At 5.4 with a reach of 0.5 the samples lie at
  // 4.9 and 5.9; less half a texel, the first blends rows 4 and 5 and the second rows 5 and 6, so
  // row 5 serves both.
  const Case cases[] = {
      {"fine, forward", {3.3f, 4.6f}, 0.37f, {}},
      {"fine, mirrored", {30.1f, 5.2f}, -0.61f, {}},
      {"fine, from before the left edge on past the right", {-4.5f, 0.2f}, 1.9f, {}},
      {"fine, below the last row", {20.7f, 12.9f}, -1.3f, {}},
      {"coarse, forward", {2.1f, 5.4f}, 2.6f, {0.65f, 1.1f}},
      {"coarse, mirrored", {35.2f, 6.3f}, -2.9f, {-0.72f, 0.9f}},
      {"coarse, from before the left edge on past the right", {-9.8f, 10.6f}, 3.1f, {0.8f, -1.4f}},
      {"coarse, above the first row", {5.5f, -0.7f}, 2.4f, {0.6f, 0.8f}},
      {"coarse, on two rows that share their middle texels", {4.2f, 5.4f}, 2.8f, {0.7f, 0.5f}},
      {"coarse, on two rows that share their middle texels, the lower row first",
       {4.2f, 5.4f},
       2.8f,
       {0.7f, -0.5f}},
      {"coarse, mirrored, on rows that share the last texels", {33.6f, 10.8f}, -2.5f, {0.6f, 0.45f}},
      {"fine, turned", {2.4f, 1.3f}, 1.1f, {}, 0.4f},
      {"coarse, turned", {3.2f, 2.1f}, 2.6f, {0.65f, 1.1f}, 0.45f},
      {"coarse, turned back and up past the edges", {36.5f, 10.2f}, -2.7f, {-0.9f, 0.7f}, -0.8f},
  };
  const Color tints[] = {{}, {1, 1, 1, 0.5f}, {0.3f, 0.9f, 1, 1}, {0.5f, 0.2f, 0.7f, 0.8f}};
  for (const bool isWide : kBothLanes) {
    const Lanes lanes(isWide);
    for (const Bitmap& picture : pictures) {
      const reference::Sampler sampler(picture);
      for (const Case& c : cases) {
        for (const Color& tint : tints) {
          // Up to 21 pixels gives every remainder of a division by 4, 8 or 16, and whole groups of
          // each with something left over.
          for (size_t length = 1; length <= 21; ++length) {
            std::vector<Texel> fast(length);
            for (Texel& texel : fast)
              texel = {AnyTexel(random).r, AnyTexel(random).g, AnyTexel(random).b, 255};
            std::vector<Texel> plain = fast;
            // A coarse case must therefore have a reach across that is not 0.
            const bool isCoarse = c.reach.x != 0;
            // Turned, the samples lie askew as well.
            const Vec2 down{c.reach.x, c.reach.y}, up{c.reach.x + c.rise / 2, c.rise / 3 - c.reach.y};
            if (isCoarse) {
              spans::PaintCoarse(picture, spans::Brush(tint), spans::Sampler::Point(c.at),
                                 spans::Sampler::Point(Vec2{c.step, c.rise}), spans::Sampler::Point(down),
                                 spans::Sampler::Point(up), fast);
            } else {
              spans::PaintFine(picture, spans::Brush(tint), spans::Sampler::Point(c.at),
                               spans::Sampler::Point(Vec2{c.step, c.rise}), fast);
            }
            const reference::Brush brush(tint);
            reference::Sampler::Point at(c.at);
            const reference::Sampler::Point across(Vec2{c.step, c.rise});
            for (Texel& under : plain) {
              brush.Paint(isCoarse ? sampler.Around(at, reference::Sampler::Point(down),
                                                    reference::Sampler::Point(up))
                                   : sampler.At(at.x, at.y),
                          under);
              at.x += across.x;
              at.y += across.y;
            }
            for (size_t i = 0; i < length; ++i) {
              ASSERT_EQ(std::bit_cast<uint32_t>(fast[i]), std::bit_cast<uint32_t>(plain[i]))
                  << c.what << ", " << length << " pixels, pixel " << i << (isWide ? ", wide" : ", narrow");
            }
          }
        }
      }
    }
  }
}

// Art as the game has it: long runs of one colour to both edges, a stretch of detail, a clear part and a
// half-clear one, drawn forwards and mirrored at every density, tinted or not. The parts of the picture shown
// end just past where a colour changes, or reach past its edges, where the samples are clamped.
TEST(Rasterizer, PaintsRunsOfOneColourAsThePlainRasterizerDoes) {
  std::mt19937 random(31);
  Bitmap picture(90, 6);
  for (int y = 0; y < picture.height; ++y) {
    for (int x = 0; x < picture.width; ++x) {
      Texel& texel = picture.At(x, y);
      if (x < 30) {
        texel = {10, 200, 30, 255};
      } else if (x < 40) {
        texel = AnyTexel(random);
      } else if (x < 52) {
        texel = {250, 20, 90, y < 3 ? uint8_t{255} : uint8_t{128}};
      } else if (x < 60) {
        texel = {0, 0, 0, 0};
      } else {
        texel = {40, 60, 220, 255};
      }
    }
  }
  const Page page;
  Texture texture(page, 0, 0, picture.WithMargin());
  const float height = static_cast<float>(texture.place.height);
  Bitmap start(200, 40);
  for (Texel& texel : start.texels) texel = AnyTexel(random);

  // In texels of the picture with its margin, where everything lies one further on: the first
  // colour ends at 31, just before 31.6, and the clear part at 61, just before 61.4.
  const std::pair<float, float> shown[] = {
      {-3.5f, 95.5f}, {0, 92}, {0.5f, 31.6f}, {29.2f, 61.4f}, {38.5f, 92}};
  // Texels to a pixel across: fine, either side of where four samples are taken, and far past it.
  for (const float density : {0.3f, 1.0f, 1.7f, 2.25f, 2.35f, 3.1f, 5.0f, 11.0f}) {
    for (const bool mirrored : {false, true}) {
      for (const Color tint : {Color{}, Color{0.4f, 0.8f, 1, 1}, Color{1, 1, 1, 0.6f}}) {
        // Where the samples fall within the texels.
        for (const auto& [from, to] : shown) {
          for (const float left : {5.0f, 5.3f, 5.77f, 6.41f}) {
            // The cap keeps the shape inside the 200 pixels, and lowers the zoom with it: 99
            // texels at 0.3 a pixel would need 330 pixels, and at 190 come to about 0.52 a pixel.
            const float width = std::min(190.0f, (to - from) / density);
            DrawList::Batch batch{.clip = {{0, 0}, {200, 40}}};
            // Mirrored, the shape starts at its right end and runs left, so both forms cover the
            // same pixels.
            batch.shapes.push_back({.toWorld = mirrored ? Affine{{-width, 0}, {0, 33}, {left + width, 3.4f}}
                                                        : Affine{{width, 0}, {0, 33}, {left, 3.4f}},
                                    .toTexels = {{to - from, 0}, {0, -height}, {from, height}},
                                    .color = tint,
                                    .texture = &texture});
            const std::vector<DrawList::Batch> batches{batch};
            EXPECT_EQ(DrawBoth(batches, {}, start), "same")
                << density << " texels a pixel" << (mirrored ? ", mirrored" : "") << ", tint alpha " << tint.a
                << ", texels " << from << " to " << to << " from " << left;
          }
        }
      }
    }
  }
}

// Whether the pixels of `tile` come out the same, drawn by the plain rasterizer over two different starts.
bool ShowsNothingBelow(const DrawList::Batch& batch, const Rect& tile, std::mt19937& random) {
  Bitmap one(100, 100), other(100, 100);
  for (size_t i = 0; i < one.texels.size(); ++i) {
    one.texels[i] = AnyTexel(random);
    // Flipping all bits makes each channel c into 255 - c, which never equals c. A pixel that the
    // batch leaves alone therefore differs between the two bitmaps.
    other.texels[i] = std::bit_cast<Texel>(~std::bit_cast<uint32_t>(one.texels[i]));
  }
  reference::Rasterize(batch, {}, one);
  reference::Rasterize(batch, {}, other);
  for (int y = static_cast<int>(tile.min.y); y < static_cast<int>(tile.max.y); ++y) {
    for (int x = static_cast<int>(tile.min.x); x < static_cast<int>(tile.max.x); ++x) {
      if (std::bit_cast<uint32_t>(one.At(x, y)) != std::bit_cast<uint32_t>(other.At(x, y))) return false;
    }
  }
  return true;
}

TEST(Rasterizer, SaysAShapeHidesATileOnlyWhenNothingBelowShowsThrough) {
  std::mt19937 random(23);
  const Page page;
  Bitmap flat(40, 40);
  std::ranges::fill(flat.texels, Texel{10, 200, 30, 255});
  Bitmap holed = flat, faded = flat;
  // Under `over`, a texel is 1.5 pixels wide and this one is drawn near pixel 50.75 both ways,
  // well inside the tile.
  holed.At(20, 20).a = 0;
  faded.At(20, 20).a = 254;
  std::deque<Texture> textures;
  for (const Bitmap& picture : {flat, holed, faded}) textures.emplace_back(page, 0, 0, picture.WithMargin());
  Texture &opaque = textures[0], &withHole = textures[1], &almostOpaque = textures[2];

  const Rect tile{{32, 32}, {64, 64}};
  const Rect over{{20, 20}, {80, 80}}, everywhere{{0, 0}, {100, 100}};
  // The unit square is first moved by half its size, so that it turns about its middle.
  const Affine turned =
      Affine::From(over.Center(), 0.5f, over.Size()) * Affine{{1, 0}, {0, 1}, {-0.5f, -0.5f}};
  struct Case {
    const char* what;
    Texture& texture;
    Affine toWorld;
    Rect clip;
    Color color;
    bool isTriangle;
    bool hides;
  };
  // Sample points decide the close cases. A shape that ends at 63.4 misses column 63, sampled at
  // 63.5031, and a clip from 32.6 misses row 32, sampled at 32.5031. A tint alpha of 0.995 scales
  // to 254 of 256. The turned rectangle does reach over the whole tile, yet the expected answer is
  // no: a needless no costs only drawing, while a wrong yes would lose what lies below.
  const Case cases[] = {
      {"an opaque rectangle over all of it", opaque, Onto(over), everywhere, {}, false, true},
      {"tinted, but opaque", opaque, Onto(over), everywhere, {0.3f, 0.5f, 1, 1}, false, true},
      {"clipped at its edges", opaque, Onto(over), tile, {}, false, true},
      {"with some alpha of its own", opaque, Onto(over), everywhere, {1, 1, 1, 0.995f}, false, false},
      {"with a clear texel under it", withHole, Onto(over), everywhere, {}, false, false},
      {"with a texel under it not quite opaque", almostOpaque, Onto(over), everywhere, {}, false, false},
      {"ending within it", opaque, Onto({{20, 20}, {63.4f, 80}}), everywhere, {}, false, false},
      {"clipped within it", opaque, Onto(over), {{20, 32.6f}, {80, 80}}, {}, false, false},
      {"a triangle", opaque, Onto(over), everywhere, {}, true, false},
      {"turned", opaque, turned, everywhere, {}, false, false},
  };
  // The 40 texels of the picture proper, past the margin of one.
  const Affine toTexels{{40, 0}, {0, 40}, {1, 1}};
  for (const Case& c : cases) {
    DrawList::Batch batch{.clip = c.clip};
    batch.shapes.push_back({.toWorld = c.toWorld,
                            .toTexels = toTexels,
                            .color = c.color,
                            .isTriangle = c.isTriangle,
                            .texture = &c.texture});
    EXPECT_EQ(Hides(batch.shapes[0], {}, c.clip, tile), c.hides) << c.what;
    if (c.hides) {
      EXPECT_TRUE(ShowsNothingBelow(batch, tile, random)) << c.what;
    }
  }

  // Edges and clips a pixel or so from the tile's, where rounding decides.
  const auto near = [&random](float edge) {
    return edge + std::uniform_real_distribution<float>(-2, 2)(random);
  };
  int hidden = 0;
  for (int round = 0; round < 2000; ++round) {
    DrawList::Batch batch{.clip = {{near(32), near(32)}, {near(64), near(64)}}};
    const Rect part{{near(30.5f), near(30.5f)}, {near(65.5f), near(65.5f)}};
    batch.shapes.push_back({.toWorld = Onto(part), .toTexels = toTexels, .texture = &opaque});
    // Only a yes is a promise to check; a no may be mere caution.
    if (!Hides(batch.shapes[0], {}, batch.clip, tile)) continue;
    ++hidden;
    ASSERT_TRUE(ShowsNothingBelow(batch, tile, random)) << "round " << round;
  }
  // Without this the loop would also pass if Hides never said yes.
  EXPECT_GT(hidden, 0);
}

TEST(Rasterizer, SaysAShapeShowsNothingInATileOnlyWhereAllItReadsIsClear) {
  std::mt19937 random(29);
  const Page page;
  Bitmap clear(40, 40);
  // Clear texels keep random colours, so the answer has to come from alpha and not from a texel
  // being all zero.
  for (Texel& texel : clear.texels) texel = {AnyTexel(random).r, AnyTexel(random).g, 0, 0};
  Bitmap dotted = clear, clearInside = clear;
  dotted.At(20, 20).a = 200;
  // Beyond what the tile's pixels read, two texels past the edge of their samples.
  clearInside.At(39, 20).a = 255;
  std::deque<Texture> textures;
  for (const Bitmap& picture : {clear, dotted, clearInside})
    textures.emplace_back(page, 0, 0, picture.WithMargin());

  const Rect tile{{32, 32}, {64, 64}}, everywhere{{0, 0}, {100, 100}};
  const Rect over{{20, 20}, {80, 80}};
  struct Case {
    const char* what;
    Texture& texture;
    Affine toWorld;
    bool showsNothing;
  };
  // The texel at 39, 20 is drawn near pixel 79 when 40 texels span 60 pixels, far from the tile's
  // end at 64. Squeezed into 20 to 60 it falls near 59.5, inside the tile. Unlike Hides,
  // ShowsNothing is expected to say yes for a turned shape.
  const Case cases[] = {
      {"clear everywhere", textures[0], Onto(over), true},
      {"clear but for one texel", textures[1], Onto(over), false},
      {"clear under the tile only", textures[2], Onto(over), true},
      {"clear, and turned", textures[0],
       Affine::From(over.Center(), 0.5f, over.Size()) * Affine{{1, 0}, {0, 1}, {-0.5f, -0.5f}}, true},
      {"clear under the tile only, but stretched over it", textures[2], Onto({{20, 20}, {60, 80}}), false},
  };
  for (const Case& c : cases) {
    DrawList::Batch batch{.clip = everywhere};
    batch.shapes.push_back(
        {.toWorld = c.toWorld, .toTexels = {{40, 0}, {0, 40}, {1, 1}}, .texture = &c.texture});
    EXPECT_EQ(ShowsNothing(batch.shapes[0], {}, tile), c.showsNothing) << c.what;
    Bitmap start(100, 100);
    for (Texel& texel : start.texels) texel = AnyTexel(random);
    Bitmap drawn = start;
    reference::Rasterize(batch, {}, drawn);
    bool isSame = true;
    for (int y = 32; y < 64; ++y) {
      for (int x = 32; x < 64; ++x) {
        isSame = isSame && std::bit_cast<uint32_t>(drawn.At(x, y)) == std::bit_cast<uint32_t>(start.At(x, y));
      }
    }
    // Here a no is checked as well: in those cases the tile must really change.
    EXPECT_EQ(isSame, c.showsNothing) << c.what;
  }
}

using RasterizerJourney = Journey;

// A scripted stretch of play, every frame drawn by both.
TEST_F(RasterizerJourney, TheFastRasterizerDrawsTheGameAsThePlainOneDoes) {
  for (const Vec2 size : {Vec2{540, 960}, Vec2{576, 1024}}) {
    options.size = size;
    LaunchAtStage(3);
    // The smaller ratio fits the whole screen into the bitmap. The map below puts the scene's
    // origin in the middle and turns y downwards.
    const float scale = std::min(size.x / Scene::ScreenSize().x, size.y / Scene::ScreenSize().y);
    const Affine toPixels{{scale, 0}, {0, -scale}, size / 2};
    const Bitmap start(static_cast<int>(size.x), static_cast<int>(size.y));
    DrawList list;
    const auto frame = [&](std::string_view what) {
      list.Build(scale);
      // Two rasterizers agree easily on an empty scene, so there must be something to draw.
      EXPECT_GT(list.Batches().size(), 10u) << what;
      for (const bool isWide : kBothLanes) {
        const Lanes lanes(isWide);
        EXPECT_EQ(DrawBoth(list.Batches(), toPixels, start), "same")
            << what << " at " << size.x << (isWide ? ", wide" : ", narrow");
      }
    };
    frame("the map");
    Drag(size * 0.5f, size * Vec2{0.3f, 0.7f});
    frame("the map, moved");
    Tap("HUDBottom/ShopBtn");
    // Six frames of the opening animation, compared one by one.
    for (int i = 0; i < 6; ++i) {
      Step();
      frame("the shop springing in");
    }
    // Ends this run so that the next size starts from a fresh launch.
    Quit();
  }
}

}  // namespace
}  // namespace cellworks
