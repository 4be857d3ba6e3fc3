/*
 * Keeps purchase counts, exchange times and the three offered cards. A purchase is saved by the
 * subscription that `Create` makes, while a changed card slot saves directly.
 */
#include "state/records/ShopRecords.h"

#include "app/GameRoot.h"
#include "data/Tables.h"
#include "state/Effects.h"
#include "state/TimeSystem.h"
#include "state/records/Binding.h"

namespace cellworks {

void PackageData::Create() {
  BindColumn(this, BuyCntProperty, BuyCount);
  BuyCntProperty.Subscribe(this,
                           [] { state::Save(ForMode(SaveDataType::PackageData, GameRoot::isEventMode)); });
}

void PackageData::BuyPackage() {
  // Set before the count, whose change triggers the save; the other way round, that save could
  // miss the new moment.
  LastPurchaseTime = TimeSystem::GetCurTime();
  BuyCntProperty.Set(state::SaturatedSum(BuyCount, 1));
}

int ExchangeData::SecondsLeft(DateTime now) const {
  int64_t duration = 0;
  for (const auto& row : Quv::Tables::GetTable<Quv::CardExchange>().DataList()) {
    // The first row that matches by either index wins. A `time` of 600 leaves 350 after 250
    // seconds; without a match the duration stays 0.
    if (row.reward_idx != exchangeIdx && row.idx != exchangeIdx) continue;
    duration = row.time;
    break;
  }
  return Saturate32(duration - (now - StartTime).WholeSeconds());
}

int RandomCardData::GetItemIdx(int idx) const {
  switch (idx) {
    case 0: return itemIdx1;
    case 1: return itemIdx2;
    case 2: return itemIdx3;
    default: return -1;
  }
}

void RandomCardData::SetItemIdx(int idx, int value, bool isEvent) {
  if (idx == 0) itemIdx1 = value;
  if (idx == 1) itemIdx2 = value;
  if (idx == 2) itemIdx3 = value;
  state::Save(ForMode(SaveDataType::RandomCardData, isEvent));
}

}  // namespace cellworks
