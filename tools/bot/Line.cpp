/*
 * Decides what the bot taps to run the line and to spend its money. OnOffer lists what could be
 * bought now, IncomeAfter estimates the income with or without one purchase, and Invest weighs the
 * two to pick the purchase that Make taps through. WorkTheLine is separate and taps one waiting
 * slot a call. Nothing is kept between calls: state is read from the game each time, because every
 * tap can change it. IncomeAfter passes a rate from room to room, so roomList must hold the
 * creating room before the rooms that it feeds.
 */
#include "bot/Line.h"

#include <algorithm>

#include "app/GameRoot.h"
#include "data/StageUpgradeExtension.h"
#include "data/Tables.h"
#include "engine/core/Text.h"
#include "engine/widgets/Button.h"
#include "progress/quests/QuestSystem.h"
#include "state/RoomLevels.h"
#include "state/User.h"
#include "world/InGameBase.h"
#include "world/rooms/PrisonRoom.h"
#include "world/rooms/PrisonSlot.h"

namespace cellworks::bot {
namespace {

// What walking in and out and the slots' clips add to a cycle, in seconds.
constexpr double kDoorHandling = 0.4;
constexpr double kSlotHandling = 1.2;
constexpr double kBusHandling = 1;

// The price is the one shown for a single step at the moment of listing. A Level purchase may
// still buy several levels at once, when Make turns the maximum on.
struct Purchase {
  enum class Kind { Level, Slot, Room } kind;
  int roomIdx;
  double price;
};

double Money() {
  return User().Money.Get().ToDouble();
}

std::vector<Purchase> OnOffer() {
  std::vector<Purchase> offers;
  for (const Ref<PrisonRoom>& room : InGameBase::Instance().roomList) {
    const int idx = room->RoomIndex;
    const RoomData& record = *GameRoot::RoomData(idx);
    // A closed room offers its opening and nothing else; its levels and slots come up once it is
    // open.
    if (!record.IsOpend) {
      offers.push_back({Purchase::Kind::Room, idx, room->OpenPrice().ToDouble()});
      continue;
    }
    if (room->GetRoomType() == Config::E_PHYSICAL_ROOM && record.SlotCount < Config::MAX_SLOT_COUNT) {
      offers.push_back({Purchase::Kind::Slot, idx, room->SlotPrice().ToDouble()});
    }
    // An automatic room whose next level would not be automatic is offered no level, so that the
    // bot never trades the automation away.
    const bool endsAutomation = room->isAuto() && !User().isRoomAuto(idx, record.Level + 1);
    if (record.Level < Quv::StageUpgradeExtension::GetMaxLevel() && !endsAutomation) {
      offers.push_back(
          {Purchase::Kind::Level, idx, room->GetStageUpgradeData(record.Level).UpgradePrice.ToDouble()});
    }
  }
  return offers;
}

// Money a second, with the purchase made. Time away pays for the rooms' values whatever the bus can carry, so
// a little of the line's surplus counts.
double IncomeAfter(const Purchase* purchase) {
  // The rate is in objects a second. The creating room sets it, and each room after it can lower
  // it but not raise it.
  double door = 0, bus = 0, finished = 0, rate = 0;
  for (const Ref<PrisonRoom>& room : InGameBase::Instance().roomList) {
    const auto bought = [&](Purchase::Kind kind) {
      return purchase && purchase->roomIdx == room->RoomIndex && purchase->kind == kind;
    };
    const RoomData& record = *GameRoot::RoomData(room->RoomIndex);
    if (!record.IsOpend && !bought(Purchase::Kind::Room)) continue;
    // The flag adds as 0 or 1: for a room at level 7 this reads the data of level 8 when its level
    // is the purchase, and of level 7 otherwise.
    const auto level = room->GetStageUpgradeData(record.Level + bought(Purchase::Kind::Level));
    const double value = level.ObjectValue.ToDouble();
    if (room->GetRoomType() == Config::E_CREATE_ROOM) {
      rate = 1 / (level.ProductionSpeed + kDoorHandling);
      door = value * rate;
    } else if (room->GetRoomType() == Config::E_END_ROOM) {
      bus = value / (level.ProductionSpeed + kBusHandling);
    } else {
      // With 2 slots and a speed of 4.8 the room handles 2 / 6 = 0.33 objects a second, which caps
      // an incoming 0.5. A third slot gives 3 / 6 = 0.5 and the cap is gone.
      rate = std::min(
          rate, (record.SlotCount + bought(Purchase::Kind::Slot)) / (level.ProductionSpeed + kSlotHandling));
      finished += value * rate;
    }
  }
  // If the line makes 100 and the bus carries 60, the result is 54 + 10 = 64. A bus of 80 would
  // gain 18, while 10 more on the line would gain just 1.
  return 0.9 * std::min(door + finished, bus) + 0.1 * (door + finished);
}

// A quest that names a closed room is served by opening any room, whatever the quest's type, since
// the named one cannot be worked on before it is open.
bool Serves(const Purchase& purchase, const Quv::StageQuestData& quest) {
  using enum Purchase::Kind;
  const auto named = GameRoot::RoomData(quest.quest_object_idx);
  if (named && !named->IsOpend) return purchase.kind == Room;
  switch (quest.quest_type) {
    case QuestSystem::RoomLevel: return purchase.kind == Level && purchase.roomIdx == quest.quest_object_idx;
    case QuestSystem::TotalRoomLevels: return purchase.kind != Slot;
    case QuestSystem::ExtraSlotsInRoom:
      return purchase.kind == Slot && purchase.roomIdx == quest.quest_object_idx;
    case QuestSystem::ExtraSlots: return purchase.kind != Level;
    case QuestSystem::SeatedCards:
    case QuestSystem::StaffedRooms: return purchase.kind == Room;
    default: return false;
  }
}

// A quest that has reached its value no longer counts, so it stops steering purchases even before
// it is claimed.
bool IsAskedFor(const Purchase& purchase) {
  return std::ranges::any_of(User().CurQuestActiveOrders(), [&](int order) {
    const auto* quest = QuestSystem::RowOf(order);
    return quest && QuestSystem::RecordOf(order)->QvProperty.Get() < quest->quest_value &&
           Serves(purchase, *quest);
  });
}

bool Make(Player& player, const Purchase& purchase) {
  const std::string room = std::to_string(purchase.roomIdx);
  switch (purchase.kind) {
    case Purchase::Kind::Room: return player.TryTap(room + "/btnOpen");
    case Purchase::Kind::Slot:
      // The add button may already be in reach; if not, btnAddSlot is tapped first to bring it up.
      return player.TryTap(room + "/AddSlotBtn") ||
             (player.TryTap(room + "/btnAddSlot") && player.TryTap(room + "/AddSlotBtn"));
    case Purchase::Kind::Level: break;
  }
  // Buying many at once in an event could ask to give up the room's automation.
  const bool wantsMany = Money() > 100 * purchase.price;
  // The button flips the setting, so it is tapped only when the setting differs. At a price of 50,
  // many are wanted above 5000.
  if (wantsMany != User().isMaxUpgrade.Get()) player.TryTap("maxUpgradeToggle");
  const int level = GameRoot::RoomData(purchase.roomIdx)->Level;
  if (!player.TryTap("Panel" + room + "/UgradeBtn")) return false;
  player.GetThrough();
  // With the maximum on and no level gained, the maximum is switched off and one level is tried
  // instead.
  if (GameRoot::RoomData(purchase.roomIdx)->Level > level || !User().isMaxUpgrade.Get()) return true;
  return player.TryTap("maxUpgradeToggle") && player.TryTap("Panel" + room + "/UgradeBtn");
}

}  // namespace

bool WorkTheLine(Player& player) {
  const auto rooms = InGameBase::Instance().roomList;
  for (auto room = rooms.rbegin(); room != rooms.rend(); ++room) {
    // Automatic rooms are passed over, and a room's slots end at the first index that has none. A
    // slot that waits but cannot be tapped does not stop the search.
    for (int idx = 0; *room && !(*room)->isAuto() && (*room)->getSlot(idx); ++idx) {
      const Ref<PrisonSlot> slot = (*room)->getSlot(idx);
      if (slot->isWait() && player.TryTap(slot->btnSlot->GetNode())) return true;
    }
  }
  return false;
}

bool Invest(Player& player) {
  std::optional<Purchase> goal, best;
  double bestPayback = 0;
  const double income = IncomeAfter(nullptr);
  for (const Purchase& offer : OnOffer()) {
    // A goal is noted before the gain is looked at, so a purchase that a quest asks for counts
    // even when it adds no income.
    if (IsAskedFor(offer) && (!goal || offer.price < goal->price)) goal = offer;
    const double gain = IncomeAfter(&offer) - income;
    if (gain <= 0) continue;
    // Saving up for it takes time as well.
    const double payback = offer.price / gain + std::max(offer.price - Money(), 0.0) / income;
    if (!best || payback < bestPayback) std::tie(best, bestPayback) = std::pair(offer, payback);
  }
  if (goal && goal->price <= Money()) return Make(player, *goal);
  // When the best offer is too dear, nothing cheaper is bought in its place. With a goal of 1000
  // and an income of 5, an affordable investment must pay back within 10 * 1000 / 5 = 2000
  // seconds.
  if (!best || best->price > Money()) return false;
  // Most goals are the first of many steps, so an investment may take several times as long to pay.
  return (!goal || bestPayback < 10 * goal->price / income) && Make(player, *best);
}

bool CanAffordAnything() {
  return std::ranges::any_of(OnOffer(), [](const Purchase& offer) { return offer.price <= Money(); });
}

}  // namespace cellworks::bot
