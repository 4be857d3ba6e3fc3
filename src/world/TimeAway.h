#pragma once

namespace cellworks {

// The most seconds of one absence that are paid for, the player's ability included.
int MaxPaidSecondsAway();
// Whether the event's coin machine runs by itself, and so earns during an absence too.
bool EarnsRouletteCoinsAway();

}  // namespace cellworks
