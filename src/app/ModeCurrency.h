#pragma once

#include "app/GameRoot.h"
#include "data/Config.h"

// The currencies that each mode has for itself, by their numbers in the mode in play.
namespace cellworks {

inline int CurMoneyIdx() {
  return GameRoot::isEventMode ? Config::EVENT_MONEY_ITEM_IDX : Config::MONEY_ITEM_IDX;
}

inline int CurHotdogIdx() {
  return GameRoot::isEventMode ? Config::EVENT_HOTDOG_ITEM_IDX : Config::HOTDOG_ITEM_IDX;
}

}  // namespace cellworks
