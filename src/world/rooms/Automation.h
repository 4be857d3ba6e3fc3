#pragma once

#include <functional>
#include <optional>

namespace cellworks {

// A room runs by itself while it seats `cardCount` cards of `cardLevel` or more.
struct AutomationNeed {
  int cardLevel = 0;
  int cardCount = 0;
};

// What a room of the stage in play, or the event roulette, needs at a level. None when no row says.
std::optional<AutomationNeed> AutomationNeedOf(int roomIdx, int level);

// Runs `purchase`, but asks the player first when reaching `targetLevel` would end an event room's
// automation.
void ConfirmLosingAutomation(int roomIdx, int targetLevel, std::function<void()> purchase);

}  // namespace cellworks
