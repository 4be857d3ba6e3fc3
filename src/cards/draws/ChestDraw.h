#pragma once

#include "cards/draws/PopupGacha.h"

namespace cellworks {

namespace Quv {
struct ShopChestData;
}

namespace ChestDraw {

inline constexpr int kTenDraws = 10;

PopupGacha::Cards One(const Quv::ShopChestData& chest);
// When no card has the chest's guaranteed grade, one copy of the first gives way to a card that has.
PopupGacha::Cards Ten(const Quv::ShopChestData& chest);

}  // namespace ChestDraw
}  // namespace cellworks
