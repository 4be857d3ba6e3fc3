#include <algorithm>
#include <functional>
#include <set>
#include <tuple>
#include <type_traits>

#include "engine/core/BigInt.h"
#include "state/save/Domains.h"
#include "state/save/SaveFile.h"
#include "state/save/Sqlite.h"

namespace cellworks {
namespace {

using Faults = std::vector<std::string>;

constexpr const char* kSeatColumns[] = {"Manager", "Manager2", "Manager3"};

// The column's fault when two of the records share a key: the game finds a record by its key, and adds one
// only when none has it.
template <class T, class Key>
void RequireOnce(const SaveTable<T>& table, const char* column, const std::vector<T>& records, Key key,
                 Faults& faults) {
  std::set<std::decay_t<std::invoke_result_t<Key, const T&>>> seen;
  for (const T& record : records) {
    if (!seen.insert(std::invoke(key, record)).second) return faults.push_back(OutOfReach(table, column));
  }
}

// A room is made closed at its first level, with one slot and its seats empty, and keeps them until it
// opens: a closed room takes no level, slot or card.
void CheckClosedRooms(const SaveTable<RoomData>& table, const std::vector<RoomData>& rooms, Faults& faults) {
  for (const RoomData& room : rooms) {
    if (room.IsOpend) continue;
    if (room.Level != 1) faults.push_back(OutOfReach(table, "Level"));
    if (room.SlotCount != 1) faults.push_back(OutOfReach(table, "SlotCount"));
    const std::array<int, 3> seats = room.Seats();
    for (size_t seat = 0; seat < seats.size(); ++seat) {
      if (seats[seat] > 0) faults.push_back(OutOfReach(table, kSeatColumns[seat]));
    }
  }
}

// Each seat holds a card that its mode owns, and a card sits in one seat of its mode at most. The event's
// roulette takes the event's cards, as its rooms do.
class SeatCheck {
 public:
  SeatCheck(const std::vector<ManagerData>& cards, Faults& faults) : faults_(faults) {
    for (const ManagerData& card : cards) owned_.insert(card.ManagerIdx);
  }

  void Check(const platform::RecordTable& table, const StaffedRecord& staff) {
    const std::array<int, 3> seats = staff.Seats();
    for (size_t seat = 0; seat < seats.size(); ++seat) {
      const int card = seats[seat];
      if (card <= 0) continue;
      if (!owned_.contains(card) || !seated_.insert(card).second) {
        faults_.push_back(OutOfReach(table, kSeatColumns[seat]));
      }
    }
  }

 private:
  std::set<int> owned_;
  std::set<int> seated_;
  Faults& faults_;
};

void CheckMode(const SavedMode& mode, const ModeTables& tables, const EventRouletteData* roulette,
               Faults& faults) {
  CheckClosedRooms(tables.rooms, mode.rooms, faults);
  SeatCheck seats(mode.managers, faults);
  for (const RoomData& room : mode.rooms) seats.Check(tables.rooms, room);
  if (roulette) seats.Check(SaveTables::Get().roulette, *roulette);

  RequireOnce(tables.items, "ItemID", mode.items, &ItemData::ItemID, faults);
  RequireOnce(tables.quests, "QuestOrder", mode.quests, &QuestData::QuestOrder, faults);
  RequireOnce(tables.managers, "ManagerIdx", mode.managers, &ManagerData::ManagerIdx, faults);
  RequireOnce(tables.packages, "PackageIdx", mode.packages, &PackageData::PackageIdx, faults);
  // One exchange of each type runs at a time, and the next starts once it is claimed.
  RequireOnce(tables.exchanges, "exchangeType", mode.exchanges, &ExchangeData::exchangeType, faults);
}

// The goods of one debt are told apart by their type and index, since a box's cards are counted together,
// and the whole debt belongs to one mode.
void CheckDebtRows(const std::vector<OwedData>& debts, Faults& faults) {
  const SaveTable<OwedData>& table = SaveTables::Get().owed;
  RequireOnce(
      table, "GrantID", debts,
      [](const OwedData& owed) {
        return std::tuple{owed.GrantID, owed.RewardType, owed.RewardIdx};
      },
      faults);
  const bool mixed = std::ranges::any_of(debts, [&](const OwedData& owed) {
    return std::ranges::any_of(debts, [&](const OwedData& other) {
      return other.GrantID == owed.GrantID && other.IsEvent != owed.IsEvent;
    });
  });
  if (mixed) faults.push_back(OutOfReach(table, "IsEvent"));
}

// Clearing an event empties its tables in one transaction, and none has rows before the first event. Its
// card offer stays, a blank record.
void CheckNoEvent(const SavedGame& game, Faults& faults) {
  if (game.eventUser.EventIdx > 0) return;
  const ModeTables& tables = SaveTables::Get().event;
  const SavedMode& event = game.event;
  using Count = std::pair<const platform::RecordTable*, size_t>;
  for (const auto& [table, rows] :
       {Count{&tables.items, event.items.size()}, Count{&tables.rooms, event.rooms.size()},
        Count{&tables.quests, event.quests.size()}, Count{&tables.managers, event.managers.size()},
        Count{&tables.packages, event.packages.size()}, Count{&tables.exchanges, event.exchanges.size()}}) {
    if (rows > 0) faults.push_back(fmt::format("{} holds rows of no event", table->name));
  }
  // The event's wallet, ladder points and boost are emptied with them, and only its own play fills them
  // again; its wheel starts again, and spins only in the event.
  const EventUserData& player = game.eventUser;
  const SaveTable<EventUserData>& row = SaveTables::Get().eventUser;
  for (const auto& [column, amount] :
       {std::pair{"Money", &player.Money}, std::pair{"StoreMoney", &player.StoreMoney},
        std::pair{"MainEventQuestValue", &player.MainEventQuestValue}}) {
    if (BigInt::Parse(*amount).value_or(0) != BigInt(0)) faults.push_back(OutOfReach(row, column));
  }
  if (player.Hotdog != 0) faults.push_back(OutOfReach(row, "Hotdog"));
  // What the event owes is granted before it can end: at a switch of mode, or at the start after a kill.
  if (std::ranges::any_of(game.owed, &OwedData::IsEvent)) {
    faults.push_back(OutOfReach(SaveTables::Get().owed, "IsEvent"));
  }
  if (player.BoostEndTime.IsSet()) faults.push_back(OutOfReach(row, "BoostEndTime"));
  const EventRouletteData& wheel = game.roulette;
  const SaveTable<EventRouletteData>& wheels = SaveTables::Get().roulette;
  for (const auto& [column, held] :
       {std::pair{"Level", wheel.Level != 1}, std::pair{"RouletteCnt", wheel.RouletteCnt != 0},
        std::pair{"JackPotCheckCnt", wheel.JackPotCheckCnt != 0}}) {
    if (held) faults.push_back(OutOfReach(wheels, column));
  }
}

}  // namespace

void AddFaultsOfRows(const SavedGame& game, std::vector<std::string>& faults) {
  const SaveTables& tables = SaveTables::Get();
  CheckMode(game.normal, tables.normal, nullptr, faults);
  CheckMode(game.event, tables.event, &game.roulette, faults);
  RequireOnce(tables.abilities, "AbilityIdx", game.abilities, &AbilityData::AbilityIdx, faults);
  RequireOnce(
      tables.books, "Idx", game.books,
      [](const BookData& piece) {
        return std::pair{piece.WorldIdx, piece.Idx};
      },
      faults);
  CheckDebtRows(game.owed, faults);
  CheckNoEvent(game, faults);
  // The times of leaving are kept beside the save, which writes none.
  if (game.user.LastLoginTime.IsSet()) faults.push_back(OutOfReach(tables.user, "LastLoginTime"));
  if (game.eventUser.LastLoginTime.IsSet()) faults.push_back(OutOfReach(tables.eventUser, "LastLoginTime"));
}

}  // namespace cellworks
