#pragma once

#include <span>
#include <vector>

#include "data/Config.h"

// What the map shows once cards have been seated or levelled. The state has changed by then. Each of these
// takes the screen away from the player, and gives it back when its balloon has played.
namespace cellworks::SeatPresentation {

// `aniJailer` holds the newly filled seats, from 0. `setAuto` announces automation.
void PlayEquipAni(int roomIdx, bool setAuto, const std::vector<int>& aniJailer);
void PlayRouletteEquipAni(int roomIdx, bool setAuto, const std::vector<int>& aniJailer);
void PlayLevelUpAni(int roomIdx, bool setAuto);
void PlayRouletteLevelUpAni(int roomIdx, bool setAuto);
void PlayStakeOutLevelUpAni(int cardIdx);

// Has the room or the event roulette redraw its seats and judge its automation anew, if it is on the map.
void RefreshSeats(int roomIdx);

// The percentages of several seats as one, of the first seat's type.
Config::buffInfo Combine(std::span<const Config::buffInfo> seats);

}  // namespace cellworks::SeatPresentation
