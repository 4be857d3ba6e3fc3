/*
 * Sets the terms of an absence from table, buff and player values, read afresh at each call.
 */
#include "world/TimeAway.h"

#include "data/DefineExtension.h"
#include "data/Tables.h"
#include "state/User.h"
#include "world/BuffManager.h"

namespace cellworks {

int MaxPaidSecondsAway() {
  constexpr int kOfflineTimeAbility = 202;
  return Saturate32(int64_t{DefineValue("offline_max_time")} +
                    BuffManager::GetAbilityBuffValue(kOfflineTimeAbility).buffValue);
}

bool EarnsRouletteCoinsAway() {
  // Outside event mode the test stops here, and no event row is looked up.
  return GameRoot::isEventMode &&
         User().isRoomAuto(
             Quv::Tables::GetTable<Quv::EventInfo>().GetData(User().EventIdx.Get()).roulette_idx);
}

}  // namespace cellworks
