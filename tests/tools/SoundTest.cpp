/*
 * Renders note lists to samples and measures the wave itself for silence, pitch, loudness and
 * smooth ends. ParseScores turns text into scores and throws on a bad line, and Synthesise turns
 * one score into samples. The lists come partly from strings written here and partly from the
 * shipped assets.
 */
#include <gmock/gmock.h>

#include <algorithm>
#include <cstdlib>

#include "bake/Files.h"
#include "bake/sound/Score.h"
#include "bake/sound/Synth.h"

namespace cellworks::bake {
namespace {

TEST(Sound, ANoteSoundsAtItsPitchAndTime) {
  const auto samples = Synthesise(ParseScores("sound a\nstep 0.5\nvoice flute 1 . A4 - -", "test").at(0));

  // With a step of 0.5 the leading rest fills exactly the first half second.
  EXPECT_TRUE(std::all_of(samples.begin(), samples.begin() + kSampleRate / 2, [](int s) { return s == 0; }));
  int cycles = 0;
  // Each upward crossing of zero is one cycle, so counting them over a full second in which the
  // note is held gives its frequency in hertz.
  for (int i = kSampleRate; i < 2 * kSampleRate; ++i) cycles += samples[i - 1] < 0 && samples[i] >= 0;
  EXPECT_NEAR(cycles, 440, 2);
}

TEST(Sound, ASlipInANoteListNamesItsLine) {
  for (const char* slip : {"voice kazoo 1 C4", "voice bell 1 H4", "voice bell 1 - C4", "voice bell 1 @none",
                           "phrase short C4 C4 C4 |", "peak 1.5"}) {
    EXPECT_THAT([&] { ParseScores(std::string("sound a\nbar 4\n") + slip + "\nvoice bell 1 C4", "a.notes"); },
                testing::ThrowsMessage<std::runtime_error>(testing::StartsWith("a.notes:3:")))
        << slip;
  }
}

TEST(Sound, ShippedSoundsNeitherClipNorClick) {
  const auto lists = ListFiles(CELLWORKS_SOURCE_DIR "/assets/sound", ".notes");
  ASSERT_FALSE(lists.empty());
  for (const fs::path& list : lists) {
    for (const Score& score : ParseScores(ReadFile(list), list.string())) {
      SCOPED_TRACE(score.key);
      const auto samples = Synthesise(score);
      const auto [lowest, highest] = std::ranges::minmax(samples);
      EXPECT_LE(std::max<int>(-lowest, highest), 0.55 * INT16_MAX) << "no room for an effect over the music";
      if (!score.loops) {
        EXPECT_LT(std::abs(samples.front()) + std::abs(samples.back()), 8);
        continue;
      }
      EXPECT_GE(samples.size(), 30u * kSampleRate);
      // Across the seam the wave must be as smooth as in the moments before it.
      int steepest = 8;
      // Starting from 8 leaves a nearly silent ending some tolerance at the seam.
      for (size_t i = samples.size() - 200; i < samples.size(); ++i) {
        steepest = std::max(steepest, std::abs(samples[i] - samples[i - 1]));
      }
      EXPECT_LE(std::abs(samples.front() - samples.back()), steepest);
    }
  }
}

}  // namespace
}  // namespace cellworks::bake
