#pragma once

#include <string_view>
#include <vector>

namespace cellworks::bake {

// A sum of decaying sine waves and a band of noise. Times are in seconds.
struct Instrument {
  struct Partial {
    double ratio;  // to the note's frequency
    double gain;
    double decay;  // time to fall to 1/e
  };

  std::string_view name;
  double attack;
  double release;
  std::vector<Partial> partials;
  Partial noise{};     // `ratio` places the centre of the band
  double vibrato = 0;  // in semitones
};

// Null for an unknown name.
const Instrument* FindInstrument(std::string_view name);

}  // namespace cellworks::bake
