#pragma once

#include <span>

#include "data/Config.h"

namespace cellworks::Quv::CardExtension {

// What raising the card from `level` takes. Copies count from the card's first day and are never spent.
Config::CardUpgradeInfo GetUpgradeData(int cardIdx, int level);
// Whether a card at `level` has no level above it: the common cap, or a stake-out card's own.
bool IsTopLevel(int cardIdx, int level);
// What a stake-out card pays at `level`.
int GetProduceAmount(int cardIdx, int level);

// The room, or the event roulette, that seats the card in the mode being played; -1 for none.
int getEquipRoom(int cardIdx);

// The event's fall-back card for the shop's offer; the normal game's is the draws' own.
inline constexpr int kEventFallbackCard = 41198;

// One of the player's cards for the shop's offer, or the mode's fall-back card when none qualifies.
int GetRandomCardIdx(std::span<const int> ignoreIdx = {});
int GetRandomCardIdx(std::span<const int> candidates, int stageIdx, bool isEventMode);

}  // namespace cellworks::Quv::CardExtension
