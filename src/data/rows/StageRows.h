#pragma once

#include "data/Table.h"

// The stages, their rooms and worlds.
namespace cellworks::Quv {

// A room of a stage. Layer 0 is the create room and the last row the end room; a negative `layer_cost` is
// open from the start.
struct StageInfoData {
  int idx = 0;
  int layer = 0;
  int layer_cost = 0;
  int object_idx = 0;
  int furiture_idx = 0;
  int card_level = 0;
  int card_count = 0;
};
using StageInfo = Table<StageInfoData, &StageInfoData::idx, &StageInfoData::layer>;

// A kind of room at level 1, before its layer scales it. Times are seconds.
struct RoomInfoData {
  int idx = 0;
  std::string name;
  int type = 0;
  int value = 0;
  int speed = 0;
  int min_speed = 0;
  int upgrade_cost = 0;
  std::string room_name;
  int card_type = 0;
  std::string img;
  std::string icon;
};
using RoomInfo = Table<RoomInfoData, &RoomInfoData::idx>;

// Scales the rooms of a map row. `room_build_add` is a factor, the others are percentages.
struct LayerAddData {
  int layer = 0;
  int stage_type = 0;
  BigInt room_build_add;
  int speed_add = 0;
  BigInt value_add;
  BigInt room_upgrade_add;
};
using LayerAdd = Table<LayerAddData, &LayerAddData::layer, &LayerAddData::stage_type>;

// The price of slot `order` + 1, in percent of the room's opening price.
struct SlotAddData {
  int order = 0;
  BigInt slot_cost_add;
  int event_type = 0;
};
using SlotAdd = Table<SlotAddData, &SlotAddData::order, &SlotAddData::event_type>;

// A step of a family of level curves: per mille off the time, percent on value and price, for the create room
// (1), work rooms (2) and the end room (3).
struct StageUpgradeData {
  int level = 0;
  int start_stage = 0;
  int type_1_speed_increase = 0;
  int type_2_speed_increase = 0;
  int type_3_speed_increase = 0;
  int type_1_value_increase = 0;
  int type_2_value_increase = 0;
  int type_3_value_increase = 0;
  int type_1_cost_increase = 0;
  int type_2_cost_increase = 0;
  int type_3_cost_increase = 0;
  int value_grade_bonus = 0;
  int img_grade = 0;
};
using StageUpgrade = Table<StageUpgradeData, &StageUpgradeData::level, &StageUpgradeData::start_stage>;

// What clearing a stage takes and gives. The buffs are totals, in force on the next stage.
struct StageClearData {
  int stage = 0;
  int quest_clear = 0;
  int reward_type = 0;
  int reward_idx = 0;
  int reward_value = 0;
  int buff_type_1 = 0;
  int buff_value_1 = 0;
  int buff_type_2 = 0;
  int buff_value_2 = 0;
};
using StageClear = Table<StageClearData, &StageClearData::stage>;

struct WorldInfoData {
  int world = 0;
  std::string name;
  int bg = 0;
  int reward_type = 0;
  int reward_idx = 0;
  int reward_value = 0;
};
using WorldInfo = Table<WorldInfoData, &WorldInfoData::world>;

// An entry of the book: 1 to 10 are the world's stages, 11 its cat. `coin_type` 1 pays roulette coins, any
// other minigame coins.
struct CollectionData {
  int group = 0;
  int idx = 0;
  std::string name;
  int coin_type = 0;
  int count = 0;
  int cooltime = 0;
};
using Collection = Table<CollectionData, &CollectionData::group, &CollectionData::idx>;

}  // namespace cellworks::Quv
