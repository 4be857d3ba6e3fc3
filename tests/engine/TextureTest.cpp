/*
 * Checks a texture's answers about opaque and clear areas against a plain scan of the texels, then
 * checks which of its data survive dropping and unloading. Random pictures from fixed seeds supply
 * runs of many lengths, so a failure can be repeated. The second test packs such a picture into a
 * page file and empties or rewrites that file to show when the texture reads it.
 */
#include <gtest/gtest.h>
#include <zstd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>

#include "engine/core/Log.h"
#include "engine/render/Texture.h"

namespace cellworks {
namespace {

// Rows of runs of one alpha, long and short, so that runs start and end on either side of every 16th and
// 64th texel.
Bitmap Runs(int width, int height, std::mt19937& random) {
  // 1 and 254 are near misses: they must count neither as clear nor as opaque.
  constexpr uint8_t kAlphas[] = {0, 255, 1, 254, 128};
  Bitmap picture(width, height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width;) {
      const uint8_t alpha = kAlphas[std::uniform_int_distribution<int>(0, 4)(random)];
      // Odd rows get runs of up to 6 texels, even rows up to 70. Neighbours may draw the same
      // alpha and merge, so the real longest run has to be measured.
      const int end = std::min(width, x + std::uniform_int_distribution<int>(1, y % 2 ? 6 : 70)(random));
      for (; x < end; ++x) picture.At(x, y) = {static_cast<uint8_t>(x), static_cast<uint8_t>(y), 7, alpha};
    }
  }
  return picture;
}

bool AllOf(const Bitmap& picture, TexelRect part, uint8_t alpha) {
  for (int y = part.y; y < part.y + part.height; ++y) {
    for (int x = part.x; x < part.x + part.width; ++x) {
      if (picture.At(x, y).a != alpha) return false;
    }
  }
  return true;
}

TEST(Texture, KnowsTheLongestOpaqueAndClearRunOfEachRowAndNeverMore) {
  std::mt19937 random(17);
  const Page page;
  for (const int width : {1, 15, 16, 17, 63, 64, 65, 130, 300}) {
    const Bitmap picture = Runs(width, 200, random);
    Texture texture(page, 0, 0, picture);
    for (const uint8_t alpha : {uint8_t{0}, uint8_t{255}}) {
      const auto isAll = [&](TexelRect part) {
        return alpha == 0 ? texture.IsClear(part) : texture.IsOpaque(part);
      };
      for (int y = 0; y < picture.height; ++y) {
        // The first of the longest runs of the row is known; no part longer than it is.
        int first = 0, length = 0;
        // After a run, x moves to the texel that ended it, which cannot start another. The strict
        // comparison keeps the first of equally long runs.
        for (int x = 0; x < width; ++x) {
          int end = x;
          while (end < width && picture.At(end, y).a == alpha) ++end;
          if (end - x > length) first = x, length = end - x;
          x = std::max(x, end);
        }
        SCOPED_TRACE(testing::Message() << "width " << width << ", row " << y << ", alpha " << int{alpha});
        if (length > 0) {
          EXPECT_TRUE(isAll({first, y, length, 1}));
        }
        // One texel more than the longest run must be refused wherever it starts: with a run of 5
        // in a row of 16, that is 11 windows of 6. With no run at all, each single texel is
        // refused.
        for (int x = 0; x + length < width; ++x) EXPECT_FALSE(isAll({x, y, length + 1, 1}));
      }
      // Whatever it says of any part holds for every texel of it.
      for (int round = 0; round < 500; ++round) {
        const int x = std::uniform_int_distribution<int>(0, width - 1)(random);
        const int y = std::uniform_int_distribution<int>(0, picture.height - 1)(random);
        const TexelRect part{x, y, std::uniform_int_distribution<int>(1, std::min(width - x, 40))(random),
                             std::uniform_int_distribution<int>(1, std::min(picture.height - y, 3))(random)};
        // Only a yes is checked, because the texture may answer no for a part that is in fact
        // uniform.
        if (isAll(part)) {
          EXPECT_TRUE(AllOf(picture, part, alpha)) << "width " << width << ", at " << x << ", " << y;
        }
      }
    }
  }
}

// A page file holding one picture, as the baker packs it.
void WritePage(const std::string& file, const Bitmap& picture) {
  std::vector<char> packed(ZSTD_compressBound(picture.texels.size() * sizeof(Texel)));
  // The buffer starts at the worst-case size, and is cut to the size ZSTD_compress returns once it
  // has been filled.
  packed.resize(ZSTD_compress(packed.data(), packed.size(), picture.texels.data(),
                              picture.texels.size() * sizeof(Texel), 1));
  // The temporary stream replaces old contents and closes at the end of the statement, so the file
  // is complete for the next reader.
  std::ofstream(file, std::ios::binary).write(packed.data(), static_cast<std::streamsize>(packed.size()));
}

TEST(Texture, DroppedPixelsComeBackTheSameAndTheRunsStayWithoutReading) {
  std::mt19937 random(5);
  const Bitmap picture = Runs(90, 40, random);
  const std::string file = testing::TempDir() + "texture-page";
  WritePage(file, picture);
  const Page page{.width = 90, .height = 40, .file = file};
  const auto packedSize = static_cast<int>(std::filesystem::file_size(file));
  Texture texture(page, {0, 0, 90, 40}, {0, packedSize});
  const TexelRect parts[] = {{0, 0, 90, 1}, {3, 7, 20, 2}, {60, 30, 5, 5}, {0, 0, 1, 1}};
  std::vector<bool> answers;
  // Each part adds two answers, opaque then clear, so part 2 has its own at 4 and 5.
  for (const TexelRect& part : parts)
    answers.insert(answers.end(), {texture.IsOpaque(part), texture.IsClear(part)});
  EXPECT_EQ(texture.Pixels().texels.size(), picture.texels.size());

  texture.DropPixels();
  // With the file empty a read would fail, so the right answers below must come from what the
  // texture kept.
  std::filesystem::resize_file(file, 0);
  for (size_t i = 0; i < std::size(parts); ++i) {
    EXPECT_EQ(texture.IsOpaque(parts[i]), answers[2 * i]);
    EXPECT_EQ(texture.IsClear(parts[i]), answers[2 * i + 1]);
  }
  EXPECT_THROW(texture.Pixels(), FatalError) << "the pixels are read again";

  WritePage(file, picture);
  const Bitmap& again = texture.Pixels();
  // This must stop the test on a mismatch, or memcmp could read past the shorter buffer.
  ASSERT_EQ(again.texels.size(), picture.texels.size());
  EXPECT_EQ(0,
            std::memcmp(again.texels.data(), picture.texels.data(), picture.texels.size() * sizeof(Texel)));

  texture.Unload();
  std::filesystem::resize_file(file, 0);
  EXPECT_THROW(texture.IsClear(parts[0]), FatalError) << "an unloaded texture keeps nothing";
  std::filesystem::remove(file);
}

}  // namespace
}  // namespace cellworks
