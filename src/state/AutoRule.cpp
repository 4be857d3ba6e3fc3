/*
 * Finds how many cards of which level automate a room, and checks seated cards against that. `Of`
 * takes the rule from the stage's layer in the normal game, and from the level of the room or
 * roulette in event mode.
 */
#include "state/AutoRule.h"

#include <algorithm>

#include "app/GameRoot.h"
#include "data/StageInfoExtension.h"
#include "data/Tables.h"
#include "state/RoomLevels.h"
#include "state/UserDataSystem.h"

namespace cellworks {

using Quv::Tables;

Ref<StaffedRecord> StaffOf(UserDataSystem& user, int roomIdx) {
  if (GameRoot::isEventMode && RoomTypeOf(roomIdx) == Config::E_ROULETTE_ROOM) return user.EvtRouletteData;
  return user.GetRoomData(roomIdx);
}

std::optional<AutoRule> AutoRule::Of(UserDataSystem& user, int roomIdx, int targetLevel) {
  const auto ruleOf = [](const auto& row) { return AutoRule{row.card_level, row.card_count}; };
  const Ref<StaffedRecord> record = StaffOf(user, roomIdx);
  if (!record) return std::nullopt;
  if (!GameRoot::isEventMode) {
    const int stage = GameRoot::CurStageIdx();
    const int layer = Quv::StageInfoExtension::GetLayerByObjIdx(stage, roomIdx);
    // The normal rule does not depend on the level, so `targetLevel` has no effect here.
    return ruleOf(Tables::GetTable<Quv::StageInfo>().GetData(stage, layer));
  }

  const int level = targetLevel >= 1 ? targetLevel : record->Level;
  if (record.Get() == &user.EvtRouletteData)
    return ruleOf(Tables::GetTable<Quv::RouletteUpgrade>().GetData(level));
  std::optional<AutoRule> rule;
  for (const auto& row : Tables::GetTable<Quv::EventRoomAuto>().DataList()) {
    // The last matching row wins, so rows must be in ascending order of level. With rows for 10
    // and 20, level 15 gets the first and level 5 none.
    if (row.level <= level) rule = ruleOf(row);
  }
  return rule;
}

bool AutoRule::IsMetBy(UserDataSystem& user, std::span<const int> cards) const {
  const auto qualifies = [&](int cardIdx) {
    const Ref<ManagerData> card = user.GetManagerData(cardIdx);
    // A card without a record does not count. For 2 cards of level 5, levels 5, 7 and 3 are
    // enough.
    return card && card->ManagerLv >= cardLevel;
  };
  return std::ranges::count_if(cards, qualifies) >= cardCount;
}

}  // namespace cellworks
