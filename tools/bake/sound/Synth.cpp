/*
 * Renders a score to 16-bit samples. Each distinct note is synthesised once at full gain, added
 * into a float mix wherever it occurs, and the finished mix is scaled so that its loudest sample
 * meets the score's peak.
 */
#include "bake/sound/Synth.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <numbers>
#include <random>
#include <tuple>

#include "bake/sound/Instrument.h"
#include "bake/sound/Score.h"

namespace cellworks::bake {
namespace {

constexpr double kTurn = 2 * std::numbers::pi;
// Stays below half the sample rate, where partials would fold back and the filter's tangent would
// blow up.
constexpr double kHighestFrequency = 0.45 * kSampleRate;
constexpr double kVibratoRate = 5.2;

size_t Samples(double seconds) {
  return static_cast<size_t>(std::lround(seconds * kSampleRate));
}

// Pitch 69 is 440 Hz, and twelve semitones double it: 81 is 880 Hz.
double Frequency(double pitch) {
  return 440 * std::exp2((pitch - 69) / 12);
}

// White noise through a two-pole band-pass whose centre may move.
class NoiseBand {
 public:
  double Next(double centre) {
    const double white = 2.0 * static_cast<double>(random_()) / std::minstd_rand::max() - 1;
    const double g = std::tan(std::numbers::pi * std::min(centre, kHighestFrequency) / kSampleRate);
    const double band = (band_ + g * (white - low_)) / (1 + g * (g + kDamping));
    band_ = 2 * band - band_;
    low_ += 2 * g * band;
    return band;
  }

 private:
  static constexpr double kDamping = 0.6;
  // Default seeding gives every note the same noise, so results repeat from run to run.
  std::minstd_rand random_;
  double band_ = 0;
  double low_ = 0;
};

std::vector<float> Play(const Note& note) {
  const Instrument& instrument = *note.instrument;
  std::vector<float> wave(Samples(note.length + instrument.release));
  NoiseBand noise;
  double phase = 0;
  for (size_t i = 0; i < wave.size(); ++i) {
    const double t = static_cast<double>(i) / kSampleRate;
    const double pitch = std::lerp(note.pitch, note.glideTo, std::min(t / note.length, 1.0));
    const double frequency = Frequency(pitch + instrument.vibrato * std::sin(kTurn * kVibratoRate * t));
    // Summing the phase keeps the wave continuous while the pitch moves. It must not be wrapped to
    // one turn, as partials with fractional ratios would jump.
    phase += kTurn * frequency / kSampleRate;

    double sum = 0;
    for (const auto& [ratio, gain, decay] : instrument.partials) {
      if (frequency * ratio < kHighestFrequency) sum += gain * std::exp(-t / decay) * std::sin(phase * ratio);
    }
    if (const auto& [ratio, gain, decay] = instrument.noise; gain > 0) {
      sum += gain * std::exp(-t / decay) * noise.Next(frequency * ratio);
    }
    const double rise = std::min(t / instrument.attack, 1.0);
    // Stays 1 until the note ends, then falls to 0 over the release. It is squared below, so
    // halfway through the level is a quarter.
    const double fall = std::clamp(1 - (t - note.length) / instrument.release, 0.0, 1.0);
    wave[i] = static_cast<float>(sum * rise * fall * fall);
  }
  return wave;
}

std::vector<float> Mix(const Score& score) {
  std::vector<float> mix(Samples(score.length));
  // Gain is missing from the key because it is applied while mixing.
  std::map<std::tuple<const Instrument*, int, int, double>, std::vector<float>> played;
  for (const Note& note : score.notes) {
    std::vector<float>& wave = played[{note.instrument, note.pitch, note.glideTo, note.length}];
    if (wave.empty()) wave = Play(note);
    const size_t start = Samples(note.start);
    if (!score.loops) mix.resize(std::max(mix.size(), start + wave.size()));
    // In a loop, tails wrap round to the start: a 300-sample wave at 900 in a mix of 1000 ends on
    // samples 0 to 199. Otherwise the resize above leaves nothing to wrap.
    for (size_t i = 0; i < wave.size(); ++i) mix[(start + i) % mix.size()] += note.gain * wave[i];
  }
  return mix;
}

}  // namespace

std::vector<int16_t> Synthesise(const Score& score) {
  const std::vector<float> mix = Mix(score);
  // Starting above zero avoids dividing by zero for a silent mix.
  float loudest = std::numeric_limits<float>::epsilon();
  for (const float sample : mix) loudest = std::max(loudest, std::abs(sample));
  // The parser keeps the peak below 1, so scaled samples fit 16 bits.
  const float scale = score.peak * std::numeric_limits<int16_t>::max() / loudest;

  std::vector<int16_t> samples(mix.size());
  std::ranges::transform(mix, samples.begin(),
                         [scale](float sample) { return static_cast<int16_t>(std::lround(sample * scale)); });
  return samples;
}

}  // namespace cellworks::bake
