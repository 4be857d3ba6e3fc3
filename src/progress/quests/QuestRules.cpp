/*
 * Connects each quest to the game data that moves its value. `InstallQuestRule` picks a rule by
 * quest type, and the rule subscribes to rooms, cards or balances through the `tracking` bag it is
 * given. The Count rules work the value out afresh from what the player holds, whether or not the
 * quest is active. The AddUp rules add gains to the saved value, and only while the quest is
 * active.
 */
#include "progress/quests/QuestRules.h"

#include <algorithm>

#include "app/GameRoot.h"
#include "app/ui/UISystem.h"
#include "data/StageInfoExtension.h"
#include "data/Tables.h"
#include "engine/core/Log.h"
#include "progress/hud/HUDQuestNotification.h"
#include "progress/quests/QuestSystem.h"
#include "state/Effects.h"
#include "state/User.h"

namespace cellworks {
namespace {

using Rooms = std::vector<Ref<RoomData>>;

// Seat values of 1 and below do not stand for a card.
bool HoldsCard(int seat) {
  return seat > 1;
}

int SeatedCards(const RoomData& room) {
  return static_cast<int>(std::ranges::count_if(room.Seats(), HoldsCard));
}

// Gives 0 or 1 as an int, so that `SumOver` can add it up over rooms. One seated card that meets
// both the level and the count is enough.
int HasQualifiedCard(const RoomData& room) {
  const int stage = GameRoot::CurStageIdx();
  const int layer = Quv::StageInfoExtension::GetLayerByObjIdx(stage, room.RoomIndex);
  const Quv::StageInfoData& need = Quv::Tables::GetTable<Quv::StageInfo>().GetData(stage, layer);
  return std::ranges::any_of(room.Seats(), [&need](int seat) {
    const Ref<ManagerData> card = HoldsCard(seat) ? User().GetManagerData(seat) : nullptr;
    // The table's count is one more than the `ManagerCount` it asks for: a `card_count` of 3 is
    // met by 2.
    return card && card->ManagerLv >= need.card_level && card->ManagerCount >= need.card_count - 1;
  });
}

Rooms AllRooms() {
  Rooms rooms;
  for (auto& [idx, room] : User().CurRooms()) rooms.emplace_back(room);
  return rooms;
}

Rooms WorkRooms() {
  Rooms rooms = AllRooms();
  std::erase_if(rooms, [](const Ref<RoomData>& room) {
    return Quv::Tables::GetTable<Quv::RoomInfo>().GetData(room->RoomIndex).type != Config::E_PHYSICAL_ROOM;
  });
  return rooms;
}

// A handle on one quest and the bag that owns its subscriptions. Each callback carries a copy.
class Rule {
 public:
  // The row is not kept, only its object number, whose meaning depends on the rule: a currency for
  // `AddUpCurrency`, a card level for `CountCardsAtLevel`.
  Rule(const Subscriptions& tracking, QuestData& record, const Quv::StageQuestData& row)
      : tracking_(tracking), record_(record), object_(row.quest_object_idx) {}

  void CountLevels(const Rooms& rooms) const {
    // Any change adds up all the rooms again: levels 3 and 5 give 8, and raising the 5 to 6 gives
    // 9.
    const Action recount = SumOver(rooms, [](const RoomData& room) { return room.Level; });
    for (const auto& room : rooms) room->LevelProperty.OnChange(tracking_, recount);
  }

  void CountExtraSlots(const Rooms& rooms) const {
    const Action recount =
        SumOver(rooms, [](const RoomData& room) { return state::SaturatedSum(room.SlotCount, -1); });
    for (const auto& room : rooms) room->SlotCountProperty.OnChange(tracking_, recount);
  }

  void CountSeatedCards(const Rooms& rooms) const { WatchSeats(rooms, SumOver(rooms, SeatedCards)); }

  // Watches the cards as well as the seats, because a seated card can come to qualify by gaining a
  // level or a copy while no seat changes.
  void CountStaffed(const Rooms& rooms, int (*isStaffed)(const RoomData&)) const {
    const Action recount = SumOver(rooms, isStaffed);
    WatchSeats(rooms, recount);
    WatchCards([*this, recount](ManagerData& card, bool /*isNew*/) {
      card.ManagerCntProperty.OnChange(tracking_, recount);
      card.ManagerLvProperty.OnChange(tracking_, recount);
    });
  }

  void CountCardsAtLevel() const {
    const auto count = [level = object_] {
      return std::ranges::count_if(User().CurManagerData(),
                                   [level](const ManagerData& card) { return card.ManagerLv >= level; });
    };
    // Set here as well as in the callbacks, so the value is right even when the player owns no
    // card to watch.
    record_->QvProperty.Set(count());
    WatchCards([*this, count](ManagerData& card, bool /*isNew*/) {
      card.ManagerLvProperty.Subscribe(tracking_, [*this, count] {
        // Booked before the value is set, since `BookToast` takes the current value as the toast's
        // start. A falling count is set without a toast.
        if (IsActive() && Value() < count()) BookToast(count());
        record_->QvProperty.Set(count());
      });
    });
  }

  // `sign` is 1 for what is earned and -1 for what is spent.
  void AddUpCurrency(int sign) const {
    // The event's currencies share the balance of their normal counterparts. A number outside
    // these branches watches nothing, and the quest stays where it is.
    if (object_ == Config::MONEY_ITEM_IDX || object_ == Config::EVENT_MONEY_ITEM_IDX) {
      AddUpChanges(User().Money, sign);
    } else if (object_ == Config::HOTDOG_ITEM_IDX || object_ == Config::EVENT_HOTDOG_ITEM_IDX) {
      AddUpChanges(User().Hotdog, sign);
    } else if (object_ == Config::CASH_ITEM_IDX) {
      AddUpChanges(User().Cash, sign);
    }
  }

  void AddUpLevelUps() const {
    WatchCards([*this](ManagerData& card, bool isNew) {
      card.ManagerLvProperty.Subscribe(tracking_,
                                       [*this, startLevel = isNew ? 1 : card.ManagerLv](int level) {
                                         // Skips calls that report no gain over the level the card
                                         // had when watching began, which is 1 for a new card.
                                         if (level <= startLevel || !IsActive()) return;
                                         // The toast has to be booked before `Add`, or it would
                                         // start at the value it is meant to reach.
                                         BookToast(Value() + 1);
                                         Add(1);
                                       });
    });
  }

  // Only copies above a card's highest counted number are new, so trading copies away earns nothing twice.
  void AddUpCopies() const {
    WatchCards([*this](ManagerData& card, bool isNew) {
      // A card obtained while the quest is active counts once for itself, and its copies are then
      // counted from 0. For other cards the copies already there are the baseline.
      const bool countsNow = isNew && IsActive();
      if (countsNow) Add(1);
      const auto counted = std::make_shared<int>(countsNow ? 0 : card.ManagerCount);
      card.ManagerCntProperty.Subscribe(tracking_, [*this, counted](int copies) {
        // With 5 counted, 7 copies add 2; trading down to 3 and returning to 6 adds nothing, and 8
        // adds 1.
        if (copies > *counted && IsActive()) Add(copies - std::exchange(*counted, copies));
      });
    });
  }

 private:
  const BigInt& Value() const { return record_->QvProperty.Get(); }
  bool IsActive() const { return QuestSystem::IsActiveQuest(record_->QuestOrder); }

  // What is added up cannot be recounted after a restart, so it is saved.
  void Add(const BigInt& amount) const {
    record_->QvProperty.Set(Value() + amount);
    User().SaveCur(SaveDataType::QuestData);
  }

  // Reads the old value from the record, so it must run before the value changes. Without the
  // toast page nothing is booked.
  void BookToast(const BigInt& newValue) const {
    if (const Ref<HUDQuestNotification> toasts = Screens().GetUI<HUDQuestNotification>()) {
      toasts->ShowBooking(record_->QuestOrder, Value(), newValue);
    }
  }

  // Sets the value to the sum now, and gives the action that does so again.
  Action SumOver(const Rooms& rooms, int (*share)(const RoomData&)) const {
    // Captures the record and the rooms, not `this`, because the action lives on in subscriptions
    // after the rule is gone.
    Action recount = [record = record_, rooms, share] {
      // The wide sum keeps many large shares from overflowing before the result is cut to 32 bits.
      int64_t sum = 0;
      for (const auto& room : rooms) sum += share(*room);
      record->QvProperty.Set(Saturate32(sum));
    };
    recount();
    return recount;
  }

  void WatchSeats(const Rooms& rooms, const Action& onChange) const {
    for (const auto& room : rooms) {
      // Seats are numbered from 1, and the last number is included.
      for (int seat = 1; seat <= Config::MAX_JAILER_COUNT; ++seat) {
        room->SeatProperty(seat).OnChange(tracking_, onChange);
      }
    }
  }

  // Runs `watch` for every card that the player owns, and for each one obtained later.
  void WatchCards(const std::function<void(ManagerData&, bool isNew)>& watch) const {
    // `isNew` tells the two groups apart, so that the adding rules do not count what was owned
    // before the rule was installed.
    for (ManagerData& card : User().CurManagerData()) watch(card, false);
    User().CurManagerData().Added.Connect(tracking_, [watch](ManagerData* card) { watch(*card, true); });
  }

  template <class T>
  void AddUpChanges(const Observable<T>& balance, int sign) const {
    balance.OnChange(tracking_, [*this, sign, last = std::make_shared<BigInt>(balance.Get())](const T& now) {
      // `last` moves with every change, even while the quest is inactive, so earlier gains are not
      // counted on activation. From 100 to 130 to 110, Earn adds 30 and ignores the drop, while
      // Spend adds only the 20.
      const BigInt gain = (BigInt(now) - std::exchange(*last, now)) * sign;
      if (gain.Sign() > 0 && IsActive()) Add(gain);
    });
  }

  Owner tracking_;
  Ref<QuestData> record_;
  int object_;
};

// For these types the object number is a room, which must exist before a rule can watch it.
bool NamesRoom(int questType) {
  return questType == QuestSystem::RoomLevel || questType == QuestSystem::SeatedCardsInRoom ||
         questType == QuestSystem::ExtraSlotsInRoom || questType == QuestSystem::AutomateRoom;
}

}  // namespace

// Has to agree with `InstallQuestRule`: the types listed here are those given a Count rule there.
// A new type must be placed in both.
bool RecountsWhatIsHeld(int questType) {
  switch (questType) {
    case QuestSystem::RoomLevel:
    case QuestSystem::TotalRoomLevels:
    case QuestSystem::SeatedCards:
    case QuestSystem::SeatedCardsInRoom:
    case QuestSystem::ExtraSlotsInRoom:
    case QuestSystem::ExtraSlots:
    case QuestSystem::CardsAtLevel:
    case QuestSystem::AutomateRoom:
    case QuestSystem::StaffedRooms: return true;
    default: return false;
  }
}

void InstallQuestRule(const Subscriptions& tracking, QuestData& record, const Quv::StageQuestData& row) {
  const Ref<RoomData> room = User().GetRoomData(row.quest_object_idx);
  // Other types may have no room behind their number, so null matters only here. Returning leaves
  // the quest without a rule and keeps null out of the room lists below.
  if (NamesRoom(row.quest_type) && !room) {
    return log::Error("NotFound Quest Target. Stage: {} Order: {}", row.stage, row.order);
  }

  const Rule rule(tracking, record, row);
  switch (row.quest_type) {
    case QuestSystem::RoomLevel: return rule.CountLevels({room});
    case QuestSystem::TotalRoomLevels: return rule.CountLevels(AllRooms());
    case QuestSystem::Spend: return rule.AddUpCurrency(-1);
    case QuestSystem::Earn: return rule.AddUpCurrency(1);
    case QuestSystem::SeatedCards: return rule.CountSeatedCards(AllRooms());
    case QuestSystem::SeatedCardsInRoom: return rule.CountSeatedCards({room});
    case QuestSystem::ExtraSlotsInRoom: return rule.CountExtraSlots({room});
    case QuestSystem::ExtraSlots: return rule.CountExtraSlots(WorkRooms());
    case QuestSystem::CardLevelUps: return rule.AddUpLevelUps();
    case QuestSystem::CardsAtLevel: return rule.CountCardsAtLevel();
    case QuestSystem::CardCopies: return rule.AddUpCopies();
    case QuestSystem::AutomateRoom:
      // There is one room, so the value is 0 or 1. The lambda captures nothing, as `CountStaffed`
      // takes a plain function pointer.
      return rule.CountStaffed({room},
                               [](const RoomData& own) -> int { return User().isRoomAuto(own.RoomIndex); });
    case QuestSystem::StaffedRooms: return rule.CountStaffed(AllRooms(), HasQualifiedCard);
    // The others move by `AddActiveQuestValue` alone.
    default: return;
  }
}

}  // namespace cellworks
