#pragma once

#include "bot/Player.h"

namespace cellworks::bot {

// Taps, double-taps, drags, presses back, goes away and restarts at random. Throws when an error is logged, a
// balance goes negative, or the screen stays blocked for good.
void MonkeyAround(Player& player, int actions);

}  // namespace cellworks::bot
