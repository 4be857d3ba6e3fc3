/*
 * Works out the bonuses that apply to each room and applies them to a room's level values.
 * `RefreshManager` records a room's seated cards in `managers`, `CalculateBuffData` turns them,
 * with the stage, boost and ability bonuses, into a list in `buffs`, and `GetBuffValue` runs a
 * level through that list. The lists are snapshots: after a change of seats `RefreshManager` has
 * to run again, and after a change of boost, ability or stage bonus the lists need recalculating.
 * `Update` does so itself when a boost runs out.
 */
#include "world/BuffManager.h"

#include <algorithm>
#include <optional>

#include "app/GameRoot.h"
#include "app/SecondTick.h"
#include "data/StageUpgradeAlreadyData.h"
#include "data/Tables.h"
#include "state/TimeSystem.h"
#include "state/User.h"
#include "world/InGameBase.h"
#include "world/rooms/PrisonRoom.h"

namespace cellworks {
namespace {

using Buff = Config::buffInfo;
using Quv::Tables;

const Quv::CardData& CardRow(int cardIdx) {
  return Tables::GetTable<Quv::Card>().GetData(cardIdx);
}
Buff MakeBuff(int type, int value) {
  return {static_cast<Config::E_BUFFTYPE>(type), value};
}

// A card that the player does not own is valued as if at level 1.
int OwnedLevel(int cardIdx) {
  const auto owned = User().GetManagerData(cardIdx);
  return owned ? owned->ManagerLv : 1;
}

// `neutral` is the value of a kind of bonus that has no level table.
Buff LevelBonus(const Quv::CardData& card, int level, int neutral) {
  // The curves are keyed by grade and level, not by card, so two cards of the same grade, level
  // and bonus type give the same bonus.
  const auto of = [&](const auto& table) { return table.GetData(card.grade, level).bonus_value; };
  switch (card.bonus_type) {
    case Config::Increase_Value:
      return MakeBuff(card.bonus_type, of(Tables::GetTable<Quv::CardUpgrade_Value>()));
    case Config::Decrease_Price:
      return MakeBuff(card.bonus_type, of(Tables::GetTable<Quv::CardUpgrade_Cost>()));
    case Config::Decrease_Cooltime:
      return MakeBuff(card.bonus_type, of(Tables::GetTable<Quv::CardUpgrade_Speed>()));
    case Config::Increase_Minigame_Stat:
      return MakeBuff(card.bonus_type,
                      Tables::GetTable<Quv::CardUpgrade_Mini>().GetData(card.grade, level).power_value);
    default: return MakeBuff(card.bonus_type, neutral);
  }
}

// None unless the player has the ability of that room or code.
std::optional<int> AbilityValue(int type_idx) {
  const auto& rows = Tables::GetTable<Quv::Ability>().DataList();
  const auto row = std::ranges::find(rows, type_idx, &Quv::AbilityData::type_idx);
  const auto owned = row == rows.end() ? nullptr : User().GetAbilityData(row->idx);
  if (!owned) return std::nullopt;
  // The first level gives the basic value and each further one adds a step: with a basic value of
  // 110 and a step of 5, level 3 gives 110 + 5 * 2 = 120. Levels below 1 count as 1. The sum is
  // done in 64 bits and narrowed only at the end, so a high level cannot overflow on the way.
  return Saturate32(row->basic_value +
                    int64_t{row->upgrade_value} * std::max(owned->AbilityLv - int64_t{1}, int64_t{0}));
}

// Drops empty seats, which hold 0 or less, so the card lookups in `CalculateBuffData` get positive
// keys only.
std::vector<int> SeatedCards(const StaffedRecord& record) {
  std::vector<int> cards;
  std::ranges::copy_if(record.Seats(), std::back_inserter(cards), [](int card) { return card > 0; });
  return cards;
}

// What applies to every room.
std::vector<Buff> StageBuffs() {
  if (GameRoot::isEventMode) return {BuffManager::GetBoostBuff()};
  return {BuffManager::GetStageClearBuff(), BuffManager::GetStageClearPriceBuff(),
          BuffManager::GetBoostBuff()};
}

// The bonus comes from the stage before the current one. Null when that stage has no row, and both
// stage clear bonuses are then empty.
const Quv::StageClearData* LastClear() {
  return Tables::GetTable<Quv::StageClear>().Find(Saturate32(int64_t{GameRoot::CurStageIdx()} - 1));
}

}  // namespace

void BuffManager::Init() {
  // Before the stage data exists the old lists stay as they are; after that they are cleared, so
  // that rooms of an earlier stage leave nothing behind.
  if (!User().StageData) return;
  buffs.clear();
  managers.clear();
  for (const auto& [roomIdx, room] : User().CurRooms()) RefreshManager(roomIdx);
}

void BuffManager::RefreshManager(int roomIdx) {
  const auto room = GameRoot::RoomData(roomIdx);
  if (!room) return;
  managers[roomIdx] = SeatedCards(*room);
  CalculateBuffData(roomIdx);
}

void BuffManager::CalculateBuffData(int roomIdx) {
  const auto seats = managers.find(roomIdx);
  // Needs the seats that `RefreshManager` records first; a room without them is skipped.
  if (seats == managers.end()) return;
  // The roulette room gets no list, so `GetBuffValue` returns its level unchanged; its cards count
  // through `GetRouletteBuffData`.
  if (Tables::GetTable<Quv::RoomInfo>().GetData(roomIdx).type == Config::E_ROULETTE_ROOM) return;

  // Assigning replaces the old list, so that calculating twice does not apply a bonus twice.
  std::vector<Buff>& list = buffs[roomIdx] = StageBuffs();
  list.push_back(GetAbilityBuffForRoom(roomIdx));
  for (const int card : seats->second) {
    list.push_back(GetEquipCardBuff(card));
    list.push_back(GetEquipCardSpecialBuff(roomIdx, card));
  }
  for (const int tier : {0, 1}) list.push_back(GetEquipCardSetBuff(roomIdx, seats->second, tier));
  std::erase_if(list, [](const Buff& buff) { return buff.buffType == Config::None; });
}

// Works from the seats already in `managers` and does not read them again, so it does not notice a
// changed seat.
void BuffManager::RefreshAllBuffs() {
  for (const auto& [roomIdx, room] : User().CurRooms()) CalculateBuffData(roomIdx);
}

// Each percentage applies to the result of the one before, so they compound: a value of 1000 under
// 200 and 150 becomes 2000, then 3000. A decrease is given as what remains: 80 leaves 80% of the
// price, which is why `Decrease_Price` and `Increase_Price` share a case.
BuffManager::Level BuffManager::ApplyBuffs(int roomIdx, std::span<const Buff> buffs, Level level) {
  for (const auto& [type, percent] : buffs) {
    switch (type) {
      case Config::Increase_Value: (level.ObjectValue *= percent) /= 100; break;
      case Config::Decrease_Price:
      case Config::Increase_Price: (level.UpgradePrice *= percent) /= 100; break;
      case Config::Decrease_Cooltime:
        level.ProductionSpeed = level.ProductionSpeed * static_cast<float>(percent) / 100.0f;
        break;
      default: break;
    }
  }
  const auto shortest = static_cast<float>(Tables::GetTable<Quv::RoomInfo>().GetData(roomIdx).min_speed);
  // The floor comes after all bonuses: a time of 10 under 50 becomes 5, but stays at 6 where
  // `min_speed` is 6. It holds even for an empty list.
  level.ProductionSpeed = std::max(level.ProductionSpeed, shortest);
  return level;
}

BuffManager::Level BuffManager::GetBuffValue(int roomIdx, Level level) const {
  const auto list = buffs.find(roomIdx);
  return list == buffs.end() ? level : ApplyBuffs(roomIdx, list->second, std::move(level));
}

// Leaves out the ability bonus as well as the cards. It asks for the stage and boost bonuses
// afresh, so unlike `GetBuffValue` it follows the boost without a recalculation.
BuffManager::Level BuffManager::GetBuffValueExceptCard(int roomIdx, Level level) {
  return ApplyBuffs(roomIdx, StageBuffs(), std::move(level));
}

BuffManager::Level BuffManager::GetRouletteBuffData(int roomIdx, Level level) {
  std::vector<Buff> list;
  for (const int card : User().EvtRouletteData.Seats()) list.push_back(GetEquipCardBuff(card));
  return ApplyBuffs(roomIdx, list, std::move(level));
}

Buff BuffManager::GetEquipCardBuff(int cardIdx) {
  // The neutral value is 100 because the result goes through `ApplyBuffs` as a percentage, where
  // 100 changes nothing.
  return cardIdx < 1 ? Buff{} : LevelBonus(CardRow(cardIdx), OwnedLevel(cardIdx), 100);
}

Buff BuffManager::GetCardBuff(int cardIdx, int cardLv) {
  // A level of 0 or less stands for the player's own level of the card. The neutral value is 1
  // here, not the 100 of `GetEquipCardBuff`, so the two are not interchangeable.
  return LevelBonus(CardRow(cardIdx), cardLv > 0 ? cardLv : OwnedLevel(cardIdx), 1);
}

// The special bonus counts only in the one room that the card names as its `buff_object`.
Buff BuffManager::GetEquipCardSpecialBuff(int roomIdx, int cardIdx) {
  const Quv::CardData& card = CardRow(cardIdx);
  return cardIdx >= 1 && card.buff_object == roomIdx ? MakeBuff(card.buff_type, card.buff_value) : Buff{};
}

// Counts the seated cards whose `buff_object` is this room: two of them do not reach a `set_count`
// of 3. Each tier is tested by itself, so both bonuses apply when the count reaches both. `order`
// is the tier's place among the room's rows, and a room with fewer than two rows has no set bonus.
Buff BuffManager::GetEquipCardSetBuff(int roomIdx, std::span<const int> cardList, int order) {
  const auto tiers = Tables::GetTable<Quv::CardSetBuff>().Where(&Quv::CardSetBuffData::buff_object, roomIdx);
  if (cardList.empty() || tiers.size() < 2) return {};
  const Quv::CardSetBuffData& tier = *tiers.at(order);
  const auto special =
      std::ranges::count(cardList, roomIdx, [](int card) { return CardRow(card).buff_object; });
  return special >= tier.set_count ? MakeBuff(tier.buff_type, tier.buff_value) : Buff{};
}

Buff BuffManager::GetStageClearBuff() {
  const auto* clear = LastClear();
  return clear ? MakeBuff(clear->buff_type_1, clear->buff_value_1) : Buff{};
}

Buff BuffManager::GetStageClearPriceBuff() {
  const auto* clear = LastClear();
  return clear ? MakeBuff(clear->buff_type_2, clear->buff_value_2) : Buff{};
}

Buff BuffManager::GetBoostBuff() {
  // A running boost doubles the value. At the end moment itself it no longer counts.
  return TimeSystem::GetCurTime() < User().GetBoostEndTime() ? Buff{Config::Increase_Value, 200}
                                                             : Buff{Config::None, 1};
}

Buff BuffManager::GetAbilityBuffForRoom(int roomIdx) {
  const auto value = AbilityValue(roomIdx);
  return value ? Buff{Config::Increase_Value, *value} : Buff{Config::None, 1};
}

Buff BuffManager::GetAbilityBuffValue(int type_idx) {
  // These are seconds or counts, which are added; all others are percentages.
  const bool isAdded = type_idx == 102 || type_idx == 202 || type_idx == 301 || type_idx == 302;
  const auto value = AbilityValue(type_idx);
  // Without the ability the value is the one that changes nothing: 0 where it is added, as for
  // 102, and 100 where it is a percentage.
  if (!value) return {Config::None, isAdded ? 0 : 100};
  // For a key that is no room the type is `None` although the value is real, so callers have to
  // read the value without going by the type.
  return {Tables::GetTable<Quv::RoomInfo>().Find(type_idx) ? Config::Increase_Value : Config::None, *value};
}

void BuffManager::Update() {
  if (!SecondHasPassed(deltaTime)) return;

  const DateTime end = User().GetBoostEndTime();
  if (!end.IsSet()) return;
  RefreshBoostRemainTime();
  // Passes only once the end lies in the past, when `GetBoostBuff` gives nothing and the rebuilt
  // lists lose the boost. Clearing the end time makes this run once per boost, and the rooms
  // refresh last so that the new lists are in place.
  if (end >= TimeSystem::GetCurTime()) return;
  RefreshAllBuffs();
  User().SetBoostEndTime({});
  for (const auto& room : InGameBase::Instance().roomList) room->RefreshRoomLevel();
}

// `Update` calls this before it tests for the end, so the second in which the boost runs out is
// published too.
void BuffManager::RefreshBoostRemainTime() {
  User().RemainBoostTimeProperty.Set((User().GetBoostEndTime() - TimeSystem::GetCurTime()).WholeSeconds());
}

}  // namespace cellworks
