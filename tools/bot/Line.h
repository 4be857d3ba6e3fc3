#pragma once

#include "bot/Player.h"

// Running the production line.
namespace cellworks::bot {

// Taps one slot that waits for it, the furthest down the line first.
bool WorkTheLine(Player& player);
// Makes one purchase: what a quest asks for, else what pays best while saving for that.
bool Invest(Player& player);
// Whether the money would buy anything at all.
bool CanAffordAnything();

}  // namespace cellworks::bot
