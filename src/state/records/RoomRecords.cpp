/*
 * Runs the levels, seats and counters of the rooms and the event roulette. Changes go through the
 * bound observables, so that columns and listeners follow, and the operations then save, except
 * for opening a room. Both upgrades pay, raise the level and save inside one `SaveTogether`, so
 * the payment and the level belong to the same save.
 */
#include "state/records/RoomRecords.h"

#include "app/GameRoot.h"
#include "data/StageUpgradeExtension.h"
#include "data/Tables.h"
#include "state/Effects.h"
#include "state/RoomLevels.h"
#include "state/User.h"
#include "state/records/Binding.h"
#include "world/BuffManager.h"

namespace cellworks {

Observable<int>& StaffedRecord::SeatProperty(int idx) {
  if (idx == 1) return ManagerProperty;
  return idx == 2 ? Manager2Property : Manager3Property;
}

int StaffedRecord::FreeSeat() const {
  int seat = 0;
  // Seats of 12, -1 and 7 give 2; with all three held the loop ends and the answer is 0.
  for (const int card : Seats()) {
    ++seat;
    if (card <= 0) return seat;
  }
  return 0;
}

void StaffedRecord::BindStaff() {
  bindings_.Clear();
  BindColumn(bindings_, LevelProperty, Level);
  BindColumn(bindings_, ManagerProperty, Manager);
  BindColumn(bindings_, Manager2Property, Manager2);
  BindColumn(bindings_, Manager3Property, Manager3);
}

void RoomData::Create() {
  // Must come first, as it clears `bindings_` and would drop a slot binding made before it.
  BindStaff();
  BindColumn(bindings_, SlotCountProperty, SlotCount);
}

void RoomData::SetOpend(bool value) {
  IsOpend = value;
  state::CheckSeatBadges();
}

void RoomData::AddSlotCount() {
  SlotCountProperty.Set(state::SaturatedSum(SlotCount, 1));
  User().SaveCur(SaveDataType::RoomData);
}

void RoomData::IncreaseLevel(int nextLevel) {
  if (nextLevel < 0) nextLevel = state::SaturatedSum(Level, 1);
  if (Level < 1 || nextLevel <= Level || nextLevel > Quv::StageUpgradeExtension::GetMaxLevel()) return;

  BigInt price;
  // The row of a level holds the price of leaving it: going from 3 to 6 adds up the rows of 3, 4
  // and 5. A missing row ends the purchase before anything is paid.
  for (int level = Level; level < nextLevel; ++level) {
    const auto record = BuffedRoomLevel(RoomIndex, level);
    if (!record) return;
    price += record->UpgradePrice;
  }
  User().SaveTogether([&] {
    if (!state::PayMoney(price)) return;
    LevelProperty.Set(nextLevel);
    User().SaveCur(SaveDataType::RoomData);
  });
}

void RoomData::EquipManager(int idx, int manager) {
  SeatProperty(idx).Set(manager);
  state::CheckSeatBadges();
  User().SaveCur(SaveDataType::RoomData);
  GameRoot::Instance().BuffManager.RefreshManager(RoomIndex);
}

void EventRouletteData::Create() {
  BindStaff();
  BindColumn(bindings_, RouletteCntProperty, RouletteCnt);
}

void EventRouletteData::Init(int idx) {
  RouletteIdx = idx;
  JackPotCheckCnt = 0;
  RouletteCntProperty.Set(0);
  LevelProperty.Set(1);
  for (int seat = 1; seat <= Config::MAX_JAILER_COUNT; ++seat) SeatProperty(seat).Set(-1);
  state::Save(SaveDataType::EventRouletteData);
}

void EventRouletteData::IncreaseRouletteCnt() {
  // Raised before the observable is set, so a listener to the spin count finds both counts up to
  // date.
  JackPotCheckCnt = state::SaturatedSum(JackPotCheckCnt, 1);
  RouletteCntProperty.Set(state::SaturatedSum(RouletteCnt, 1));
  state::Save(SaveDataType::EventRouletteData);
}

void EventRouletteData::IncreaseLevel() {
  // The number of rows is the top level: with ten rows, level 10 buys nothing more.
  if (Level >= std::ssize(Quv::Tables::GetTable<Quv::RouletteUpgrade>().DataList())) return;
  User().SaveTogether([this] {
    if (!state::PayMoney(BuffedRouletteLevel(RouletteIdx, Level).UpgradePrice)) return;
    LevelProperty.Set(Level + 1);
    // Only the count of this level restarts. After 5 spins at level 1 and 2 at level 2,
    // `RouletteCnt` is 2 and `JackPotCheckCnt` is 7.
    RouletteCntProperty.Set(0);
    // The spin price has changed even when the count was 0 already.
    RouletteCntProperty.Notify();
    state::Save(SaveDataType::EventRouletteData);
  });
}

void EventRouletteData::EquipManager(int idx, int manager) {
  SeatProperty(idx).Set(manager);
  state::Save(SaveDataType::EventRouletteData);
  state::CheckSeatBadges();
}

}  // namespace cellworks
