#pragma once

#include "bot/Player.h"

// What a player does besides running the line. Each starts and ends with the map free.
namespace cellworks::bot {

// Whether a quest of the type is on the panel and not yet fulfilled.
bool IsAskedFor(int questType);

// Claims the fulfilled quests, and moves on to the next stage or ladder step when that is offered.
bool ClaimQuests(Player& player);
// Levels and seats the wardens.
void TendWardens(Player& player);
// The boost, the shop's free goods and chests, the yard and the abilities.
void DoTheRounds(Player& player);
void SpinEventWheel(Player& player);

}  // namespace cellworks::bot
