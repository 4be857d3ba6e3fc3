/*
 * Works out which red-dot badges are due and writes them into the badge lists of the player state.
 * CheckNotification picks the checks for a category; they derive a yes or no from the state and
 * the tables and pass it to Put, which adds, overwrites or removes the record. Once badges take a
 * shorter way, straight into the list and out again. Markers register here as well, so that
 * RefreshComponent can redraw them together.
 */
#include "guidance/badges/GameNotificationSystem.h"

#include <algorithm>

#include "app/GameRoot.h"
#include "data/CardExtension.h"
#include "data/DefineExtension.h"
#include "data/Tables.h"
#include "events/EventManager.h"
#include "guidance/badges/GameNotificationComponent.h"
#include "progress/abilities/AbilityLevels.h"
#include "state/User.h"
#include "world/book/BookEntries.h"

namespace cellworks {
namespace {

using Badges = RecordList<GameNotificationData>;
using Quv::Tables;
using enum NotificationCategory;

// Makes `badge` present or absent. `same` finds the record that stands for it now.
template <class Same>
void Put(Badges& badges, const GameNotificationData& badge, bool raised, Same same) {
  // Lookup and removal share this test. It ignores the notification type, so a Once record with
  // the same category and target also counts as the badge.
  const auto match = [&](const GameNotificationData& record) {
    return record.Category == badge.Category && record.TargetIdx == badge.TargetIdx && same(record);
  };
  if (!raised) return badges.RemoveIf(match);
  const Ref<GameNotificationData> found = badges.Find(match);
  if (!found) {
    badges.Add(badge);
  } else if (badge.TargetIdx != -1) {
    *found = badge;
    // The record was overwritten in place, past the list's own operations, so the signal is sent
    // by hand. A badge with target -1 that is present already is left as it is, with no signal.
    badges.Changed.Emit();
  }
}

void Put(Badges& badges, const GameNotificationData& badge, bool raised) {
  Put(badges, badge, raised, [](const GameNotificationData& /*record*/) { return true; });
}

void PutSingle(NotificationCategory category, bool raised) {
  Put(User().CurGameNotifications(), {NotificationType::Passive, category}, raised);
}

// Every kind of card is judged by the value table, whose costs the other curves share; a card at its top
// level has nothing to buy.
bool CanLevelUp(const ManagerData& card) {
  // Tested before the cost lookup, so no price is sought for a step beyond the top level.
  if (Quv::CardExtension::IsTopLevel(card.ManagerIdx, card.ManagerLv)) return false;
  const int grade = Tables::GetTable<Quv::Card>().GetData(card.ManagerIdx).grade;
  const auto& cost = Tables::GetTable<Quv::CardUpgrade_Value>().GetData(grade, card.ManagerLv);
  // Both limits are inclusive: with a need of 10 cards and a cost of 500, exactly 10 and 500 are
  // enough, while 10 and 499 are not.
  return card.ManagerCount >= cost.need_card_count && User().Hotdog.Get() >= cost.upgrade_cost;
}

void CheckSeatedCards(int roomIdx, const StaffedRecord& room) {
  int seat = 0;
  for (const int cardIdx : room.Seats()) {
    const Ref<ManagerData> card = User().GetManagerData(cardIdx);
    // Seats are numbered from 1 and share the room's index as target, so the seat has to be part
    // of the match; without it, the result for seat 2 would overwrite or remove the badge of seat
    // 1. A seat whose card is not found loses its badge.
    Put(User().CurGameNotifications(), {NotificationType::Passive, EquipCardLevelupPossible, roomIdx, ++seat},
        card && CanLevelUp(*card),
        [&](const GameNotificationData& record) { return record.TargetGroupIdx == seat; });
  }
}

bool Seats(const StaffedRecord& room, int cardIdx) {
  return std::ranges::count(room.Seats(), cardIdx) > 0;
}

// The badge marks the first free seat while a card of the room's type is not `seated`.
template <class Seated>
void CheckFreeSeat(int roomIdx, int freeSeat, Seated seated) {
  const int cardType = Tables::GetTable<Quv::RoomInfo>().GetData(roomIdx).card_type;
  const auto fits = [&](const ManagerData& card) {
    return Tables::GetTable<Quv::Card>().GetData(card.ManagerIdx).type == cardType &&
           !seated(card.ManagerIdx);
  };
  // The match leaves the seat out, so the room's badge moves instead of multiplying: when seat 1
  // is taken and seat 2 is the next free one, the same record changes from 1 to 2. A `freeSeat` of
  // 0 removes it.
  Put(User().CurGameNotifications(), {NotificationType::Passive, CardDeployPossible, roomIdx, freeSeat},
      freeSeat > 0 && std::ranges::any_of(User().CurManagerData(), fits));
}

bool IsOnStage(int roomIdx) {
  const int stage = GameRoot::CurStageIdx();
  return std::ranges::any_of(Tables::GetTable<Quv::StageInfo>().DataList(),
                             [&](const auto& row) { return row.idx == stage && row.object_idx == roomIdx; });
}

}  // namespace

void GameNotificationSystem::AddOnceNotification(NotificationCategory category) const {
  Badges& badges = User().CurGameNotifications();
  // A record of the category blocks the add whatever its type, so repeated calls do not pile up.
  if (!badges.Find([&](const GameNotificationData& record) { return record.Category == category; })) {
    badges.Add({NotificationType::Once, category});
  }
}

void GameNotificationSystem::RemoveOnceNotification(NotificationCategory category) const {
  Badges& badges = User().CurGameNotifications();
  // Remembers the address of the first match, so that the removal takes that one record and spares
  // others of the category. Without a match the pointer is null, which equals no record's address,
  // and nothing is removed.
  const GameNotificationData* first =
      badges.Find([&](const GameNotificationData& record) { return record.Category == category; }).Get();
  badges.RemoveIf([&](const GameNotificationData& record) { return &record == first; });
}

void GameNotificationSystem::CheckNotification(NotificationCategory category) const {
  // `All` makes the test true for the whole list below; a category that is not in the list runs no
  // check.
  const auto due = [category](NotificationCategory check) { return category == check || category == All; };
  if (due(CardLevelUpPossible)) CardLevelUpPossibleCheck();
  if (due(EquipCardLevelupPossible)) EquipCardLevelupCheck();
  if (due(CardDeployPossible)) CardDeployPossibleCheck();
  if (due(StakeoutCardLevelupPossible)) StakeOutLevelupCheck();
  if (due(AbilityLevelPossible)) AbilityLevelPossibleCheck();
  if (due(RoulettePossible)) RoulettePossibleCheck();
  if (due(EarnRoomRewardPossible)) RoomRewardPossibleCheck();
  if (due(TowerUpPossible)) TowerUpPossibleCheck();
}

void GameNotificationSystem::CardLevelUpPossibleCheck() const {
  PutSingle(CardLevelUpPossible, std::ranges::any_of(User().CurManagerData(), CanLevelUp));
}

void GameNotificationSystem::EquipCardLevelupCheck() const {
  for (const auto& [roomIdx, room] : User().CurRooms()) {
    if (room.IsOpend) CheckSeatedCards(roomIdx, room);
  }
  // The event's roulette has seats as well, and its badges go into the same list under the
  // roulette's index.
  if (GameRoot::isEventMode) CheckSeatedCards(User().EvtRouletteData.RouletteIdx, User().EvtRouletteData);
}

void GameNotificationSystem::CardDeployPossibleCheck() const {
  const std::map<int, RoomData>& rooms = User().CurRooms();
  // Leaves before the roulette part too, so with no rooms no deploy badge is touched.
  if (rooms.empty()) return;
  const auto seatedInRoom = [&](int cardIdx) {
    // Rooms that are not open are searched as well: a card seated in one of them is not free for
    // another.
    return std::ranges::any_of(rooms, [&](const auto& entry) { return Seats(entry.second, cardIdx); });
  };
  for (const auto& [roomIdx, room] : rooms) {
    // A room off the current stage passes 0, which clears a badge that it got earlier.
    if (room.IsOpend) CheckFreeSeat(roomIdx, IsOnStage(roomIdx) ? room.FreeSeat() : 0, seatedInRoom);
  }
  if (!GameRoot::isEventMode) return;

  const EventRouletteData& roulette = User().EvtRouletteData;
  const int event = GameRoot::Instance().EventManager.current_opend_event_idx;
  // For the roulette, a card counts as seated only when it sits at the roulette itself; one that
  // works in a room still fits.
  CheckFreeSeat(Tables::GetTable<Quv::EventInfo>().GetData(event).roulette_idx, roulette.FreeSeat(),
                [&](int cardIdx) { return Seats(roulette, cardIdx); });
}

void GameNotificationSystem::StakeOutLevelupCheck() const {
  for (const auto& row : Tables::GetTable<Quv::Card>().DataList()) {
    // A card that GetManagerData does not find is skipped, which leaves its badge as it was.
    if (row.type != Config::StakeOut || !User().GetManagerData(row.idx)) continue;
    const Ref<ManagerData> card =
        User().ManagerData.Find([&](const ManagerData& owned) { return owned.ManagerIdx == row.idx; });
    // The card's index is the target, so these cards have separate badges.
    Put(User().GameNotifications, {NotificationType::Passive, StakeoutCardLevelupPossible, row.idx},
        card && CanLevelUp(*card));
  }
}

void GameNotificationSystem::AbilityLevelPossibleCheck() const {
  const auto affordable = [](const AbilityData& ability) {
    const auto& row = Tables::GetTable<Quv::Ability>().GetData(ability.AbilityIdx);
    return !AbilityLevels::IsTop(row, ability.AbilityLv) &&
           User().MiniCoin.Get() >= AbilityLevels::NextPrice(row, ability.AbilityLv);
  };
  // Before the opening stage the result is false, which removes a badge rather than leaving it.
  PutSingle(AbilityLevelPossible, User().StageIdx.Get() >= OpenStage("ability") &&
                                      std::ranges::any_of(User().AbilityData, affordable));
}

void GameNotificationSystem::RoulettePossibleCheck() const {
  const int cost = Tables::GetTable<Quv::Roulette>().GetData(User().StageIdx.Get()).cost;
  PutSingle(RoulettePossible, User().RouletteCoin.Get() >= cost);
}

void GameNotificationSystem::RoomRewardPossibleCheck() const {
  PutSingle(EarnRoomRewardPossible, book::HasSomethingToTake());
}

void GameNotificationSystem::TowerUpPossibleCheck() const {
  PutSingle(TowerUpPossible, User().IAPPoint > 0);
}

void GameNotificationSystem::RegisterComponent(GameNotificationComponent& marker) {
  // Screens come and go between two stage loads.
  std::erase(loadedNotiComponent, nullptr);
  // A marker listed twice would be redrawn twice by RefreshComponent.
  if (std::ranges::count(loadedNotiComponent, Ref(marker)) == 0) loadedNotiComponent.emplace_back(marker);
}

void GameNotificationSystem::RefreshComponent() {
  std::erase(loadedNotiComponent, nullptr);
  // Walks a copy, because a redraw can activate nodes whose markers then register, and a list that
  // grows during the loop would invalidate its iterators.
  for (const auto& marker : std::vector(loadedNotiComponent)) marker->RefreshData();
}

}  // namespace cellworks
