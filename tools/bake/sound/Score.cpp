/*
 * Parses note lists into scores. Each "sound" line opens a draft, the lines after it fill that
 * draft, and the next "sound" or the end of the text finishes it. Voices are kept in steps until
 * then; finishing turns them into notes timed in seconds. Errors are thrown without a position,
 * and the outermost function adds file and line.
 */
#include "bake/sound/Score.h"

#include <fmt/core.h>

#include <algorithm>
#include <map>
#include <optional>
#include <regex>
#include <sstream>
#include <stdexcept>

#include "bake/sound/Instrument.h"

namespace cellworks::bake {
namespace {

constexpr int kDrumPitch = 60;

// What is struck on one step, and for how many steps it is held. A rest strikes nothing.
struct Chord {
  struct Tone {
    int pitch;
    int glideTo;
  };
  std::vector<Tone> tones;
  int steps = 1;
};
using Phrase = std::vector<Chord>;

struct Voice {
  const Instrument* instrument;
  float gain;
  Phrase phrase;
};

template <class... Args>
[[noreturn]] void Fail(fmt::format_string<Args...> format, Args&&... args) {
  throw std::runtime_error(fmt::format(format, std::forward<Args>(args)...));
}

int CountSteps(const Phrase& phrase) {
  int steps = 0;
  for (const Chord& chord : phrase) steps += chord.steps;
  return steps;
}

// Yields semitones with C4 at 60: A4 is 12 * 5 + 9 = 69, and Bb3 is 12 * 4 + 11 - 1 = 58.
int ParsePitch(const std::string& name) {
  if (name == "x") return kDrumPitch;
  static const std::regex kName("([A-G])([#b]?)([0-8])");
  std::smatch match;
  if (!std::regex_match(name, match, kName)) Fail("\"{}\" is not a note", name);
  // The index of a letter in this text is its distance from C in semitones; the spaces stand for
  // the black keys.
  const int letter = static_cast<int>(std::string_view("C D EF G A B").find(name[0]));
  const int accidental = match[2] == "#" ? 1 : match[2] == "b" ? -1 : 0;
  return 12 * (std::stoi(match[3]) + 1) + letter + accidental;
}

// Tones are joined by + and glide with ~: "C4~G4+E4" gives 60 gliding to 67, and a steady 64.
Chord ParseChord(const std::string& word) {
  Chord chord;
  std::istringstream tones(word);
  for (std::string tone; std::getline(tones, tone, '+');) {
    const size_t glide = tone.find('~');
    const int pitch = ParsePitch(tone.substr(0, glide));
    chord.tones.push_back({pitch, glide == std::string::npos ? pitch : ParsePitch(tone.substr(glide + 1))});
  }
  return chord;
}

template <class T>
T Read(std::istream& words, std::string_view what) {
  T value{};
  if (!(words >> value)) Fail("expected {}", what);
  return value;
}

// Gathers the lines of one sound.
class Draft {
 public:
  // Each sound has its own draft, so phrases and settings do not carry over to the next.
  explicit Draft(std::string key) { score_.key = std::move(key); }

  void ReadLine(const std::string& command, std::istream& words) {
    if (command == "step") {
      // Step and swing are applied on finishing, so they may follow the voices they govern; a bar
      // length checks only what is read after it.
      step_ = Read<double>(words, "seconds");
      if (step_ <= 0) Fail("a step takes some time");
    } else if (command == "swing") {
      swing_ = Read<double>(words, "a part of a step");
    } else if (command == "bar") {
      bar_ = Read<int>(words, "steps");
    } else if (command == "peak") {
      score_.peak = Read<float>(words, "a level");
      if (score_.peak <= 0 || score_.peak >= 1) Fail("the peak lies between 0 and 1");
    } else if (command == "loop") {
      score_.loops = true;
    } else if (command == "phrase") {
      // A second line for the same phrase appends to it, whereas each "voice" line starts a new
      // voice.
      Phrase& phrase = phrases_[Read<std::string>(words, "a name")];
      ReadSteps(words, phrase);
    } else if (command == "voice") {
      const auto name = Read<std::string>(words, "an instrument");
      const Instrument* instrument = FindInstrument(name);
      if (!instrument) Fail("there is no instrument \"{}\"", name);
      voices_.push_back({instrument, Read<float>(words, "a gain"), {}});
      ReadSteps(words, voices_.back().phrase);
    } else {
      Fail("unknown command \"{}\"", command);
    }
  }

  // The longest voice sets the length. In a loop shorter voices repeat to fill it, so their steps
  // must divide it: 4 steps in 16 are placed at 0, 4, 8 and 12. Otherwise each voice plays once.
  // Moves the score out, so call it once.
  Score Finish() {
    int steps = 0;
    for (const Voice& voice : voices_) steps = std::max(steps, CountSteps(voice.phrase));
    score_.length = steps * step_;
    for (const Voice& voice : voices_) {
      const int own = CountSteps(voice.phrase);
      // Testing for 0 first protects the remainder, and the loop below from never advancing.
      if (own == 0 || (score_.loops && steps % own != 0)) {
        Fail("a voice of {} steps does not fit the {} of \"{}\"", own, steps, score_.key);
      }
      for (int at = 0; at < (score_.loops ? steps : own); at += own) Place(voice, at);
    }
    if (score_.notes.empty()) Fail("\"{}\" has no notes", score_.key);
    return std::move(score_);
  }

 private:
  void ReadSteps(std::istream& words, Phrase& phrase) const {
    for (std::string word; words >> word;) {
      if (word == "|") {
        // Counts from the start of the phrase, quoted steps included. A bar length of 0 turns the
        // check off.
        if (bar_ > 0 && CountSteps(phrase) % bar_ != 0) Fail("a bar does not have {} steps", bar_);
      } else if (word == ".") {
        phrase.emplace_back();
      } else if (word == "-") {
        if (phrase.empty()) Fail("there is no note to hold");
        // Lengthens the last chord, even a rest: "C4 - . E4" is a note of two steps, a rest and a
        // note, four steps in all.
        ++phrase.back().steps;
      } else if (word.starts_with('@')) {
        const auto found = phrases_.find(word.substr(1));
        if (found == phrases_.end()) Fail("there is no phrase \"{}\"", word);
        const Phrase quoted = found->second;  // A phrase may quote itself.
        phrase.insert(phrase.end(), quoted.begin(), quoted.end());
      } else {
        phrase.push_back(ParseChord(word));
      }
    }
  }

  void Place(const Voice& voice, int at) {
    for (const Chord& chord : voice.phrase) {
      // Odd steps start late by the swing: step 3 with swing 0.2 and steps of 0.25 s starts at 3.2
      // * 0.25 = 0.8 s. Lengths stay unswung.
      const double start = (at + (at % 2) * swing_) * step_;
      for (const auto& [pitch, glideTo] : chord.tones) {
        score_.notes.push_back({voice.instrument, start, chord.steps * step_, pitch, glideTo, voice.gain});
      }
      at += chord.steps;
    }
  }

  Score score_;
  double step_ = 0.25;
  double swing_ = 0;
  int bar_ = 0;
  std::map<std::string, Phrase> phrases_;
  std::vector<Voice> voices_;
};

}  // namespace

std::vector<Score> ParseScores(std::string_view text, std::string_view fileName) {
  std::vector<Score> scores;
  std::optional<Draft> draft;
  std::istringstream lines{std::string(text)};
  int number = 0;
  try {
    for (std::string line; std::getline(lines, line);) {
      ++number;
      std::istringstream words(line);
      std::string command;
      if (!(words >> command) || command.starts_with('#')) continue;
      if (command == "sound") {
        // A fault found while finishing is reported at the line reached by then: the next "sound",
        // or the last line.
        if (draft) scores.push_back(draft->Finish());
        draft.emplace(Read<std::string>(words, "a key"));
      } else if (draft) {
        draft->ReadLine(command, words);
      } else {
        Fail("expected \"sound\"");
      }
    }
    if (draft) scores.push_back(draft->Finish());
  } catch (const std::runtime_error& error) {
    Fail("{}:{}: {}", fileName, number, error.what());
  }
  return scores;
}

}  // namespace cellworks::bake
