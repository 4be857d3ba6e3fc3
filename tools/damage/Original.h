#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace cellworks {

// Where the player is and what they have seen: what a silent reset to a new game loses.
struct Player {
  int64_t stage = 0;
  std::string tutorials;

  // None when the file has no player row.
  static std::optional<Player> In(const std::string& file);
  bool operator==(const Player&) const = default;
};

// A save of a game well under way, as the game itself wrote it, and what a reader must find in it again.
struct Original {
  static constexpr int kStage = 8;

  // Made by playing the real game in `folder`, which then holds the whole data folder.
  static Original Make(const std::string& folder);

  std::string folder;
  Player player;
  // What the message of a failed read says, in the driver's language.
  std::string notSaving;
};

}  // namespace cellworks
