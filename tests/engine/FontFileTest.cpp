/*
 * Checks a font file's SDL stream against the bytes written to disk. Random bytes from a fixed
 * seed are saved to a temporary folder, then read back at scattered positions; each read must
 * return the right count and bytes and leave the stream just behind them.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <random>

#include "driver/TempFolder.h"
#include "engine/text/FontFile.h"

namespace cellworks {
namespace {

TEST(FontFile, ReadsWhatTheFileHoldsWhereverItSeeks) {
  std::mt19937 random(5);
  std::string bytes(70000, 0);
  for (char& byte : bytes) byte = static_cast<char>(random());
  const TempFolder folder;
  std::ofstream(folder.File("font"), std::ios::binary) << bytes;
  const auto size = static_cast<Sint64>(bytes.size());

  SDL_RWops* const stream = OpenFontFile(folder.File("font").c_str());
  ASSERT_NE(stream, nullptr);
  EXPECT_EQ(SDL_RWsize(stream), size);
  // Within one block, across blocks, longer than all blocks together, back again, and up to and past the end.
  struct Read {
    Sint64 at;
    size_t count;
  };
  // The second read crosses offset 4096, and the third, of 50000 bytes, starts before where the
  // second left off.
  const Read reads[] = {{0, 16},    {4090, 12},      {100, 50000},  {8192, 4096}, {30, 1},
                        {65000, 0}, {size - 10, 10}, {size - 3, 8}, {size, 4},    {size + 100, 4}};
  std::vector<char> into;
  for (const Read& read : reads) {
    SCOPED_TRACE(testing::Message() << read.count << " at " << read.at);
    ASSERT_EQ(SDL_RWseek(stream, read.at, RW_SEEK_SET), read.at);
    into.assign(read.count, 0);
    // A read that reaches the end is cut short: 8 bytes asked for at size - 3 give 3, and past the
    // end none.
    const size_t expected = std::clamp<Sint64>(size - read.at, 0, static_cast<Sint64>(read.count));
    EXPECT_EQ(SDL_RWread(stream, into.data(), 1, read.count), expected);
    // substr throws when it starts past the end, as it would at size + 100, so the start is
    // capped.
    EXPECT_EQ(std::string(into.data(), expected),
              bytes.substr(std::min<size_t>(read.at, bytes.size()), expected));
    EXPECT_EQ(SDL_RWtell(stream), read.at + static_cast<Sint64>(expected));
  }
  // Seeks from where it is and from the end; whole objects only.
  SDL_RWseek(stream, 1000, RW_SEEK_SET);
  EXPECT_EQ(SDL_RWseek(stream, -200, RW_SEEK_CUR), 800);
  EXPECT_EQ(SDL_RWseek(stream, -5, RW_SEEK_END), size - 5);
  EXPECT_EQ(SDL_RWread(stream, into.data(), 2, 3), 2u);
  EXPECT_LT(SDL_RWseek(stream, -1, RW_SEEK_SET), 0);
  EXPECT_EQ(SDL_RWclose(stream), 0);

  EXPECT_EQ(OpenFontFile(folder.File("none").c_str()), nullptr);
}

}  // namespace
}  // namespace cellworks
