/*
 * Checks the art bake from its parts to the whole: expressions, the packing of pictures into
 * pages, and complete bakes of small SVG files. The bake tests write sources below a temporary
 * folder, bake them and compare rows of the index that comes out. Every `Bake` of a test uses the
 * same output and cache folders, so a second one shows what is done again and what is kept.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <map>
#include <sstream>

#include "bake/art/AtlasBaker.h"
#include "bake/art/Expression.h"
#include "bake/art/Packer.h"

namespace cellworks::bake {
namespace {

using testing::HasSubstr;
using testing::ThrowsMessage;

TEST(ArtExpression, ComputesNumbersChoicesAndColours) {
  Scope scope;
  scope.Set("id", "007");
  scope.Set("notch", "4");
  // Some of the results by hand: `id` keeps its zeros as text but counts as 7 in sums, hence 8.
  // `keys` spreads 0, 10 and 30 evenly over 0 to 1, so .75 lies midway between 10 and 30. `pick`
  // counts -1 from the end. `mix` halves fe (254) to 7f (127) and 10 (16) to 08.
  const std::pair<const char*, const char*> cases[] = {
      {"{1 + 2 * 3 - 8 / 4 / 2}", "6"},
      {"{-notch * -(1 + 1)}", "8"},
      {"piece_{id} {id + 1} {id == 7}", "piece_007 8 1"},
      {"{notch lt 5 and not '' ? 'a b' : #fff}", "a b"},
      {"{sin(180)} {keys(.75, 0, 10, 30)} {pingpong(1.25)}", "0 20 0.5"},
      {"{pick(-1, 'a', 'b', 'c')} {match('x', 'y', 1, 2)} {pad(7, 3)}", "c 2 007"},
      {"{mix(#000, #fe0010, .5)}", "#7f0008"},
  };
  for (const auto& [text, expected] : cases) EXPECT_EQ(Interpolate(text, scope), expected) << text;
  for (const char* bad : {"{1 +}", "{nobody}", "{'a' * 2}", "{lerp(1)}", "{1 2}", "{1"}) {
    EXPECT_THROW(Interpolate(bad, scope), std::runtime_error) << bad;
  }
}

TEST(ArtPacker, OverflowsOntoFurtherPagesAndRepeatsEdges) {
  std::vector<Picture> pictures(2, Picture(1100, 1100));
  // Marks the corner, so that the margin can be recognised as a repeat of this very pixel.
  pictures[1].At(0, 0) = {1, 2, 3, 255};
  const Packing packing = Pack(pictures);
  ASSERT_EQ(packing.pages.size(), 2u);
  const Packing::Place place = packing.places[1];
  // The outermost corner of the margin, as far left of and above the picture as the margin goes.
  EXPECT_EQ(packing.pages[place.page].At(place.x - kPageMargin, place.y - kPageMargin), pictures[1].At(0, 0));
}

class AtlasBakerTest : public testing::Test {
 protected:
  using Row = std::vector<std::string>;

  ~AtlasBakerTest() override { fs::remove_all(root_); }

  void Write(const char* file, const std::string& body) {
    WriteFile(root_ / "art" / file, "<art>" + body + "</art>");
  }
  fs::path Out(const char* file) const { return root_ / "out" / file; }

  // The index rows by name, each from its page on.
  std::map<std::string, Row> Bake() {
    BakeAtlases(root_ / "art", root_ / "out", root_ / "cache");
    std::map<std::string, Row> index;
    std::istringstream lines(ReadFile(Out("index.tsv")));
    for (std::string line; std::getline(lines, line);) {
      std::istringstream cells(line);
      std::string name, atlas;
      cells >> name >> atlas;
      // Cells are split at white space, so an empty one would vanish and shift those after it.
      for (std::string cell; cells >> cell;) index[name].push_back(cell);
    }
    return index;
  }

  // The process id keeps test processes that run side by side out of each other's folders.
  const fs::path root_ = fs::temp_directory_path() / ("cellworks-art-" + std::to_string(getpid()));
};

constexpr const char* kBlock =
    R"(<shape id="Block" side="10"><rect width="{side}" height="{side}" fill="#f00" stroke="none"/></shape>)";

TEST_F(AtlasBakerTest, TrimsAllButSlicedSpritesAndStoresEqualFramesOnce) {
  Write("lib/block.svg", kBlock);
  Write("a.svg",
        R"(<sprite name="grow" size="40 40" scale="2" frames="3"><Block side="{f == 1 ? 5 : 10}"/></sprite>
                    <sprite name="panel" size="40 20" slice="3 4" scale="1"><Block/></sprite>)");
  auto index = Bake();
  // Leaves out the first seven cells, from the page on, and keeps those on size, offset and
  // slices.
  const auto shape = [&](const char* name) { return Row(index[name].begin() + 7, index[name].end()); };
  // At scale 2 the sprite is 80 pixels wide and its block 20, or 22 with a pixel more on each
  // side. The block starts at the centre, 40, so the trimmed picture starts at 39.
  EXPECT_EQ(shape("grow_0"), (Row{"22", "22", "39", "39", "80", "80", "40", "40", "0", "0", "0", "0"}));
  // The block covers only a part, yet the full 40 by 20 is kept, and "3 4" is repeated for the
  // opposite sides.
  EXPECT_EQ(shape("panel"), (Row{"40", "20", "0", "0", "40", "20", "40", "20", "3", "4", "3", "4"}));
  // Frames 0 and 2 both draw a side of 10, so their whole rows agree, place included; frame 1
  // draws 5.
  EXPECT_EQ(index["grow_2"], index["grow_0"]);
  EXPECT_NE(index["grow_1"], index["grow_0"]);
}

TEST_F(AtlasBakerTest, BakesAgainOnlyWhatChangedAndRemovesWhatIsGone) {
  Write("lib/block.svg", kBlock);
  Write("a.svg", R"(<sprite name="a" size="40 40"><Block/></sprite>)");
  Write("b.svg", R"(<sprite name="b" size="40 40"><circle r="9"/></sprite>)");
  Write("c.svg", R"(<sprite name="c" size="40 40"><circle r="9"/></sprite>)");
  auto before = Bake();
  // A marker that baking b again would overwrite.
  WriteFile(Out("b_0.page"), "untouched");
  // Only a uses this shape, and a.svg itself stays as it is, so the change has to be noticed
  // through the shape.
  Write("lib/block.svg", R"(<shape id="Block"><circle r="15"/></shape>)");
  fs::remove(root_ / "art/c.svg");

  auto after = Bake();
  EXPECT_NE(after["a"], before["a"]);
  EXPECT_EQ(after["b"], before["b"]);
  EXPECT_EQ(ReadFile(Out("b_0.page")), "untouched");
  EXPECT_FALSE(fs::exists(Out("c_0.page")));

  // The source has not changed, but a missing page must be baked again all the same.
  fs::remove(Out("b_0.page"));
  Bake();
  EXPECT_TRUE(fs::exists(Out("b_0.page")));
}

TEST_F(AtlasBakerTest, AMistakeNamesFileAndLine) {
  const std::pair<const char*, const char*> cases[] = {
      {R"(<sprite name="a" size="9 9"><Nobody/></sprite>)", "unknown shape"},
      {R"(<sprite name="a" size="9"/>)", "a width, a height"},
      {R"(<for i="1..2"><sprite name="a" size="9 9"/></for>)", "is also at"},
      {R"(<for vars="x y" in="1 2; 3"/>)", "row 2"},
      {R"(<shape id="Loop"><Loop/></shape><sprite name="a" size="9 9"><Loop/></sprite>)", "without end"},
  };
  for (const auto& [body, problem] : cases) {
    Write("a.svg", std::string("\n") + body);
    EXPECT_THAT([this] { Bake(); },
                ThrowsMessage<std::runtime_error>(AllOf(HasSubstr("a.svg:2"), HasSubstr(problem))));
  }
}

}  // namespace
}  // namespace cellworks::bake
