#pragma once

#include <string>

#include "engine/core/Math.h"

namespace cellworks {

class Sprite;

namespace Quv {
struct CardData;
}

// The icons, colours and texts that every card screen shows in the same way.
namespace CardLook {

const Sprite* TypeIcon(int cardType);
Color TypeColor(int cardType);
const Sprite* RoomIcon(int roomIdx);
// In the style of the mode in play, where it has one.
const Sprite* BuffIcon(int buffType);
std::string GradeName(int grade);

// 150 is 1.5.
inline float Factor(int percent) {
  return static_cast<float>(percent) / 100;
}
// "x1.5"
std::string Multiplier(int percent);

// What the card does: its buff, its power in the minigame or its stake-out reward.
const Sprite* BonusIcon(const Quv::CardData& card);
std::string BonusName(const Quv::CardData& card);
std::string BonusValue(const Quv::CardData& card, int level);

}  // namespace CardLook
}  // namespace cellworks
