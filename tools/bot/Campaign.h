#pragma once

#include "bot/Player.h"

namespace cellworks::bot {

// Plays four visits of ten minutes a day, events included, and prints a line for each stage that it reaches.
// Throws when it is stuck or an error is logged.
void PlayCampaign(Player& player, int untilStage, bool verbose);

}  // namespace cellworks::bot
