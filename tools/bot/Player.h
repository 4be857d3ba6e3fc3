#pragma once

#include "driver/Harness.h"

namespace cellworks {

namespace bot {

// A player's hands and habits. It may read the game's state, as a player reads the screen, but it changes the
// game by taps alone, at a human pace.
class Player : public Harness {
 public:
  // Seconds of play in this run of the game.
  static double Now();

  // Each scrolls to a control and taps it, and is false when there is none that would answer.
  bool TryTap(const Ref<Node>& control);
  bool TryTap(std::string_view path, const Node* below = nullptr);
  // Taps, and waits a moment for the popup of that class to come on top.
  bool TryOpen(const Ref<Node>& control, std::string_view popup);
  bool TryOpen(std::string_view path, std::string_view popup);

  // Follows tutorials, sits through ads and answers popups, taking ad bonuses but no product, until the map
  // is free or `popup` is on top. False when that popup is gone. Throws when the screen never comes to rest.
  bool GetThrough(std::string_view popup = {});
  // Whether nothing stands between the player and the map.
  bool IsMapFree() const;

 private:
  static std::string_view TopPopup();
  bool MustWait() const;
  bool FollowTutorial();
  void Answer(std::string_view popup);
};

}  // namespace bot
}  // namespace cellworks
