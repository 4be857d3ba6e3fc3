#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "damage/Damages.h"

namespace cellworks {

// A save of a game well under way, as the game itself wrote it.
struct UndamagedSave {
  static constexpr int kStage = 8;

  // Made by playing the real game in `folder`, which then holds the whole data folder.
  static UndamagedSave Make(const std::string& folder);

  // The stage in the player row of a save; none without that row. A reset to a new game goes back to 1.
  static std::optional<int64_t> StageIn(const std::string& file);
  // Whether a wallet of a save holds less than nothing, which no play can reach.
  static bool HoldsANegativeBalance(const std::string& file);

  std::string folder;
  // What the message of a failed read says, in the driver's language.
  std::string notSaving;
  // The kinds of damage that only the game's tables tell, for this save.
  std::vector<std::vector<Damage>> beyondTheTables;
};

}  // namespace cellworks
