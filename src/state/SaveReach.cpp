#include "state/SaveReach.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>

#include "app/services/QuvRemoteProp.h"
#include "cards/CardProgress.h"
#include "cards/draws/ChestDraw.h"
#include "data/CardExtension.h"
#include "data/DefineExtension.h"
#include "data/RandomGroupExtension.h"
#include "data/StageInfoExtension.h"
#include "data/Tables.h"
#include "engine/core/Text.h"
#include "guidance/tutorial/TutorialSystem.h"
#include "platform/Device.h"
#include "progress/abilities/AbilityLevels.h"
#include "progress/quests/QuestRules.h"
#include "shop/ShopSystem.h"
#include "shop/bonuses/FlyADSystem.h"
#include "shop/packages/Packages.h"
#include "state/TimeSystem.h"
#include "world/book/BookEntries.h"

namespace cellworks {
namespace {

using Quv::Tables;

template <class Table>
bool Has(int key) {
  return Tables::GetTable<Table>().Find(key) != nullptr;
}

// The value of a define in this run: the remote source's when the game takes it, as the read comes before the
// source is applied. What the file was written under does not matter, as what lies beyond this run's bound
// is brought within it.
int ThisRun(std::string_view define) {
  const auto remote = QuvRemoteProp::isRemoteConfig(define)
                          ? Quv::DefineExtension::Accepted(define, QuvRemoteProp::getRemoteValueStr(define))
                          : std::nullopt;
  return remote.value_or(DefineValue(define));
}

}  // namespace

bool SaveReach::HasStage(int stage) const {
  return !Quv::StageInfoExtension::GetRooms(stage).empty();
}

int SaveReach::FirstStage() const {
  const auto& stages = Tables::GetTable<Quv::StageInfo>().DataList();
  return stages.empty() ? 1 : stages.front().idx;
}

bool SaveReach::HasRow(Rows rows, int key) const {
  switch (rows) {
    case Rows::Card: return Has<Quv::Card>(key);
    case Rows::Item: return Has<Quv::Item>(key);
    case Rows::Currency: return Has<Quv::Currency>(key);
    case Rows::Ability: return Has<Quv::Ability>(key);
    case Rows::Package: return Has<Quv::ShopPackage>(key);
    case Rows::Exchange: return Has<Quv::CardExchange>(key);
    case Rows::Event: return Has<Quv::EventInfo>(key);
    case Rows::Roulette:
      return std::ranges::count(Tables::GetTable<Quv::EventInfo>().DataList(), key,
                                &Quv::EventInfoData::roulette_idx) > 0;
    case Rows::Gacha:
      return !Tables::GetTable<Quv::RandomGroup>().Where(&Quv::RandomGroupData::group, key).empty();
    case Rows::TimeWarp: return Has<Quv::TimeWarp>(key);
  }
  return false;
}

bool SaveReach::HasPiece(int world, int idx) const {
  return Tables::GetTable<Quv::Collection>().Find(world, idx) != nullptr;
}

int SaveReach::StageOfPiece(int world, int idx) const {
  return book::StageOf(world, idx);
}

// The cat comes once all the world's pieces are in.
int SaveReach::PiecesBefore(int /*world*/, int idx) const {
  return idx == book::kCat ? book::kPieces : 0;
}

bool SaveReach::HasRoom(int stage, int room) const {
  return Quv::StageInfoExtension::GetLayerByObjIdx(stage, room) >= 0;
}

bool SaveReach::IsMadeOpen(int stage, int room) const {
  return std::ranges::any_of(Quv::StageInfoExtension::GetRooms(stage), [room](const Quv::StageInfoData* row) {
    return row->object_idx == room && row->layer_cost < 0;
  });
}

int SaveReach::RoomsOf(int stage) const {
  return static_cast<int>(Quv::StageInfoExtension::GetRooms(stage).size());
}

int SaveReach::QuestsOf(int stage) const {
  return static_cast<int>(
      Tables::GetTable<Quv::StageQuest>().Where(&Quv::StageQuestData::stage, stage).size());
}

bool SaveReach::SeatTakes(int room, int card, bool isEvent) const {
  const Quv::RoomInfoData* seat = Tables::GetTable<Quv::RoomInfo>().Find(room);
  const Quv::CardData* row = Tables::GetTable<Quv::Card>().Find(card);
  if (!seat || !row) return true;
  return row->type == seat->card_type && IsInMode(*row, isEvent);
}

int SaveReach::OfferFallback(bool isEvent) const {
  return isEvent ? Quv::CardExtension::kEventFallbackCard : Quv::RandomGroupExtension::kFallbackCard;
}

bool SaveReach::IsCardOf(int card, bool isEvent) const {
  const Quv::CardData* row = Tables::GetTable<Quv::Card>().Find(card);
  return !row || IsInMode(*row, isEvent);
}

bool SaveReach::Yields(int card) const {
  const Quv::CardData* row = Tables::GetTable<Quv::Card>().Find(card);
  return !row || row->type == Config::StakeOut;
}

bool SaveReach::RecountsHeld(int stage, int order) const {
  const Quv::StageQuestData* row = Tables::GetTable<Quv::StageQuest>().Find(stage, order);
  return row && RecountsWhatIsHeld(row->quest_type);
}

int64_t SaveReach::ClaimedAtLeast(int stage, int order) const {
  const Quv::StageQuestData* row = Tables::GetTable<Quv::StageQuest>().Find(stage, order);
  return row && !RecountsWhatIsHeld(row->quest_type) ? row->quest_value.Saturate64() : 0;
}

bool SaveReach::HasQuest(int stage, int order) const {
  return Tables::GetTable<Quv::StageQuest>().Find(stage, order) != nullptr;
}

bool SaveReach::IsLesson(std::string_view key) const {
  return std::ranges::find(TutorialSystem::kKeys, key) != TutorialSystem::kKeys.end();
}

bool SaveReach::IsProduct(std::string_view key) const {
  return ShopSystem::IsProductKey(key);
}

int SaveReach::StageOfEvent(int event) const {
  const Quv::EventInfoData* row = Tables::GetTable<Quv::EventInfo>().Find(event);
  return row ? row->stage_idx : 0;
}

// A run draws one of the package's groups; a package of none holds its first, 0.
bool SaveReach::IsPackageGroup(int package, int group) const {
  const Quv::ShopPackageData* row = Tables::GetTable<Quv::ShopPackage>().Find(package);
  return !row || group == packages::FirstGroup(*row) || std::ranges::count(row->reward_group, group) > 0;
}

bool SaveReach::IsOfferType(int exchange, int type) const {
  const Quv::CardExchangeData* row = Tables::GetTable<Quv::CardExchange>().Find(exchange);
  return !row || type == row->type;
}

bool SaveReach::IsOfferCount(int exchange, int count) const {
  const Quv::CardExchangeData* row = Tables::GetTable<Quv::CardExchange>().Find(exchange);
  return !row || count == row->reward_value;
}

// A row of the offer's pool, or the card that a draw which gave nothing falls back on.
bool SaveReach::IsExchangePrize(int exchange, int rewardType, int reward) const {
  const Quv::CardExchangeData* row = Tables::GetTable<Quv::CardExchange>().Find(exchange);
  if (!row || (rewardType == Config::Card && reward == Quv::RandomGroupExtension::kFallbackCard)) return true;
  const Quv::RandomGroupData* prize =
      Tables::GetTable<Quv::RandomGroup>().Find(row->reward_idx > 0 ? row->reward_idx : exchange, reward);
  return prize && prize->reward_type == rewardType;
}

// The event's offers are all open to its stages, which lie above the normal ones.
bool SaveReach::IsOfferOf(int exchange, bool isEvent, int stage) const {
  const Quv::CardExchangeData* row = Tables::GetTable<Quv::CardExchange>().Find(exchange);
  return !row || (row->stage_type == (isEvent ? 1 : 0) && (isEvent || row->start_stage <= stage));
}

// A run starts as its mode reaches the package's opening, and only the normal game's records hold the daily
// ones. A stage, a ladder's level and a wheel's level only rise while the records last.
bool SaveReach::IsPackageOf(int package, bool isEvent, Reached reached) const {
  const Quv::ShopPackageData* row = Tables::GetTable<Quv::ShopPackage>().Find(package);
  if (!row) return true;
  if (row->type == packages::kDaily) return !isEvent;
  if (row->type != packages::kTimed || isEvent != (row->idx > packages::kModeBoundary)) return false;
  switch (row->open_type) {
    case packages::kByStage: return isEvent || row->open_value <= reached.stage;
    case packages::kByLadderLevel: return !isEvent || row->open_value <= reached.ladder;
    case packages::kByRouletteLevel: return !isEvent || row->open_value <= reached.wheel;
    default: return true;
  }
}

bool SaveReach::IsBoughtWith(int package, std::string_view purchases) const {
  const Quv::ShopPackageData* row = Tables::GetTable<Quv::ShopPackage>().Find(package);
  return !row || row->type != packages::kTimed ||
         std::ranges::count(Split(purchases, ';'), std::string_view(row->product_id)) > 0;
}

// The curve of the family of steps that the stage uses, as the level tables are built.
int SaveReach::RoomTop(int stage) const {
  const auto& steps = Tables::GetTable<Quv::StageUpgrade>();
  int family = 0;
  for (const auto& step : steps.DataList()) {
    if (step.start_stage <= stage) family = std::max(family, step.start_stage);
  }
  const auto ofFamily = steps.Where(&Quv::StageUpgradeData::start_stage, family);
  return ofFamily.empty() ? 1 : ofFamily.back()->level;
}

int SaveReach::CardTop(int card) const {
  int level = 1;
  while (!Quv::CardExtension::IsTopLevel(card, level)) ++level;
  return level;
}

int SaveReach::AbilityTop(int ability) const {
  const Quv::AbilityData& row = Tables::GetTable<Quv::Ability>().GetData(ability);
  int level = row.max_level;
  while (!AbilityLevels::IsTop(row, level)) ++level;
  return level;
}

int SaveReach::RouletteTop() const {
  return std::max<int>(1, std::ssize(Tables::GetTable<Quv::RouletteUpgrade>().DataList()));
}

// Each spin raises the price by its percentage, so the spins that reach the largest amount are about its
// digits over those of the rise; the margin covers the truncation of small prices.
int SaveReach::RouletteSpins(int level) const {
  const Quv::RouletteUpgradeData& row = Tables::GetTable<Quv::RouletteUpgrade>().GetData(std::max(level, 1));
  if (row.spin_cost_add <= 100) return INT_MAX;
  const double digits =
      static_cast<double>(BigInt::kMaxDigits) - static_cast<double>(row.spin_cost.ToString().size());
  const double spins = digits / std::log10(row.spin_cost_add / 100.0);
  return Saturate32(static_cast<int64_t>(spins * 1.1) + 100);
}

int SaveReach::LadderTop(int eventStage) const {
  int top = 0;
  for (const auto* step : Tables::GetTable<Quv::EventQuest>().Where(&Quv::EventQuestData::idx, eventStage)) {
    top = std::max(top, step->order);
  }
  return top;
}

// Copies are never spent, so a card has at least what its last level took.
int SaveReach::CopiesAt(int card, int level) const {
  return level > 1 ? Quv::CardExtension::GetUpgradeData(card, level - 1).needCard : 0;
}

int SaveReach::JackpotRetries() const {
  return std::max(0, ThisRun("jackpot_retry_chance"));
}

// A daily package is claimed once a day and its count never starts again, and no limit leaves any count.
int SaveReach::PackageBuys(int package) const {
  const Quv::ShopPackageData* row = Tables::GetTable<Quv::ShopPackage>().Find(package);
  if (!row || row->type == packages::kDaily || row->buy_limit < 0) return INT_MAX;
  return row->buy_limit;
}

// The day's refreshes and those that the ability adds at the player's level, as the buffs count it. An
// ability only climbs, so no refill of the day gave more.
int SaveReach::CardRefreshes(std::optional<int> abilityLevel) const {
  const auto& abilities = Tables::GetTable<Quv::Ability>().DataList();
  const auto row = std::ranges::find(abilities, ShopSystem::kCardRefreshAbility, &Quv::AbilityData::type_idx);
  int64_t added = 0;
  if (row != abilities.end() && abilityLevel) {
    added = std::max<int64_t>(
        0, row->basic_value + int64_t{row->upgrade_value} * std::max(*abilityLevel - int64_t{1}, int64_t{0}));
  }
  return std::max(0, Saturate32(ThisRun("card_reset_ad_count") + added));
}

std::optional<int> SaveReach::CardRefreshAbility() const {
  const auto& abilities = Tables::GetTable<Quv::Ability>().DataList();
  const auto row = std::ranges::find(abilities, ShopSystem::kCardRefreshAbility, &Quv::AbilityData::type_idx);
  return row == abilities.end() ? std::nullopt : std::optional<int>(row->idx);
}

namespace {

using Goods = std::pair<int, int>;

// The largest amount of each reward that one row of the sheets gives.
std::map<Goods, int64_t> LargestOfRows() {
  std::map<Goods, int64_t> most;
  const auto take = [&](int type, int idx, int64_t value) {
    int64_t& known = most[{type, idx}];
    known = std::max(known, value);
  };
  const auto takeAll = [&](const auto& table) {
    for (const auto& row : table.DataList()) take(row.reward_type, row.reward_idx, row.reward_value);
  };
  takeAll(Tables::GetTable<Quv::StageQuest>());
  takeAll(Tables::GetTable<Quv::StageClear>());
  takeAll(Tables::GetTable<Quv::WorldInfo>());
  takeAll(Tables::GetTable<Quv::PaymentReward>());
  takeAll(Tables::GetTable<Quv::CardExchange>());
  for (const auto& row : Tables::GetTable<Quv::EventQuest>().DataList()) {
    take(row.reward_type, row.reward_idx, row.reward_value);
    take(row.pass_reward_type, row.pass_reward_idx, row.pass_reward_value);
  }
  const auto takeLists = [&](const auto& row) {
    const size_t count = std::min({row.reward_type.size(), row.reward_idx.size(), row.reward_value.size()});
    for (size_t i = 0; i < count; ++i) take(row.reward_type[i], row.reward_idx[i], row.reward_value[i]);
  };
  for (const auto& row : Tables::GetTable<Quv::EventPass>().DataList()) takeLists(row);
  for (const auto& row : Tables::GetTable<Quv::PackageGroup>().DataList()) takeLists(row);
  for (const auto& row : Tables::GetTable<Quv::RandomGroup>().DataList())
    take(row.reward_type, row.reward_idx, row.reward_value.Saturate64());
  return most;
}

// The daily packages taken all at once hand over the sum of their first groups, each reward as one.
std::map<Goods, int64_t> DailyPackagesTogether() {
  std::map<Goods, int64_t> sums;
  for (const auto* row :
       Tables::GetTable<Quv::ShopPackage>().Where(&Quv::ShopPackageData::type, packages::kDaily)) {
    const Quv::PackageGroupData* group =
        Tables::GetTable<Quv::PackageGroup>().Find(packages::FirstGroup(*row));
    if (!group) continue;
    const size_t count =
        std::min({group->reward_type.size(), group->reward_idx.size(), group->reward_value.size()});
    for (size_t i = 0; i < count; ++i)
      sums[{group->reward_type[i], group->reward_idx[i]}] += group->reward_value[i];
  }
  return sums;
}

int64_t TimesOrMost(int64_t amount, int64_t factor) {
  if (amount <= 0 || factor <= 0) return 0;
  return amount > std::numeric_limits<int64_t>::max() / factor ? std::numeric_limits<int64_t>::max()
                                                               : amount * factor;
}

}  // namespace

// Money and the wheel's coins come by the hour of income. Every other reward comes in the amounts of the
// sheets' rows, of the daily packages taken together, and, for hotdogs, of the flying bonus, which its
// ability raises; a reward may be doubled, and the jackpot pays five times its stake. A box owes its cards
// together: each draw of its pool, a chest ten, and a reward of draws as many as it gives.
std::optional<int64_t> SaveReach::LargestGrant(int rewardType, int idx) const {
  if (rewardType == Config::Currency &&
      (idx == Config::MONEY_ITEM_IDX || idx == Config::EVENT_MONEY_ITEM_IDX ||
       idx == Config::EVENT_ROULETTE_COIN_IDX)) {
    return std::nullopt;
  }
  constexpr int64_t kJackpotFactor = 5;
  const std::map<Goods, int64_t> rows = LargestOfRows();
  const auto ofRows = [&](int type, int key) {
    const auto found = rows.find({type, key});
    return found == rows.end() ? int64_t{0} : found->second;
  };
  int64_t most = ofRows(rewardType, idx);
  if (rewardType == Config::Currency &&
      (idx == Config::HOTDOG_ITEM_IDX || idx == Config::EVENT_HOTDOG_ITEM_IDX)) {
    const auto& abilities = Tables::GetTable<Quv::Ability>().DataList();
    const auto row = std::ranges::find(abilities, FlyADSystem::kRewardAbility, &Quv::AbilityData::type_idx);
    int64_t percent = 100;
    if (row != abilities.end()) {
      percent = std::max({percent, int64_t{row->basic_value},
                          row->basic_value + int64_t{row->upgrade_value} * (AbilityTop(row->idx) - 1)});
    }
    // A debt cannot be brought within a lowered bound, and may have been made under any value that a remote
    // source gave: with a source set, only the total of all owed bounds it.
    const bool remote = !platform::Device::Instance().settings.remote_config.empty();
    const int64_t flying =
        remote ? std::numeric_limits<int32_t>::max() : int64_t{DefineValue("fly_ads_hotdog_max")};
    most = std::max(most, flying * percent / 100);
  }
  most = TimesOrMost(most, kJackpotFactor);
  const std::map<Goods, int64_t> daily = DailyPackagesTogether();
  if (const auto together = daily.find({rewardType, idx}); together != daily.end()) {
    most = std::max(most, together->second);
  }
  if (rewardType != Config::Card) return most;

  // The draws of a box of each pool; a draw that finds no card of the pool gives one of the fallback.
  std::map<int, int64_t> draws;
  for (const auto& chest : Tables::GetTable<Quv::ShopChest>().DataList()) {
    int64_t& known = draws[chest.random_group];
    known = std::max<int64_t>(known, ChestDraw::kTenDraws);
  }
  for (const auto& [goods, amount] : rows) {
    if (goods.first != Config::Gacha) continue;
    int64_t& known = draws[goods.second];
    known = std::max(known, TimesOrMost(amount, kJackpotFactor));
  }
  for (const auto& [goods, amount] : daily) {
    if (goods.first == Config::Gacha) draws[goods.second] = std::max(draws[goods.second], amount);
  }
  for (const auto& [group, count] : draws) {
    int64_t copies = idx == Quv::RandomGroupExtension::kFallbackCard ? 1 : 0;
    if (const Quv::RandomGroupData* prize = Tables::GetTable<Quv::RandomGroup>().Find(group, idx)) {
      copies = std::max(copies, prize->reward_value.Saturate64());
    }
    most = std::max(most, TimesOrMost(count, copies));
  }
  return most;
}

// Only the clock: a leave time that a clock set ahead wrote lifts nothing.
DateTime SaveReach::Now() const {
  return TimeSystem::GetCurTime();
}

TimeSpan SaveReach::SpanAhead(Ahead kind) const {
  constexpr int kDay = 24 * 60 * 60;
  const int64_t boost = std::max(0, ThisRun("2x_boost_time_max"));
  switch (kind) {
    case Ahead::Past: return {};
    case Ahead::Boost: return TimeSpan::FromSeconds(static_cast<double>(boost));
    case Ahead::PassBoost: return TimeSpan::FromSeconds(static_cast<double>(boost * 2));
    case Ahead::NextDay: return TimeSpan::FromSeconds(kDay);
    case Ahead::NextOffer: return TimeSpan::FromHours(ShopSystem::kHoursBetweenRefreshes);
  }
  return {};
}

bool SaveReach::HasPremiumPass(std::string_view purchases) const {
  const Quv::ShopVIPData* row = Tables::GetTable<Quv::ShopVIP>().Find(ShopSystem::kPremiumPassRow);
  return row && std::ranges::count(Split(purchases, ';'), std::string_view(row->purchase_key)) > 0;
}

bool SaveReach::HasEventPass(std::string_view purchases) const {
  const Quv::ShopVIPData* row = Tables::GetTable<Quv::ShopVIP>().Find(ShopSystem::kPassRow);
  return HasPremiumPass(purchases) ||
         (row && std::ranges::count(Split(purchases, ';'), std::string_view(row->purchase_key)) > 0);
}

}  // namespace cellworks
