/*
 * Draws small scenes of generated sprites and labels and checks colours, batches, redrawn tiles
 * and line breaks. The Drawing fixture makes textures in memory, places images through the XML
 * templates of EngineFixture, and reads one world point back by building the draw list and
 * rasterizing it into a single pixel. The list is shared by a test and its helpers, so a test that
 * looks at the batches sees those of the latest Build.
 */
#include <algorithm>
#include <deque>

#include <fmt/format.h>

#include "engine/EngineFixture.h"
#include "engine/render/DrawList.h"
#include "engine/render/PixelOrder.h"
#include "engine/render/Rasterizer.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/TiledFrame.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Label.h"

namespace cellworks {
namespace {

constexpr Texel kRed{255, 0, 0, 255};
constexpr Texel kBlue{0, 0, 255, 255};

class Drawing : public EngineFixture {
 protected:
  // 32 units square on a page of its own, with a rim of 8 in another colour.
  const Sprite* MakeSprite(Texel rim, Texel middle, float border = 0) {
    Bitmap picture(32, 32);
    for (int i = 0; i < 32 * 32; ++i) {
      picture.texels[i] = std::min(i % 32, i / 32) < 8 || std::max(i % 32, i / 32) >= 24 ? rim : middle;
    }
    // The margin adds one texel on each side, which is why the sprite's part of the texture starts
    // at 1, 1 and not at 0, 0.
    Texture& texture = textures_.emplace_back(pages_.emplace_back(), 0, 0, picture.WithMargin());
    return &sprites_.emplace_back(Sprite{
        "", {32, 32}, {&texture, {1, 1, 32, 32}}, {{0, 0}, {1, 1}}, {border, border}, {border, border}});
  }

  Image& Place(const Sprite* sprite, std::string_view attributes) {
    Image& image = *Build(fmt::format("<Image {}/>", attributes)).Get<Image>();
    image.sprite = sprite;
    return image;
  }

  // The colour that a world point gets on a black screen, as "r g b".
  std::string ColorAt(Vec2 point) {
    // Rebuilds the shared list, so changes made to nodes since the last call are seen. With the
    // origin at minus the point, the point itself lands on the corner of the only pixel.
    list.Build(1);
    Bitmap pixel(1, 1);
    pixel.At(0, 0) = {0, 0, 0, 255};
    for (const DrawList::Batch& batch : list.Batches()) Rasterize(batch, {.origin = -point}, pixel);
    return fmt::format("{} {} {}", pixel.At(0, 0).r, pixel.At(0, 0).g, pixel.At(0, 0).b);
  }

  DrawList list;

 private:
  // Textures refer to pages and sprites to textures by address; a deque keeps those addresses when
  // more are added at its end, which a vector would not.
  std::deque<Page> pages_;
  std::deque<Texture> textures_;
  std::deque<Sprite> sprites_;
};

TEST_F(Drawing, BatchesByPageWithoutChangingWhatCoversWhat) {
  const Sprite* red = MakeSprite(kRed, kRed);
  const Sprite* blue = MakeSprite(kBlue, kBlue);
  for (int x = -300; x <= 300; x += 100) {
    Place(red, fmt::format(R"(pos="{} 0" size="60")", x));
    Place(blue, fmt::format(R"(pos="{} 0" size="30")", x));
  }
  // An eighth red image, 900 units from the centre, must not reach the list: the first batch still
  // holds seven.
  Place(red, R"(pos="0 900" size="60")");
  list.Build(1);
  ASSERT_EQ(list.Batches().size(), 2u);
  EXPECT_EQ(list.Batches()[0].shapes.size(), 7u);

  // This red lies over the blue square in the middle. Joining the first batch would put it
  // underneath, so it needs a third one.
  Place(red, R"(size="10")");
  EXPECT_EQ(ColorAt({0, 0}), "255 0 0");
  EXPECT_EQ(ColorAt({10, 10}), "0 0 255");
  EXPECT_EQ(list.Batches().size(), 3u);
}

TEST_F(Drawing, ATiledFrameRedrawsOnlyTheTilesWhosePixelsCanChange) {
  const Sprite* red = MakeSprite(kRed, kRed);
  const Sprite* blue = MakeSprite(kBlue, kBlue);
  Image& under = Place(blue, R"(size="20")");
  Place(red, R"(size="200")");
  // Its centre falls on pixel 144, 144, as y is flipped, and it covers 134 to 154. After the move
  // it covers 136 to 156 across, still within the tile from 128 to 160.
  Image& over = Place(blue, R"(pos="16 -16" size="20")");
  const Affine toPixels{{1, 0}, {0, -1}, {128, 128}};
  TiledFrame frame;
  // The tiles that changed, and whether the picture is that of drawing everything.
  const auto draw = [&] {
    list.Build(1);
    int area = 0;
    for (const PixelRect& part : frame.Draw(list, toPixels, 256, 256)) area += part.width * part.height;
    Bitmap whole(256, 256);
    TiledFrame::DrawWhole(list, toPixels, whole);
    EXPECT_TRUE(std::ranges::equal(frame.Pixels().texels, whole.texels, [](Texel a, Texel b) {
      return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
    }));
    return area;
  };
  EXPECT_EQ(draw(), 256 * 256);
  under.GetNode().SetLocalPosition({5, 5});
  EXPECT_EQ(draw(), 0) << "the move is under the red square";
  over.GetNode().SetLocalPosition({18, -16});
  EXPECT_EQ(draw(), 32 * 32) << "the blue square over it moves within one tile";
  frame.Forget();
  EXPECT_EQ(draw(), 256 * 256);
}

TEST(PixelOrder, SwapsRedAndBlueInEveryLaneAndTheRest) {
  std::vector<Texel> texels;
  for (uint8_t i = 0; i < 11; ++i)
    texels.push_back({i, static_cast<uint8_t>(i + 40), static_cast<uint8_t>(i + 80), 200});
  // None, whole groups of four, and counts that leave a remainder. The extra word at the end must
  // keep its 7.
  for (const size_t count : {0, 1, 3, 4, 5, 8, 11}) {
    std::vector<uint32_t> words(count + 1, 7);
    ToArgbWords({texels.data(), count}, words.data());
    for (size_t i = 0; i < count; ++i)
      EXPECT_EQ(words[i], 200u << 24 | i << 16 | (i + 40) << 8 | (i + 80)) << count;
    EXPECT_EQ(words[count], 7u) << "nothing past the end";
  }
}

TEST_F(Drawing, SlicesFillsClipsAndRecolours) {
  // Sliced, the border of 10 keeps its size and only the middle stretches, so 85, 85 is past the
  // corner and blue. Stretched as a whole, that point would lie 15 / 6.25 = 2.4 texels in, on the
  // red rim.
  Image& image = Place(MakeSprite(kRed, kBlue, 10), R"(size="200")");
  EXPECT_EQ(ColorAt({96, 0}), "255 0 0");
  EXPECT_EQ(ColorAt({85, 85}), "0 0 255");

  // Three tenths of 200 is 60 units, from -100 to -40, so -45 is painted and -35 is not.
  image.fill = 0.3f;
  image.fillMode = Image::FillMode::Right;
  EXPECT_EQ(ColorAt({-45, 0}), "0 0 255");
  EXPECT_EQ(ColorAt({-35, 0}), "0 0 0");
  // Clockwise from the top, 0.3 of a turn is 108 degrees. The two points lie at about 99 and 124
  // degrees.
  image.fillMode = Image::FillMode::Radial;
  EXPECT_EQ(ColorAt({30, -5}), "0 0 255");
  EXPECT_EQ(ColorAt({30, -20}), "0 0 0");
  image.fillMode = Image::FillMode::None;

  // The clip belongs to the parent and ends 50 units from the centre, so turning the image must
  // not move that edge.
  image.GetNode().SetParent(Build(R"(<Node size="100" clips="true"/>)"));
  for (const float rotation : {0.0f, 30.0f}) {
    image.GetNode().rotation = rotation;
    EXPECT_EQ(ColorAt({48, 0}), "0 0 255");
    EXPECT_EQ(ColorAt({52, 0}), "0 0 0");
  }
  image.GetNode().greyscale = true;
  EXPECT_EQ(ColorAt({0, 0}), "28 28 28");
}

TEST_F(Drawing, BreaksLinesByScript) {
  const auto linesOf = [](std::string_view text, float width) {
    TextLayout layout(text);
    layout.Break(width);
    std::vector<size_t> lengths;
    // Markup is not counted, but a trailing space or newline is: "one two " gives 8, and "a" with
    // its newline 2.
    for (const TextLayout::Line& line : layout.lines) lengths.push_back(line.end - line.first);
    return lengths;
  };
  using Lengths = std::vector<size_t>;
  EXPECT_EQ(linesOf("one <color=#ff0000>two</color> three", 4.5f), (Lengths{8, 5}));
  EXPECT_EQ(linesOf("간수를 배치하세요", 6), (Lengths{4, 5})) << "Korean words stay whole";
  EXPECT_EQ(linesOf("看守を配置。", 5.5f), (Lengths{4, 2})) << "a full stop starts no line";
  EXPECT_EQ(linesOf("祭りホットドッグ", 6.5f), (Lengths{2, 6}));
  EXPECT_EQ(linesOf("だそうじゃ。", 4.5f), (Lengths{3, 3})) << "nor does a small kana";
  // A word wider than the line is kept whole and overflows, and an empty line still holds its
  // newline.
  EXPECT_EQ(linesOf("a\n\nunbreakable", 2), (Lengths{2, 1, 11}));
}

TEST_F(Drawing, ABalancedLabelLeavesNoWordAloneOnItsLastLine) {
  const auto widthOf = [this](std::string_view balance) {
    const std::string xml = fmt::format(
        R"(<Label size="120 41" fontSize="22" wrap="true" balance="{}" text="1d 23h 59m 56s"/>)", balance);
    const Label& label = *Build(xml).Get<Label>();
    EXPECT_FALSE(label.Overflows());
    return label.TextSize();
  };
  const Vec2 greedy = widthOf("false");
  const Vec2 balanced = widthOf("true");
  // Equal heights mean an equal number of lines, so the narrower text can only come from sharing
  // the words out more evenly.
  EXPECT_EQ(balanced.y, greedy.y) << "as many lines";
  EXPECT_LT(balanced.x, greedy.x * 0.8f);
}

TEST_F(Drawing, ALabelShrinksToFitButNotBelowItsLeastSize) {
  Label& label = *Build(R"(<Label size="120 40" fontSize="30" text="Sawmill 12"/>)").Get<Label>();
  EXPECT_FALSE(label.Overflows());
  EXPECT_LT(label.TextSize().y, 30);
  // Fitting starts anew with the text. The size stops falling at 18, six tenths of the 30 asked
  // for, and the label reports the overflow.
  label.SetText("A name that is far too long");
  EXPECT_TRUE(label.Overflows());
  EXPECT_EQ(label.TextSize().y, 18);
}

}  // namespace
}  // namespace cellworks
