#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace cellworks::bake {

struct Instrument;

// Times are in seconds, pitches in semitones with middle C at 60.
struct Note {
  const Instrument* instrument = nullptr;
  double start = 0;
  double length = 0;
  int pitch = 0;
  int glideTo = 0;
  float gain = 1;
};

struct Score {
  std::string key;
  double length = 0;
  bool loops = false;
  float peak = 0.5f;
  std::vector<Note> notes;
};

// Reads the sounds of one note list, in the format of docs/sound.md. Throws, naming file and line.
std::vector<Score> ParseScores(std::string_view text, std::string_view fileName);

}  // namespace cellworks::bake
