#pragma once

#include "data/Table.h"

// The shop, the prize pools, the minigames and the goods.
namespace cellworks::Quv {

struct ShopPackageData {
  int idx = 0;
  std::string name;
  std::string desc;
  int type = 0;
  int open_type = 0;
  int open_value = 0;
  int limit_time = 0;
  std::vector<int> reward_group;
  int buy_limit = 0;
  int order = 0;
  std::string icon;
  std::string product_id;
};
using ShopPackage = Table<ShopPackageData, &ShopPackageData::idx>;

// The four lists run in step.
struct PackageGroupData {
  int group = 0;
  std::vector<int> reward_type;
  std::vector<int> reward_idx;
  std::vector<int> reward_value;
  std::vector<std::string> reward_icon;
};
using PackageGroup = Table<PackageGroupData, &PackageGroupData::group>;

// With `value_type` 1, `currency_value` is seconds of idle income.
struct ShopCurrencyData {
  int idx = 0;
  std::string name;
  int reward_idx = 0;
  int value_type = 0;
  int currency_value = 0;
  int price_idx = 0;
  int price_value = 0;
  std::string icon;
  std::string product_id;
};
using ShopCurrency = Table<ShopCurrencyData, &ShopCurrencyData::idx>;

// `price_idx` is the key that opens it; 0 makes it the free chest.
struct ShopChestData {
  int idx = 0;
  std::string name;
  std::string desc;
  int card_type = 0;
  int random_group = 0;
  int guarantee_grade = 0;
  int price_idx = 0;
  int price_value = 0;
  int gem_price = 0;
  std::string img;
  int start_stage = 0;
  std::string ani;
};
using ShopChest = Table<ShopChestData, &ShopChestData::idx>;

struct ShopVIPData {
  int idx = 0;
  std::string name;
  std::string desc;
  std::string purchase_key;
};
using ShopVIP = Table<ShopVIPData, &ShopVIPData::idx>;

// A floor of the tower; a negative `reward_type` has no reward.
struct PaymentRewardData {
  int idx = 0;
  int reward_type = 0;
  int reward_idx = 0;
  int reward_value = 0;
};
using PaymentReward = Table<PaymentRewardData, &PaymentRewardData::idx>;

struct TimeWarpData {
  int idx = 0;
  int time = 0;
};
using TimeWarp = Table<TimeWarpData, &TimeWarpData::idx>;

// A prize of the pool `group`, with its weight.
struct RandomGroupData {
  int group = 0;
  int reward_type = 0;
  int reward_idx = 0;
  BigInt reward_value;
  int ratio = 0;
};
using RandomGroup = Table<RandomGroupData, &RandomGroupData::group, &RandomGroupData::reward_idx>;

struct RouletteData {
  int stage = 0;
  int cost = 0;
  int random_group = 0;
};
using Roulette = Table<RouletteData, &RouletteData::stage>;

struct MinigameData {
  int level = 0;
  int hp = 0;
  int reward_count = 0;
};
using Minigame = Table<MinigameData, &MinigameData::level>;

struct MiniGameGiveData {
  int stage = 0;
  int card = 0;
  int miniCoin = 0;
};
using MiniGameGive = Table<MiniGameGiveData, &MiniGameGiveData::stage>;

struct CurrencyData {
  int idx = 0;
  std::string name;
  std::string img;
};
using Currency = Table<CurrencyData, &CurrencyData::idx>;

struct ItemData {
  int idx = 0;
  std::string name;
  std::string icon;
};
using Item = Table<ItemData, &ItemData::idx>;

}  // namespace cellworks::Quv
