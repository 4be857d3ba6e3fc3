#include "state/save/Domains.h"

#include <algorithm>

#include "engine/core/BigInt.h"
#include "engine/core/Text.h"
#include "state/save/BadgeNames.h"
#include "state/save/Sqlite.h"

namespace cellworks {
namespace {

using Kind = Domain::Kind;
constexpr int64_t kMost32 = std::numeric_limits<int32_t>::max();

// A count or an amount of a currency: from 0 up, saturated to 32 bits.
constexpr Domain kCount{};
// A row of a game table, or a marker below 1. A missing row is logged where it is looked up; a key beyond
// 32 bits would name another.
constexpr Domain kKey{.least = std::numeric_limits<int32_t>::min(), .most = kMost32};
// A card in a seat or an offer, or -1 for none.
constexpr Domain kCardOrNone{.least = -1, .most = kMost32};
constexpr Domain kFlag{.kind = Kind::Flag};
constexpr Domain kMoment{.kind = Kind::Moment};
constexpr Domain kAmount{.kind = Kind::Amount};
constexpr Domain kLaterAmount{.kind = Kind::Amount, .nullable = true};
constexpr Domain kText{.kind = Kind::Text, .nullable = true};
// The game writes the empty text for an empty list, never NULL.
constexpr Domain kQuestOrders{.kind = Kind::List};
constexpr Domain kBadges{.kind = Kind::List, .entry = Domain::Entry::Badge};
constexpr Domain kTutorials{.kind = Kind::List, .entry = Domain::Entry::Tutorial};
constexpr Domain kPurchases{.kind = Kind::List, .entry = Domain::Entry::Purchase};

// The normal stages are 1 to 30, and the event stages begin at 101.
constexpr Domain kNormalStage{.least = 1, .most = 100};
// The longest room curve ends at level 350, the roulette's at 10, abilities' at 9 and the event ladder at 20.
constexpr Domain kRoomLevel{.least = 1, .most = 10'000};
constexpr Domain kRouletteLevel{.least = 1, .most = 1'000};
constexpr Domain kAbilityLevel{.least = 0, .most = 1'000};
constexpr Domain kLadderLevel{.least = 0, .most = 1'000};
// Cards end at level 15.
constexpr Domain kCardLevel{.least = 0, .most = 15'000};
// Far beyond any count of purchases.
constexpr Domain kTower{.least = 0, .most = 100'000};
// An event, 0 for none yet or -1 once cleared. The events number 264.
constexpr Domain kEvent{.least = -1, .most = 100'000};

constexpr ColumnDomain kUser[] = {
    {"ID", kText},
    {"Money", kAmount},
    {"StoreMoney", kLaterAmount},
    {"Cash", kCount},
    {"Hotdog", kCount},
    {"MiniCoin", kCount},
    {"RouletteCoin", kLaterAmount},
    {"isMaxUpgrade", kFlag},
    // One of `Config::Language`.
    {"language", {.least = 0, .most = 4}},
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
    {"MainEventQuestLv", kLadderLevel},
    {"ReceiveMainEventQuestLv", kLadderLevel},
    {"ReceiveEventPassLv", kLadderLevel},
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
constexpr ColumnDomain kItem[] = {{"ItemID", kKey}, {"Count", kCount}};
constexpr ColumnDomain kBook[] = {
    {"WorldIdx", kKey}, {"Idx", kKey}, {"isReceive", kKey}, {"earnItemTime", kMoment}};
constexpr ColumnDomain kAbility[] = {{"AbilityIdx", kKey}, {"AbilityLv", kAbilityLevel}};

constexpr ColumnDomain kRoom[] = {
    {"RoomIndex", kKey},      {"IsOpend", kFlag},        {"SlotCount", kCount},     {"Level", kRoomLevel},
    {"Manager", kCardOrNone}, {"Manager2", kCardOrNone}, {"Manager3", kCardOrNone},
};

constexpr ColumnDomain kQuest[] = {{"QuestOrder", kKey}, {"QuestValue", kAmount}, {"ReceviedReward", kFlag}};
constexpr ColumnDomain kManager[] = {
    {"ManagerIdx", kKey}, {"ManagerCount", kCount}, {"ManagerLv", kCardLevel}, {"earnItemTime", kMoment}};
constexpr ColumnDomain kPackage[] = {{"PackageIdx", kKey},
                                     {"PackagedRewardGroup", kKey},
                                     {"StartTime", kMoment},
                                     {"BuyCount", kCount},
                                     {"LastPurchaseTime", kMoment}};
constexpr ColumnDomain kExchange[] = {{"exchangeType", kKey},       {"exchangeIdx", kKey},
                                      {"exchangeCount", kKey},      {"exchangeReward", kKey},
                                      {"exchangeRewardType", kKey}, {"StartTime", kMoment}};
constexpr ColumnDomain kOffer[] = {{"creatTime", kMoment},    {"freeBoxTime", kMoment},
                                   {"refreshCnt", kCount},    {"itemIdx1", kCardOrNone},
                                   {"itemIdx2", kCardOrNone}, {"itemIdx3", kCardOrNone}};

constexpr ColumnDomain kRoulette[] = {
    {"RouletteIdx", kKey},       {"Level", kRouletteLevel}, {"Manager", kCardOrNone},
    {"Manager2", kCardOrNone},   {"Manager3", kCardOrNone}, {"RouletteCnt", kCount},
    {"JackPotCheckCnt", kCount},
};

// The count of goods other than currency is bounded by `SaveFile`, which knows the reward types.
constexpr ColumnDomain kOwed[] = {
    {"GrantID", kKey}, {"IsEvent", kFlag}, {"RewardType", kKey}, {"RewardIdx", kKey}, {"RewardCnt", kAmount}};

// A cell that is not NULL, as text.
std::string TextOf(const platform::RecordCell& cell) {
  const auto* number = std::get_if<int64_t>(&cell);
  return number ? std::to_string(*number) : std::get<std::string>(cell);
}

}  // namespace

bool Domain::Holds(const platform::RecordCell& cell, const KnownEntries& known) const {
  if (std::holds_alternative<std::monostate>(cell)) return nullable;
  const auto* number = std::get_if<int64_t>(&cell);
  switch (kind) {
    case Kind::Integer: return number && *number >= least && *number <= most;
    case Kind::Flag:
    case Kind::Moment: return number != nullptr;
    case Kind::Amount: {
      const std::string text = TextOf(cell);
      if (text.empty()) return nullable;
      const auto amount = BigInt::Parse(text);
      return amount && *amount >= 0;
    }
    case Kind::Text: return true;
    case Kind::List: {
      const std::string text = TextOf(cell);
      return std::ranges::all_of(Split(text, ';'),
                                 [&](std::string_view part) { return known.Knows(entry, part); });
    }
  }
  return false;
}

bool KnownEntries::Knows(Domain::Entry kind, std::string_view entry) const {
  switch (kind) {
    case Domain::Entry::Number: return ParseInt(entry).has_value();
    case Domain::Entry::Badge: return BadgeCategory(entry).has_value();
    case Domain::Entry::Tutorial: return !tutorial || tutorial(entry);
    case Domain::Entry::Purchase: return !purchase || purchase(entry);
  }
  return false;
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
}  // namespace cellworks
