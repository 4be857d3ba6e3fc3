#pragma once

#include <string>
#include <string_view>

#include "engine/core/BigInt.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace cellworks {

class Animator;

// Small services that many screens share. Positions are in world space. An end action outlives its caller:
// wrap it in `Guard` unless it needs nothing but the game's systems.
namespace UtilityVellory {

// Flies a reward's icon to its counter, where the HUD's amounts catch up. Without `OnEnd` the reward is
// granted now; with it, granting is the caller's.
void PlayGoodsEffect(Vec2 startPos, int rewardType, int rewardIdx, const BigInt& value, Action OnEnd = {},
                     float delay = 0, std::string viewText = {});
// Only the flight.
void GoodsGetEffect(Vec2 worldStartPos, Vec2 worldMiddlePos, Vec2 worldEndPos, int goodsType, int goodsIdx,
                    std::string goodsCnt, Action OnEnd = {}, float delay = 0, std::string viewText = {});
// Whether any flight has yet to land or fade.
bool IsGoodsFlying();

// Fills a quest's text with its object and target.
std::string GetChangePromiseString(std::string input, int quest_object_idx, const BigInt& quest_object_value);
// Scrolls the map to a room, or to the event roulette, and points at it for three seconds.
void FoucusRoomByIdx(int roomIdx);
void ChangeAni(Animator& figure, std::string_view aniName, bool loop);

}  // namespace UtilityVellory
}  // namespace cellworks
