#pragma once

#include <string>

#include "damage/Damages.h"
#include "damage/UndamagedSave.h"

namespace cellworks {

// What one damaged copy did to the game. The first two are as they should be.
enum class Verdict {
  SameGame,
  FailedRead,
  Hang,
  Crash,
  SanitizerReport,
  SilentReset,
  FirstLessonAgain,
  NegativeBalance,
  WrittenAfterFailedRead,
  NeverTold,
  // What no table gives, played as though it were sound.
  ReadBeyondTheTables,
  // What play may hold, refused with the whole save: a name that only records what was shown or done, or a
  // moment ahead of the clock. Or that name, or the moment beyond its span, saved back.
  HarmlessNameRefused,
  UnknownNameKept,
};

const char* NameOf(Verdict verdict);

struct Outcome {
  Verdict verdict = Verdict::SameGame;
  std::string detail;
};

struct TrialSettings {
  std::string driver;
  double seconds = 10;
};

// Plays the damaged copy in `folder` through the driver for a few seconds of game time, and judges it by its
// output and by the file it leaves.
Outcome RunTrial(const UndamagedSave& undamaged, const Damage& damage, const std::string& folder,
                 const TrialSettings& settings);

}  // namespace cellworks
