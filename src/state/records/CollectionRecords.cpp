/*
 * Binds the collection records to their columns and carries out what follows from a change.
 * `Create` comes first: it links each observable to its field and subscribes the save, so later
 * code only has to set the observable. Level-ups go further and have the badges, buffs and cool
 * times that depend on the level worked out again.
 */
#include "state/records/CollectionRecords.h"

#include "app/GameRoot.h"
#include "data/CardExtension.h"
#include "data/Tables.h"
#include "shop/ShopSystem.h"
#include "shop/bonuses/FlyADSystem.h"
#include "state/Effects.h"
#include "state/records/Binding.h"
#include "world/BuffManager.h"
#include "world/InGameBase.h"
#include "world/rooms/PrisonRoom.h"

namespace cellworks {
namespace {

// Ability codes that the systems copy, and so must be told of.
constexpr int kFlyCoolTime = 102;
constexpr int kFreeChestCoolTime = 301;
constexpr int kCardRefreshes = 302;

// Saves the table now, and at every change.
template <class T>
void SaveWith(const Object* record, const Observable<T>& property, SaveDataType table) {
  property.Subscribe(record, [table] { state::Save(table); });
}

}  // namespace

void ItemData::Create(bool isEvent) {
  BindColumn(this, CountProperty, Count);
  SaveWith(this, CountProperty, ForMode(SaveDataType::ItemData, isEvent));
}

void QuestData::Create(bool isEvent) {
  // Text that does not parse counts as 0.
  QvProperty.Set(BigInt::Parse(QuestValue).value_or(0));
  // Progress only rewrites the text column; unlike the claim below, it asks for no save here.
  QvProperty.OnChange(this, [this](const BigInt& value) { QuestValue = value.ToString(); });
  BindColumn(this, ReceviedProperty, ReceviedReward);
  SaveWith(this, ReceviedProperty, ForMode(SaveDataType::QuestData, isEvent));
}

void ManagerData::Create(bool isEvent) {
  BindColumn(this, ManagerLvProperty, ManagerLv);
  BindColumn(this, ManagerCntProperty, ManagerCount);
  SaveWith(this, ManagerLvProperty, ForMode(SaveDataType::ManagerData, isEvent));
}

void ManagerData::ManagerLevelUp() {
  if (ManagerLv >= Config::MAX_MANAGER_LEVEL) return;
  ManagerLvProperty.Set(ManagerLv + 1);
  // A card that reaches its top level drops its dots here, not at the next start.
  state::CheckCardLevelBadges();
  // The level is already raised here, so the room's buffs are worked out from the new one. A card
  // without a room has none to refresh.
  const int room = Quv::CardExtension::getEquipRoom(ManagerIdx);
  if (room > 0) GameRoot::Instance().BuffManager.CalculateBuffData(room);
}

void ManagerData::EarnManagerCard(int cnt) {
  ManagerCntProperty.Set(state::SaturatedSum(ManagerCount, cnt));
}

void BookData::RefreshRemainTime(DateTime now) {
  const int coolTime = Quv::Tables::GetTable<Quv::Collection>().GetData(WorldIdx, Idx).cooltime;
  // The difference is taken in 64 bits and only then narrowed. With a cool time of 3600, 600
  // seconds after the start leave 3000, and 4000 seconds after it leave -400, as nothing stops at
  // 0.
  RemainTimeProperty.Set(Saturate32(int64_t{coolTime} - (now - earnItemTime).WholeSeconds()));
}

void AbilityData::IncreaseLevel() {
  // The level has no observable, so the save and its effects are called by hand, after the new
  // value is in place.
  AbilityLv = state::SaturatedSum(AbilityLv, 1);
  state::Save(SaveDataType::AbilityData);

  GameRoot& root = GameRoot::Instance();
  switch (const int code = Quv::Tables::GetTable<Quv::Ability>().GetData(AbilityIdx).type_idx) {
    case kFlyCoolTime: root.FlyADSystem.CalculateCoolTimeByAbility(); break;
    case kFreeChestCoolTime: root.ShopSystem.CalculateCoolTimeByAbility(); break;
    case kCardRefreshes: root.ShopSystem.CalculateResetCntByAbility(); break;
    default:
      // The code of an ability that raises a room is that room's index.
      if (!GameRoot::RoomData(code)) break;
      root.BuffManager.CalculateBuffData(code);
      if (const auto room = InGameBase::Instance().GetPrisonRoomByIdx(code)) room->RefreshRoomLevel();
  }
  state::CheckBadge(NotificationCategory::AbilityLevelPossible);
}

}  // namespace cellworks
