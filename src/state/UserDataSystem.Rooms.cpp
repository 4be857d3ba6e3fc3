/*
 * Seats cards in rooms and in the event's roulette, and collects what stake-out cards produce.
 * Seating takes the first place that FreeSeat offers and reports whether there was one. Taking a
 * card out empties the seats and fills them again, so no gap is left between the cards.
 */
#include <algorithm>

#include "app/GameRoot.h"
#include "data/CardExtension.h"
#include "data/StageInfoExtension.h"
#include "data/Tables.h"
#include "engine/core/Log.h"
#include "state/RoomLevels.h"
#include "state/TimeSystem.h"
#include "state/UserDataSystem.h"

namespace cellworks {

bool UserDataSystem::isRoomAuto(int roomIdx, int targetLevel) {
  const Ref<StaffedRecord> record = StaffOf(*this, roomIdx);
  if (!record) return false;
  // A target below 1 asks about the level the room has now.
  const auto need = AutomationNeedOf(roomIdx, targetLevel >= 1 ? targetLevel : record->Level);
  return need && need->IsMetBy(*this, record->Seats());
}

bool UserDataSystem::EquipManager(int roomIdx, int managerIdx) {
  const Ref<RoomData> room = GetRoomData(roomIdx);
  // The room must exist, as the lookup is not checked.
  const int seat = room->FreeSeat();
  if (seat > 0) room->EquipManager(seat, managerIdx);
  return seat > 0;
}

bool UserDataSystem::EquipRouletteManager(int managerIdx) {
  const int seat = EvtRouletteData.FreeSeat();
  if (seat > 0) EvtRouletteData.EquipManager(seat, managerIdx);
  return seat > 0;
}

void UserDataSystem::UnEquipmanager(int roomIdx, int managerIdx) {
  // The card leaves the seats of a room, or of the event's roulette, and the others close up.
  const auto unseat = [&](auto& staff) {
    // Copied before the seats are emptied, since the loop below needs the old cards. With 5, 7 and
    // 9 seated and 7 leaving, 5 and 9 are seated again in that order.
    const std::array<int, 3> cards = staff.Seats();
    SaveTogether([&] {
      for (int seat = 1; seat <= Config::MAX_JAILER_COUNT; ++seat) staff.UnEquipManager(seat);
      for (const int card : cards) {
        if (card <= 0 || card == managerIdx) continue;
        if (const int seat = staff.FreeSeat(); seat > 0) staff.EquipManager(seat, card);
      }
    });
  };
  // Rooms are tried first, and the roulette only in event mode when no room has the index.
  if (const Ref<RoomData> room = GetRoomData(roomIdx)) return unseat(*room);
  if (GameRoot::isEventMode && roomIdx == EvtRouletteData.RouletteIdx) {
    return unseat(EvtRouletteData);
  }
  log::Error("No room {} holds the card {}", roomIdx, managerIdx);
}

void UserDataSystem::EarnStackOutReward(int JailerIdx, const Action& callback) {
  const auto card = GetManagerData(JailerIdx);
  // Without the card nothing is earned, and the callback is not run either.
  if (!card) return;
  SaveTogether([&] {
    const auto& produce = Quv::Tables::GetTable<Quv::CardUpgrade_Produce>().GetData(JailerIdx);
    // The collection restarts the production time in the same write that stores the reward, so a
    // reload cannot offer it again.
    card->earnItemTime = TimeSystem::GetCurTime();
    SetReward(produce.reward_type, produce.reward_idx,
              Quv::CardExtension::GetProduceAmount(JailerIdx, card->ManagerLv), false);
    Save(SaveDataType::ManagerData);
  });
  // Runs after the write, so it sees the finished change.
  Run(callback);
}

}  // namespace cellworks
