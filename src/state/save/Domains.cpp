#include "state/save/Domains.h"

#include <algorithm>
#include <set>

#include "data/Config.h"
#include "engine/core/BigInt.h"
#include "engine/core/Text.h"
#include "state/OwedGrant.h"
#include "state/save/BadgeNames.h"
#include "state/save/SaveFile.h"
#include "state/save/Sqlite.h"

namespace cellworks {
namespace {

using Kind = Domain::Kind;
constexpr int64_t kMost32 = std::numeric_limits<int32_t>::max();

// A count or an amount of a currency: from 0 up, within 32 bits.
constexpr Domain kCount{.most = kMost32};
// A number that names something the game counts by itself. A key beyond 32 bits would name another.
constexpr Domain kKey{.least = std::numeric_limits<int32_t>::min(), .most = kMost32};
constexpr Domain kCard{.kind = Kind::Key, .least = 1, .most = 0, .rows = Rows::Card};
// A seat holds a card, or -1 when it is empty.
constexpr Domain kSeat{.kind = Kind::Key, .least = -1, .most = -1, .rows = Rows::Card};
// An offer holds a card, -1 once it is bought, or 0 before the first is drawn.
constexpr Domain kOffered{.kind = Kind::Key, .least = -1, .most = 0, .rows = Rows::Card};
constexpr Domain kFlag{.kind = Kind::Flag};
constexpr Domain kMoment{.kind = Kind::Moment};
constexpr Domain kAmount{.kind = Kind::Amount};
constexpr Domain kLaterAmount{.kind = Kind::Amount, .nullable = true, .older = true};
// Written as it is made, and never changed.
constexpr Domain kPlayerId{.kind = Kind::Text, .only = "Guest"};
// The game writes the empty text for an empty list, never NULL. The quest slots are three, also before the
// first list is built.
constexpr Domain kQuestOrders{.kind = Kind::List, .entries = 3};
constexpr Domain kBadges{.kind = Kind::List, .entry = Domain::Entry::Badge};
constexpr Domain kTutorials{.kind = Kind::List, .entry = Domain::Entry::Tutorial};
constexpr Domain kPurchases{.kind = Kind::List, .entry = Domain::Entry::Purchase};

// The normal stages are 1 to 30, and the event stages begin at 101. Which of them the game has is checked
// with the rooms.
constexpr Domain kNormalStage{.least = 1, .most = 100};
// Each level's top is that of its own curve, which the rules below check against the row's key.
constexpr Domain kLevel{.least = 1, .most = kMost32};
constexpr Domain kStep{.least = 0, .most = kMost32};
// Far beyond any count of purchases, which come one at a time.
constexpr Domain kTower{.least = 0, .most = 100'000};
// An event, 0 for none yet or -1 once cleared.
constexpr Domain kEvent{.kind = Kind::Key, .least = -1, .most = 0, .rows = Rows::Event};
// One of the reward types, or 0: a debt's quest mark, or an exchange's prize not yet drawn.
constexpr Domain kRewardType{.least = 0, .most = Config::TimeWarp};
// A room starts with one slot and buys up to its last.
constexpr Domain kSlots{.least = 1, .most = Config::MAX_SLOT_COUNT};

constexpr ColumnDomain kUser[] = {
    {"ID", kPlayerId},
    {"Money", kAmount},
    {"StoreMoney", kLaterAmount},
    {"Cash", kCount},
    {"Hotdog", kCount},
    {"MiniCoin", kCount},
    {"RouletteCoin", kLaterAmount},
    {"isMaxUpgrade", kFlag},
    // One of `Config::Language`: the device's language, or one of the settings' buttons.
    {"language", {.least = 0, .most = static_cast<int>(Config::Language::tw)}},
    {"StageIdx", kNormalStage},
    {"QuestActiveOrder", kQuestOrders},
    {"BuyInappIDs", kPurchases},
    {"GameNotifications", kBadges},
    {"Tutorial", kTutorials},
    {"IAPPoint", kTower},
    {"TowerStep", kTower},
    {"LastLoginTime", kMoment},
    {"BoostEndTime", kMoment},
    {"LastSharedTime", kMoment},
    {"isGetMinigamepenalty", kFlag},
    {"isGoGorLink", kFlag},
    {"isGoTamLink", kFlag},
    {"isGoWispLink", kFlag},
    {"isGoFenLink", kFlag},
};

constexpr ColumnDomain kEventUser[] = {
    {"Money", kAmount},
    {"StoreMoney", kLaterAmount},
    {"Hotdog", kCount},
    {"RouletteCoin", kLaterAmount},
    {"MainEventQuestValue", kLaterAmount},
    {"MainEventQuestLv", kStep},
    {"ReceiveMainEventQuestLv", kStep},
    {"ReceiveEventPassLv", kStep},
    {"RemainJackPotRetry", kCount},
    {"EventIdx", kEvent},
    {"QuestActiveOrder", kQuestOrders},
    {"GameNotifications", kBadges},
    {"LastLoginTime", kMoment},
    {"BoostEndTime", kMoment},
    {"TicketEarnTime", kMoment},
    {"ResetRetryCntTime", kMoment},
};

constexpr ColumnDomain kOptions[] = {
    {"BGM", kFlag}, {"Effect", kFlag}, {"Notifi", kFlag}, {"SlowGraphic", kFlag}};
constexpr ColumnDomain kItem[] = {{"ItemID", {.kind = Kind::Key, .least = 1, .most = 0, .rows = Rows::Item}},
                                  {"Count", kCount}};
// A piece's reward is taken once, which sets 1.
constexpr ColumnDomain kBook[] = {
    {"WorldIdx", kKey}, {"Idx", kKey}, {"isReceive", {.least = 0, .most = 1}}, {"earnItemTime", kMoment}};
// An ability is added at its first level.
constexpr ColumnDomain kAbility[] = {
    {"AbilityIdx", {.kind = Kind::Key, .least = 1, .most = 0, .rows = Rows::Ability}}, {"AbilityLv", kLevel}};

constexpr ColumnDomain kRoom[] = {
    {"RoomIndex", kKey}, {"IsOpend", kFlag},  {"SlotCount", kSlots}, {"Level", kLevel},
    {"Manager", kSeat},  {"Manager2", kSeat}, {"Manager3", kSeat},
};

constexpr ColumnDomain kQuest[] = {{"QuestOrder", kKey}, {"QuestValue", kAmount}, {"ReceviedReward", kFlag}};
constexpr ColumnDomain kManager[] = {
    {"ManagerIdx", kCard}, {"ManagerCount", kCount}, {"ManagerLv", kLevel}, {"earnItemTime", kMoment}};
constexpr ColumnDomain kPackage[] = {
    {"PackageIdx", {.kind = Kind::Key, .least = 1, .most = 0, .rows = Rows::Package}},
    {"PackagedRewardGroup", kKey},
    {"StartTime", kMoment},
    {"BuyCount", kCount},
    {"LastPurchaseTime", kMoment}};
constexpr ColumnDomain kExchange[] = {
    {"exchangeType", {.least = ExchangeData::kHotdog, .most = ExchangeData::kCard}},
    {"exchangeIdx", {.kind = Kind::Key, .least = 1, .most = 0, .rows = Rows::Exchange}},
    {"exchangeCount", kCount},
    {"exchangeReward", kKey},
    {"exchangeRewardType", kRewardType},
    {"StartTime", kMoment}};
constexpr ColumnDomain kOffer[] = {{"creatTime", kMoment}, {"freeBoxTime", kMoment}, {"refreshCnt", kCount},
                                   {"itemIdx1", kOffered}, {"itemIdx2", kOffered},   {"itemIdx3", kOffered}};

// A wheel is the one that an event names, 0 before the first event, or -1 once one has ended.
constexpr ColumnDomain kRoulette[] = {
    {"RouletteIdx", {.kind = Kind::Key, .least = -1, .most = 0, .rows = Rows::Roulette}},
    {"Level", kLevel},
    {"Manager", kSeat},
    {"Manager2", kSeat},
    {"Manager3", kSeat},
    {"RouletteCnt", kCount},
    {"JackPotCheckCnt", kCount},
};

// What the index names, and how much of it may be owed, depends on the type: see `CheckOwed`.
// A debt's id counts from 1 in each run, which grants every saved debt as it starts.
constexpr ColumnDomain kOwed[] = {{"GrantID", {.least = 1, .most = kMost32}},
                                  {"IsEvent", kFlag},
                                  {"RewardType", kRewardType},
                                  {"RewardIdx", kKey},
                                  {"RewardCnt", kAmount}};

bool AllDistinct(std::vector<std::string_view> parts) {
  std::ranges::sort(parts);
  return std::ranges::adjacent_find(parts) == parts.end();
}

}  // namespace

bool Domain::Holds(const platform::RecordCell& cell, const TableReach& reach) const {
  if (std::holds_alternative<std::monostate>(cell)) return nullable;
  const auto* number = std::get_if<int64_t>(&cell);
  switch (kind) {
    case Kind::Integer: return number && *number >= least && *number <= most;
    case Kind::Key:
      return number && ((*number >= least && *number <= most) ||
                        (*number == Saturate32(*number) && reach.HasRow(rows, static_cast<int>(*number))));
    case Kind::Flag: return number && (*number == 0 || *number == 1);
    case Kind::Moment: return number != nullptr;
    default: break;
  }
  // The game writes text in a text column, and SQLite keeps it as text there.
  const auto* text = std::get_if<std::string>(&cell);
  if (!text) return false;
  switch (kind) {
    case Kind::Amount: {
      if (text->empty()) return nullable;
      const auto amount = BigInt::Parse(*text);
      return amount && *amount >= 0 && amount->ToString() == *text;
    }
    case Kind::Text: return !only || *text == only;
    case Kind::List: {
      const std::vector<std::string_view> parts = Split(*text, ';');
      // The game adds a name to its list only when the list lacks it, known or not.
      if (entry != Entry::Number && !AllDistinct(parts)) return false;
      if (OnlyRecords(entry)) return true;
      if (entries > 0 && parts.size() != entries) return false;
      // The game writes numbers as they print.
      return std::ranges::all_of(parts, [&](std::string_view part) {
        return Knows(entry, part, reach) &&
               (entry != Entry::Number || std::to_string(*ParseInt(part)) == part);
      });
    }
    default: return false;
  }
  return false;
}

bool Knows(Domain::Entry kind, std::string_view entry, const TableReach& reach) {
  switch (kind) {
    case Domain::Entry::Number: return ParseInt(entry).has_value();
    case Domain::Entry::Badge: return BadgeCategory(entry).has_value();
    case Domain::Entry::Tutorial: return reach.IsLesson(entry);
    case Domain::Entry::Purchase: return reach.IsProduct(entry);
  }
  return false;
}

bool OnlyRecords(Domain::Entry kind) {
  return kind == Domain::Entry::Badge || kind == Domain::Entry::Tutorial;
}

KnownList Known(Domain::Entry kind, std::string_view list, const TableReach& reach) {
  KnownList split;
  for (const std::string_view entry : Split(list, ';')) {
    if (!Knows(kind, entry, reach)) {
      split.unknown.emplace_back(entry);
      continue;
    }
    if (!split.known.empty()) split.known += ';';
    split.known += entry;
  }
  return split;
}

namespace column {

std::span<const ColumnDomain> DomainsOf(const UserData&) {
  return kUser;
}
std::span<const ColumnDomain> DomainsOf(const EventUserData&) {
  return kEventUser;
}
std::span<const ColumnDomain> DomainsOf(const OptionData&) {
  return kOptions;
}
std::span<const ColumnDomain> DomainsOf(const ItemData&) {
  return kItem;
}
std::span<const ColumnDomain> DomainsOf(const BookData&) {
  return kBook;
}
std::span<const ColumnDomain> DomainsOf(const AbilityData&) {
  return kAbility;
}
std::span<const ColumnDomain> DomainsOf(const RoomData&) {
  return kRoom;
}
std::span<const ColumnDomain> DomainsOf(const QuestData&) {
  return kQuest;
}
std::span<const ColumnDomain> DomainsOf(const ManagerData&) {
  return kManager;
}
std::span<const ColumnDomain> DomainsOf(const PackageData&) {
  return kPackage;
}
std::span<const ColumnDomain> DomainsOf(const ExchangeData&) {
  return kExchange;
}
std::span<const ColumnDomain> DomainsOf(const RandomCardData&) {
  return kOffer;
}
std::span<const ColumnDomain> DomainsOf(const EventRouletteData&) {
  return kRoulette;
}
std::span<const ColumnDomain> DomainsOf(const OwedData&) {
  return kOwed;
}

}  // namespace column
namespace {

using Faults = std::vector<std::string>;

// The column's fault when `holds` fails for any of the rows.
template <class T, class Records, class Holds>
void Require(const SaveTable<T>& table, const char* column, const Records& records, Holds holds,
             Faults& faults) {
  if (!std::ranges::all_of(records, holds)) faults.push_back(OutOfReach(table, column));
}

// The stage of a mode; 0 when there is none to check against.
int StageOf(const SavedGame& game, const TableReach& reach, bool isEvent) {
  if (!isEvent) return game.user.StageIdx == 0 ? 1 : game.user.StageIdx;
  return game.eventUser.EventIdx > 0 ? reach.StageOfEvent(game.eventUser.EventIdx) : 0;
}

// Before the first quest list is built the slots are all 0, and a stage without quests has all three
// empty. Otherwise each slot holds a quest of the list, no two the same, or -1 once the list runs out.
bool AreActiveQuests(const SavedMode& mode) {
  const std::array<int, 3>& orders = mode.questOrders;
  if (mode.quests.empty()) {
    return std::ranges::all_of(orders, [](int order) { return order == 0 || order == -1; });
  }
  for (size_t slot = 0; slot < orders.size(); ++slot) {
    if (orders[slot] == -1) continue;
    const bool inList = std::ranges::any_of(
        mode.quests, [&](const QuestData& quest) { return quest.QuestOrder == orders[slot]; });
    if (!inList || std::count(orders.begin(), orders.begin() + slot, orders[slot]) > 0) return false;
  }
  return true;
}

// A package is one that its mode has opened, holds a group that its run drew, and no more purchases than a
// run allows. An exchange is an offer of its mode and stage, of its offer's type and pays its count, and its
// prize, once drawn, is one of the offer's.
void CheckShop(const SavedMode& mode, const ModeTables& tables, bool isEvent, TableReach::Reached reached,
               const TableReach& reach, Faults& faults) {
  Require(
      tables.packages, "PackageIdx", mode.packages,
      [&](const PackageData& run) { return reach.IsPackageOf(run.PackageIdx, isEvent, reached); }, faults);
  Require(
      tables.exchanges, "exchangeIdx", mode.exchanges,
      [&](const ExchangeData& exchange) {
        return reach.IsOfferOf(exchange.exchangeIdx, isEvent, reached.stage);
      },
      faults);
  // A purchase counts and records its moment together.
  Require(
      tables.packages, "LastPurchaseTime", mode.packages,
      [](const PackageData& run) { return run.BuyCount == 0 || run.LastPurchaseTime.IsSet(); }, faults);
  Require(
      tables.packages, "PackagedRewardGroup", mode.packages,
      [&](const PackageData& run) { return reach.IsPackageGroup(run.PackageIdx, run.PackagedRewardGroup); },
      faults);
  Require(
      tables.packages, "BuyCount", mode.packages,
      [&](const PackageData& run) { return run.BuyCount <= reach.PackageBuys(run.PackageIdx); }, faults);
  Require(
      tables.exchanges, "exchangeType", mode.exchanges,
      [&](const ExchangeData& exchange) {
        return reach.IsOfferType(exchange.exchangeIdx, exchange.exchangeType);
      },
      faults);
  Require(
      tables.exchanges, "exchangeCount", mode.exchanges,
      [&](const ExchangeData& exchange) {
        return reach.IsOfferCount(exchange.exchangeIdx, exchange.exchangeCount);
      },
      faults);
  Require(
      tables.exchanges, "exchangeReward", mode.exchanges,
      [&](const ExchangeData& exchange) {
        if (exchange.exchangeReward == 0 && exchange.exchangeRewardType == 0) return true;
        return exchange.exchangeType == ExchangeData::kCard &&
               reach.IsExchangePrize(exchange.exchangeIdx, exchange.exchangeRewardType,
                                     exchange.exchangeReward);
      },
      faults);
}

void CheckSeats(const platform::RecordTable& table, int room, const StaffedRecord& staff, bool isEvent,
                const TableReach& reach, Faults& faults) {
  constexpr const char* kSeats[] = {"Manager", "Manager2", "Manager3"};
  const std::array<int, 3> seats = staff.Seats();
  for (size_t seat = 0; seat < seats.size(); ++seat) {
    if (seats[seat] > 0 && !reach.SeatTakes(room, seats[seat], isEvent))
      faults.push_back(OutOfReach(table, kSeats[seat]));
  }
}

void CheckMode(const SavedMode& mode, const ModeTables& tables, const char* playerTable,
               TableReach::Reached reached, const TableReach& reach, Faults& faults) {
  const bool isEvent = &tables == &SaveTables::Get().event;
  const int stage = reached.stage;
  if (stage > 0) {
    Require(
        tables.rooms, "RoomIndex", mode.rooms,
        [&](const RoomData& room) { return reach.HasRoom(stage, room.RoomIndex); }, faults);
    Require(
        tables.rooms, "Level", mode.rooms,
        [&](const RoomData& room) { return room.Level <= std::max(1, reach.RoomTop(stage)); }, faults);
    // A room whose layer costs nothing is built open, and no room closes again.
    Require(
        tables.rooms, "IsOpend", mode.rooms,
        [&](const RoomData& room) { return room.IsOpend || !reach.IsMadeOpen(stage, room.RoomIndex); },
        faults);
    Require(
        tables.quests, "QuestOrder", mode.quests,
        [&](const QuestData& quest) { return reach.HasQuest(stage, quest.QuestOrder); }, faults);
    // A stage is made with all its rooms and saved in the same transaction as the stage itself, and the
    // event's as its first visit begins. No rooms at all is a mode not yet built: the event before its
    // first visit has saved them, the normal game only on its first stage, as a later one comes with them.
    std::set<int> ofStage;
    for (const RoomData& room : mode.rooms) {
      if (reach.HasRoom(stage, room.RoomIndex)) ofStage.insert(room.RoomIndex);
    }
    const bool built = !mode.rooms.empty() || (!isEvent && stage > reach.FirstStage());
    if (built && std::ssize(ofStage) < reach.RoomsOf(stage)) {
      faults.push_back(OutOfReach(tables.rooms, "RoomIndex"));
    }
    // The quest list of a stage is built and saved whole.
    if (!mode.quests.empty() && std::ssize(mode.quests) != reach.QuestsOf(stage)) {
      faults.push_back(OutOfReach(tables.quests, "QuestOrder"));
    }
    // A quest that adds up what is done is claimed once it reaches its target, and never falls back.
    Require(
        tables.quests, "QuestValue", mode.quests,
        [&](const QuestData& quest) {
          return !quest.ReceviedReward || BigInt::Parse(quest.QuestValue).value_or(0) >=
                                              BigInt(reach.ClaimedAtLeast(stage, quest.QuestOrder));
        },
        faults);
    // A recount is of 32 bits, and saturates there.
    Require(
        tables.quests, "QuestValue", mode.quests,
        [&](const QuestData& quest) {
          return !reach.RecountsHeld(stage, quest.QuestOrder) ||
                 BigInt::Parse(quest.QuestValue).value_or(0) <= BigInt(kMost32);
        },
        faults);
  }
  if (!AreActiveQuests(mode)) {
    faults.push_back(fmt::format("{}.QuestActiveOrder is out of reach", playerTable));
  }

  CheckShop(mode, tables, isEvent, reached, reach, faults);
  // The shop offers cards that the mode owns, or its fall-back card, and each of the mode.
  const std::array<int, 3> offered{mode.randomCards.itemIdx1, mode.randomCards.itemIdx2,
                                   mode.randomCards.itemIdx3};
  for (size_t slot = 0; slot < offered.size(); ++slot) {
    const int card = offered[slot];
    const bool owned =
        std::ranges::any_of(mode.managers, [&](const ManagerData& own) { return own.ManagerIdx == card; });
    const int fallback = reach.OfferFallback(isEvent);
    if (card > 0 && (!reach.IsCardOf(card, isEvent) || !(owned || fallback == 0 || card == fallback))) {
      faults.push_back(OutOfReach(tables.randomCards, std::array{"itemIdx1", "itemIdx2", "itemIdx3"}[slot]));
    }
  }
  // The seating offers the cards of the room's type and of the mode.
  for (const RoomData& room : mode.rooms)
    CheckSeats(tables.rooms, room.RoomIndex, room, isEvent, reach, faults);
  Require(
      tables.managers, "ManagerLv", mode.managers,
      [&](const ManagerData& card) { return card.ManagerLv <= reach.CardTop(card.ManagerIdx); }, faults);
  Require(
      tables.managers, "ManagerCount", mode.managers,
      [&](const ManagerData& card) {
        return card.ManagerCount >= reach.CopiesAt(card.ManagerIdx, card.ManagerLv);
      },
      faults);
  // Only a card that yields by itself records when it last did.
  Require(
      tables.managers, "earnItemTime", mode.managers,
      [&](const ManagerData& card) { return !card.earnItemTime.IsSet() || reach.Yields(card.ManagerIdx); },
      faults);
}

// Neither a quest mark, whose count is a stage, nor a currency that comes by the hour of income, in any
// amount.
bool IsCounted(const OwedData& owed, const TableReach& reach) {
  if (owed.RewardType == Config::Currency)
    return reach.LargestGrant(owed.RewardType, owed.RewardIdx).has_value();
  return owed.RewardType != OwedData{}.RewardType;
}

// Each debt names what it grants, owes at most the largest grant of it, and all that is counted comes to less
// than all that is ever owed at once.
void CheckOwed(const std::vector<OwedData>& debts, const TableReach& reach, Faults& faults) {
  const SaveTable<OwedData>& table = SaveTables::Get().owed;
  Require(
      table, "RewardIdx", debts,
      [&](const OwedData& owed) {
        switch (owed.RewardType) {
          case Config::Currency: return reach.HasRow(Rows::Currency, owed.RewardIdx);
          case Config::Card: return reach.HasRow(Rows::Card, owed.RewardIdx);
          case Config::Item: return reach.HasRow(Rows::Item, owed.RewardIdx);
          case Config::Gacha: return reach.HasRow(Rows::Gacha, owed.RewardIdx);
          // A time warp is owed as the money that it pays, and a box as its cards.
          case Config::TimeWarp:
          case Config::CardBox: return false;
          // A quest mark holds the stage of its quest, one of that stage.
          case OwedGoods::kQuestMark: {
            const auto stage = ParseInt(owed.RewardCnt);
            return stage && reach.HasQuest(*stage, owed.RewardIdx);
          }
          default: return true;
        }
      },
      faults);
  BigInt counted;
  for (const OwedData& owed : debts) {
    const BigInt count = BigInt::Parse(owed.RewardCnt).value_or(0);
    if (!IsCounted(owed, reach)) continue;
    const auto largest = reach.LargestGrant(owed.RewardType, owed.RewardIdx);
    if (count < BigInt(1) || (largest && count > BigInt(*largest))) {
      faults.push_back(OutOfReach(table, "RewardCnt"));
    }
    counted += count;
  }
  if (counted >= BigInt(kMoreThanIsEverOwed)) faults.push_back(OutOfReach(table, "RewardCnt"));
}

using Ahead = TableReach::Ahead;

// The moments that the game puts ahead of the clock; the others record when something was done.
Ahead AheadOf(std::string_view column, bool passBoost) {
  if (column == "BoostEndTime") return passBoost ? Ahead::PassBoost : Ahead::Boost;
  if (column == "TicketEarnTime" || column == "ResetRetryCntTime") return Ahead::NextDay;
  if (column == "creatTime") return Ahead::NextOffer;
  return Ahead::Past;
}

// A clock moved back, or a lowered remote value, leaves a moment further ahead than the game puts it; it
// comes to the clock plus its span, so that no timer runs longer than its table allows, and says so.
template <class T>
void BringMoments(const platform::RecordTable& table, T& record, DateTime now, const TableReach& reach,
                  bool passBoost) {
  column::ForEach(record, SIZE_MAX, [&](size_t, const char* name, auto& field) {
    if constexpr (std::is_same_v<std::decay_t<decltype(field)>, DateTime>) {
      const DateTime latest = now + reach.SpanAhead(AheadOf(name, passBoost));
      if (field <= latest) return;
      log::Warn("{}.{} lies beyond its span ahead of the clock, and is brought within it", table.name, name);
      field = latest;
    }
  });
}

template <class T>
void BringMoments(const platform::RecordTable& table, std::vector<T>& records, DateTime now,
                  const TableReach& reach) {
  for (T& record : records) BringMoments(table, record, now, reach, false);
}

// The level of the player's ability that adds refreshes of the card offer; none without it.
std::optional<int> RefreshAbilityLevel(const SavedGame& game, const TableReach& reach) {
  const auto ability = reach.CardRefreshAbility();
  if (!ability) return std::nullopt;
  const auto owned = std::ranges::find(game.abilities, *ability, &AbilityData::AbilityIdx);
  return owned == game.abilities.end() ? std::nullopt : std::optional<int>(owned->AbilityLv);
}

}  // namespace

void BringWithinReach(SavedGame& game, const TableReach& reach) {
  const SaveTables& tables = SaveTables::Get();
  // What is left for the day, when a lowered remote value leaves it above this run's bound, reads as used up
  // until the day's refill.
  const auto usedUpAbove = [](const platform::RecordTable& table, const char* column, int& left, int bound) {
    if (left <= bound) return;
    log::Warn("{}.{} is more than a day now gives, and reads as used up", table.name, column);
    left = 0;
  };
  usedUpAbove(tables.eventUser, "RemainJackPotRetry", game.eventUser.RemainJackPotRetry,
              reach.JackpotRetries());
  const int refreshes = reach.CardRefreshes(RefreshAbilityLevel(game, reach));
  for (const auto& [mode, saved] :
       {std::pair{&tables.normal, &game.normal}, std::pair{&tables.event, &game.event}}) {
    usedUpAbove(mode->randomCards, "refreshCnt", saved->randomCards.refreshCnt, refreshes);
  }

  const DateTime now = reach.Now();
  if (!now.IsSet()) return;
  BringMoments(tables.user, game.user, now, reach, false);
  // The premium pass doubles the boost of the event alone.
  BringMoments(tables.eventUser, game.eventUser, now, reach, reach.HasPremiumPass(game.user.BuyInappIDs));
  BringMoments(tables.books, game.books, now, reach);
  for (const auto& [mode, saved] :
       {std::pair{&tables.normal, &game.normal}, std::pair{&tables.event, &game.event}}) {
    BringMoments(mode->managers, saved->managers, now, reach);
    BringMoments(mode->packages, saved->packages, now, reach);
    BringMoments(mode->exchanges, saved->exchanges, now, reach);
    BringMoments(mode->randomCards, saved->randomCards, now, reach, false);
  }
}

std::vector<std::string> FaultsOfReach(const SavedGame& game, const TableReach& reach) {
  const SaveTables& tables = SaveTables::Get();
  Faults faults;
  const EventUserData& event = game.eventUser;
  CheckMode(game.normal, tables.normal, "UserData", {.stage = StageOf(game, reach, false)}, reach, faults);
  CheckMode(
      game.event, tables.event, "EventUserData",
      {.stage = StageOf(game, reach, true), .ladder = event.MainEventQuestLv, .wheel = game.roulette.Level},
      reach, faults);

  const int eventStage = StageOf(game, reach, true);
  const int ladderTop = eventStage > 0 ? reach.LadderTop(eventStage) : 0;
  for (const auto& [column, step] : {std::pair{"MainEventQuestLv", event.MainEventQuestLv},
                                     std::pair{"ReceiveMainEventQuestLv", event.ReceiveMainEventQuestLv},
                                     std::pair{"ReceiveEventPassLv", event.ReceiveEventPassLv}}) {
    if (step > ladderTop) faults.push_back(OutOfReach(tables.eventUser, column));
  }
  // What is received is what the ladder had reached then, and the ladder only climbs.
  for (const auto& [column, step] : {std::pair{"ReceiveMainEventQuestLv", event.ReceiveMainEventQuestLv},
                                     std::pair{"ReceiveEventPassLv", event.ReceiveEventPassLv}}) {
    if (step > event.MainEventQuestLv) faults.push_back(OutOfReach(tables.eventUser, column));
  }
  // The pass pays only while it is held, and it is dropped only as the event's data is cleared with its
  // rewards.
  if (event.ReceiveEventPassLv > 0 && !reach.HasEventPass(game.user.BuyInappIDs)) {
    faults.push_back(OutOfReach(tables.eventUser, "ReceiveEventPassLv"));
  }
  // The day's retries are given with the moment of the next refill.
  if (event.RemainJackPotRetry > 0 && !event.ResetRetryCntTime.IsSet()) {
    faults.push_back(OutOfReach(tables.eventUser, "ResetRetryCntTime"));
  }
  if (game.roulette.RouletteIdx > 0) {
    CheckSeats(tables.roulette, game.roulette.RouletteIdx, game.roulette, true, reach, faults);
  }
  if (game.roulette.Level > reach.RouletteTop()) faults.push_back(OutOfReach(tables.roulette, "Level"));
  if (game.roulette.RouletteCnt > reach.RouletteSpins(game.roulette.Level)) {
    faults.push_back(OutOfReach(tables.roulette, "RouletteCnt"));
  }
  // The jackpot counts every spin of the wheel, which its levels do not start again.
  int64_t allSpins = 0;
  for (int level = 1; level <= std::min(game.roulette.Level, reach.RouletteTop()); ++level) {
    allSpins += reach.RouletteSpins(level);
  }
  if (game.roulette.JackPotCheckCnt < game.roulette.RouletteCnt || game.roulette.JackPotCheckCnt > allSpins) {
    faults.push_back(OutOfReach(tables.roulette, "JackPotCheckCnt"));
  }

  // A timed package is bought as a product, and the purchases keep its key.
  for (const auto& [mode, saved] :
       {std::pair{&tables.normal, &game.normal}, std::pair{&tables.event, &game.event}}) {
    Require(
        mode->packages, "BuyCount", saved->packages,
        [&](const PackageData& run) {
          return run.BuyCount == 0 || reach.IsBoughtWith(run.PackageIdx, game.user.BuyInappIDs);
        },
        faults);
  }
  Require(
      tables.abilities, "AbilityLv", game.abilities,
      [&](const AbilityData& ability) { return ability.AbilityLv <= reach.AbilityTop(ability.AbilityIdx); },
      faults);
  Require(
      tables.books, "Idx", game.books,
      [&](const BookData& piece) { return reach.HasPiece(piece.WorldIdx, piece.Idx); }, faults);
  // The book takes a piece once its stage is passed, and the cat once the world's pieces are in.
  Require(
      tables.books, "WorldIdx", game.books,
      [&](const BookData& piece) {
        const auto others = std::ranges::count_if(game.books, [&](const BookData& other) {
          return other.WorldIdx == piece.WorldIdx && other.Idx != piece.Idx;
        });
        return reach.StageOfPiece(piece.WorldIdx, piece.Idx) < StageOf(game, reach, false) &&
               others >= reach.PiecesBefore(piece.WorldIdx, piece.Idx);
      },
      faults);
  CheckOwed(game.owed, reach, faults);
  AddFaultsOfRows(game, faults);
  return faults;
}

}  // namespace cellworks
