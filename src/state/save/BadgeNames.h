/*
 * Turns badge categories into their saved names and back. Both directions read the one described
 * list, so a new category must be added there as well as to the enum, or its name comes out empty
 * and is not recognised when read.
 */
#pragma once

#include <boost/describe.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "state/records/GameNotificationData.h"

namespace cellworks {

BOOST_DESCRIBE_ENUM(NotificationCategory, All, CardLevelUpPossible, CardDeployPossible, NewPackage,
                    FreeADCardBox, FreeRandomCardADCount, BoostCnt, CardExchange, CardExchangeHotdog,
                    CardExchangeComplete, EquipCardLevelupPossible, BookRewardPossible,
                    StakeoutCardLevelupPossible, AbilityLevelPossible, RoulettePossible,
                    EarnRoomRewardPossible, TowerUpPossible)

inline std::string_view BadgeName(NotificationCategory category) {
  return boost::describe::enum_to_string(category, "");
}

inline std::optional<NotificationCategory> BadgeCategory(std::string_view name) {
  NotificationCategory category{};
  // A view need not end in a zero character, so it is copied to a string first.
  if (!boost::describe::enum_from_string(std::string(name).c_str(), category)) return std::nullopt;
  return category;
}

}  // namespace cellworks
