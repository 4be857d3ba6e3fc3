#pragma once

#include "data/Table.h"

// Manager cards, their levels and their exchange, and the abilities.
namespace cellworks::Quv {

// `open_type` 1 exists in events only, 2 in the normal game only. `buff_object` is its special room, or -1.
struct CardData {
  int open_type = 0;
  int idx = 0;
  std::string name;
  int type = 0;
  int grade = 0;
  int buff_object = 0;
  int buff_type = 0;
  int buff_value = 0;
  int hotdog_price = 0;
  int gem_price = 0;
  std::string img;
  int point = 0;
  int bonus_type = 0;
  int shop_ratio = 0;
  int shop_stage = 0;
};
using Card = Table<CardData, &CardData::idx>;

// In all level tables the costs are those of leaving the level, and copies count from the card's first day.
struct CardUpgrade_ValueData {
  int grade = 0;
  int level = 0;
  int bonus_value = 0;
  int upgrade_cost = 0;
  int need_card_count = 0;
};
using CardUpgrade_Value =
    Table<CardUpgrade_ValueData, &CardUpgrade_ValueData::grade, &CardUpgrade_ValueData::level>;

struct CardUpgrade_CostData {
  int grade = 0;
  int level = 0;
  int bonus_value = 0;
  int upgrade_cost = 0;
  int need_card_count = 0;
};
using CardUpgrade_Cost =
    Table<CardUpgrade_CostData, &CardUpgrade_CostData::grade, &CardUpgrade_CostData::level>;

struct CardUpgrade_SpeedData {
  int grade = 0;
  int level = 0;
  int bonus_value = 0;
  int upgrade_cost = 0;
  int need_card_count = 0;
};
using CardUpgrade_Speed =
    Table<CardUpgrade_SpeedData, &CardUpgrade_SpeedData::grade, &CardUpgrade_SpeedData::level>;

struct CardUpgrade_MiniData {
  int grade = 0;
  int level = 0;
  int power_value = 0;
  int upgrade_cost = 0;
  int need_card_count = 0;
};
using CardUpgrade_Mini =
    Table<CardUpgrade_MiniData, &CardUpgrade_MiniData::grade, &CardUpgrade_MiniData::level>;

// A stake-out card at level 1, and the percentages by which each level multiplies that.
struct CardUpgrade_ProduceData {
  int idx = 0;
  int max_level = 0;
  int time = 0;
  int reward_type = 0;
  int reward_idx = 0;
  int reward_value = 0;
  int value_upgrade = 0;
  int upgrade_cost = 0;
  int cost_upgrade = 0;
  int need_card_count = 0;
  int count_upgrade = 0;
};
using CardUpgrade_Produce = Table<CardUpgrade_ProduceData, &CardUpgrade_ProduceData::idx>;

struct CardSetBuffData {
  int buff_object = 0;
  int set_count = 0;
  int buff_type = 0;
  int buff_value = 0;
};
using CardSetBuff = Table<CardSetBuffData, &CardSetBuffData::buff_object, &CardSetBuffData::set_count>;

// `type` 1 pays the hotdogs `reward_idx`; 2 a card from the pool of that number.
struct CardExchangeData {
  int idx = 0;
  int stage_type = 0;
  std::string name;
  std::string desc_1;
  std::string desc_2;
  int type = 0;
  int card_type = 0;
  int grade = 0;
  int cum = 0;
  int need_point = 0;
  int reward_type = 0;
  int reward_idx = 0;
  int reward_value = 0;
  int time = 0;
  int start_stage = 0;
};
using CardExchange = Table<CardExchangeData, &CardExchangeData::idx>;

struct BuffInfoData {
  int idx = 0;
  std::string name;
  std::string desc;
};
using BuffInfo = Table<BuffInfoData, &BuffInfoData::idx>;

// `type_idx` is a room or a code. The top level is `max_level` + 1.
struct AbilityData {
  int idx = 0;
  std::string name;
  std::string desc;
  int type_idx = 0;
  int basic_value = 0;
  int upgrade_value = 0;
  int max_level = 0;
  int cost = 0;
  int upgrade_cost = 0;
  std::string img;
};
using Ability = Table<AbilityData, &AbilityData::idx>;

}  // namespace cellworks::Quv
