#include "state/SaveReach.h"

#include <algorithm>
#include <cmath>

#include "app/services/QuvRemoteProp.h"
#include "data/CardExtension.h"
#include "data/DefineExtension.h"
#include "data/RandomGroupExtension.h"
#include "data/StageInfoExtension.h"
#include "data/Tables.h"
#include "guidance/tutorial/TutorialSystem.h"
#include "platform/Device.h"
#include "progress/abilities/AbilityLevels.h"
#include "shop/ShopSystem.h"
#include "shop/bonuses/FlyADSystem.h"
#include "shop/packages/Packages.h"
#include "state/TimeSystem.h"
#include "state/UserDataSystem.h"

namespace cellworks {
namespace {

using Quv::Tables;

template <class Table>
bool Has(int key) {
  return Tables::GetTable<Table>().Find(key) != nullptr;
}

// The spans that the game counts ahead of the clock, in seconds: timers of the sheets, and the daily refills.
constexpr int kDay = 24 * 60 * 60;

// The save is read before the remote values are applied, and a file may have been written under either. What
// a remote source gave in earlier runs is not kept: when it is set but gave nothing this time, the file may
// have been written under any value, and the define bounds nothing.
int SheetOrRemote(std::string_view define) {
  if (!platform::Device::Instance().settings.remote_config.empty() &&
      QuvRemoteProp::getRemoteKeys().empty()) {
    return INT_MAX;
  }
  const int sheet = DefineValue(define);
  return QuvRemoteProp::isRemoteConfig(define) ? std::max(sheet, QuvRemoteProp::getRemoteValueInt(define))
                                               : sheet;
}

int LongestOfSheets() {
  int longest = kDay;
  const auto longer = [&longest](int64_t seconds) { longest = std::max(longest, Saturate32(seconds)); };
  // The event's premium pass doubles the boost.
  longer(int64_t{SheetOrRemote("2x_boost_time_max")} * 2);
  for (const char* define : {"free_chest_cooltime", "card_exchange_save_time"}) longer(SheetOrRemote(define));
  for (const auto& row : Tables::GetTable<Quv::ShopPackage>().DataList()) longer(row.limit_time);
  for (const auto& row : Tables::GetTable<Quv::CardExchange>().DataList()) longer(row.time);
  for (const auto& row : Tables::GetTable<Quv::Collection>().DataList()) longer(row.cooltime);
  for (const auto& row : Tables::GetTable<Quv::CardUpgrade_Produce>().DataList()) longer(row.time);
  for (const auto& row : Tables::GetTable<Quv::EventPass>().DataList()) longer(row.reset);
  return longest;
}

}  // namespace

bool SaveReach::HasStage(int stage) const {
  return !Quv::StageInfoExtension::GetRooms(stage).empty();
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

bool SaveReach::HasRoom(int stage, int room) const {
  return Quv::StageInfoExtension::GetLayerByObjIdx(stage, room) >= 0;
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
  return SheetOrRemote("jackpot_retry_chance");
}

// A daily package is claimed once a day and its count never starts again, and no limit leaves any count.
int SaveReach::PackageBuys(int package) const {
  const Quv::ShopPackageData* row = Tables::GetTable<Quv::ShopPackage>().Find(package);
  if (!row || row->type == packages::kDaily || row->buy_limit < 0) return INT_MAX;
  return row->buy_limit;
}

// The day's refreshes and those of the ability at any of its levels.
int SaveReach::CardRefreshes() const {
  const auto& abilities = Tables::GetTable<Quv::Ability>().DataList();
  const auto row = std::ranges::find(abilities, ShopSystem::kCardRefreshAbility, &Quv::AbilityData::type_idx);
  int64_t added = 0;
  if (row != abilities.end()) {
    const int64_t top = AbilityTop(row->idx);
    added = std::max(
        {added, int64_t{row->basic_value}, row->basic_value + int64_t{row->upgrade_value} * (top - 1)});
  }
  return Saturate32(SheetOrRemote("card_reset_ad_count") + added);
}

// Money and the wheel's coins come by the hour of income. Every other currency comes in the amounts of the
// sheets' rewards and of the flying bonus, which its ability raises; a reward may be doubled, and the jackpot
// pays five times its stake.
std::optional<int64_t> SaveReach::LargestGrant(int currency) const {
  if (currency == Config::MONEY_ITEM_IDX || currency == Config::EVENT_MONEY_ITEM_IDX ||
      currency == Config::EVENT_ROULETTE_COIN_IDX) {
    return std::nullopt;
  }
  constexpr int64_t kJackpotFactor = 5;
  int64_t most = 0;
  const auto take = [&](int type, int idx, int64_t value) {
    if (type == Config::Currency && idx == currency) most = std::max(most, value);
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
  if (currency == Config::HOTDOG_ITEM_IDX || currency == Config::EVENT_HOTDOG_ITEM_IDX) {
    const auto& abilities = Tables::GetTable<Quv::Ability>().DataList();
    const auto row = std::ranges::find(abilities, FlyADSystem::kRewardAbility, &Quv::AbilityData::type_idx);
    int64_t percent = 100;
    if (row != abilities.end()) {
      percent = std::max({percent, int64_t{row->basic_value},
                          row->basic_value + int64_t{row->upgrade_value} * (AbilityTop(row->idx) - 1)});
    }
    most = std::max(most, int64_t{SheetOrRemote("fly_ads_hotdog_max")} * percent / 100);
  }
  return most > std::numeric_limits<int64_t>::max() / kJackpotFactor ? std::numeric_limits<int64_t>::max()
                                                                     : most * kJackpotFactor;
}

// A clock set back leaves the moments of the last visit ahead of it, and the time of leaving tells how far.
DateTime SaveReach::Now() const {
  return std::max(TimeSystem::GetCurTime(), UserDataSystem::LastLeaveTime());
}

TimeSpan SaveReach::LongestSpan() const {
  return TimeSpan::FromSeconds(LongestOfSheets());
}

}  // namespace cellworks
