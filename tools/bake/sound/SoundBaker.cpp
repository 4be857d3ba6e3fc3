/*
 * Bakes note lists into mono 16-bit WAV files. All lists are parsed before the first file is
 * written, so a bad list or a repeated key leaves the output folder as it was. Leftover files are
 * removed last.
 */
#include "bake/sound/SoundBaker.h"

#include <stdexcept>

#include "bake/Parallel.h"
#include "bake/sound/Score.h"
#include "bake/sound/Synth.h"

namespace cellworks::bake {
namespace {

// The lowest byte comes first: 1 in two bytes is 01 00.
template <int kBytes>
std::string LittleEndian(size_t value) {
  std::string bytes;
  for (int i = 0; i < kBytes; ++i) bytes += static_cast<char>(value >> (8 * i));
  return bytes;
}

// RIFF wants a pad byte after an odd body; none is needed here, as the bodies have even lengths.
std::string Chunk(const std::string& id, const std::string& body) {
  return id + LittleEndian<4>(body.size()) + body;
}

std::string EncodeWav(const std::vector<int16_t>& samples) {
  constexpr size_t kPcm = 1;
  constexpr size_t kChannels = 1;
  constexpr size_t kSampleBytes = sizeof(int16_t);
  const std::string format = LittleEndian<2>(kPcm) + LittleEndian<2>(kChannels) +
                             LittleEndian<4>(kSampleRate) + LittleEndian<4>(kSampleRate * kSampleBytes) +
                             LittleEndian<2>(kSampleBytes) + LittleEndian<2>(8 * kSampleBytes);
  std::string data;
  for (const int16_t sample : samples) data += LittleEndian<2>(static_cast<uint16_t>(sample));
  // Three samples make 6 data bytes and a RIFF body of 4 + 24 + 14 = 42.
  return Chunk("RIFF", "WAVE" + Chunk("fmt ", format) + Chunk("data", data));
}

}  // namespace

void BakeSounds(const fs::path& source, const fs::path& out) {
  const auto fileOf = [&out](const Score& score) { return out / (score.key + ".wav"); };
  std::vector<Score> scores;
  std::set<fs::path> files;
  for (const fs::path& list : ListFiles(source, ".notes")) {
    for (Score& score : ParseScores(ReadFile(list), list.string())) {
      // Unique names across all lists also mean that no two tasks below write the same file.
      if (!files.insert(fileOf(score)).second) {
        throw std::runtime_error(list.string() + ": a second sound is named " + score.key);
      }
      scores.push_back(std::move(score));
    }
  }
  ParallelFor(scores.size(),
              [&](size_t i) { WriteFile(fileOf(scores[i]), EncodeWav(Synthesise(scores[i]))); });
  RemoveAllBut(out, files);
}

}  // namespace cellworks::bake
