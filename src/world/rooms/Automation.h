#pragma once

#include <functional>

namespace cellworks {

// Runs `purchase`, but asks the player first when reaching `targetLevel` would end an event room's
// automation.
void ConfirmLosingAutomation(int roomIdx, int targetLevel, std::function<void()> purchase);

}  // namespace cellworks
