#pragma once

#include "data/Table.h"

// The time-limited events.
namespace cellworks::Quv {

// `start` and `end` are local times, written MM/DD/YYYY HH:MM:SS.
struct EventInfoData {
  int idx = 0;
  std::string name;
  std::string start;
  std::string end;
  int theme = 0;
  int stage_idx = 0;
  int roulette_idx = 0;
};
using EventInfo = Table<EventInfoData, &EventInfoData::idx>;

// A step of the ladder of the event stage `idx`.
struct EventQuestData {
  int idx = 0;
  int order = 0;
  BigInt clear_value;
  int reward_type = 0;
  int reward_idx = 0;
  int reward_value = 0;
  int pass_reward_type = 0;
  int pass_reward_idx = 0;
  int pass_reward_value = 0;
};
using EventQuest = Table<EventQuestData, &EventQuestData::idx, &EventQuestData::order>;

// Row 1 is given once, row 2 daily.
struct EventPassData {
  int order = 0;
  std::string title;
  std::string desc;
  std::vector<int> reward_type;
  std::vector<int> reward_idx;
  std::vector<int> reward_value;
  int reset = 0;
};
using EventPass = Table<EventPassData, &EventPassData::order>;

struct EventSwapBgData {
  int stage = 0;
  int bg = 0;
  int back1 = 0;
  int back2 = 0;
  int deco1 = 0;
  int deco2 = 0;
};
using EventSwapBg = Table<EventSwapBgData, &EventSwapBgData::stage>;

// What automates an event room from this room level on.
struct EventRoomAutoData {
  int level = 0;
  int card_level = 0;
  int card_count = 0;
};
using EventRoomAuto = Table<EventRoomAutoData, &EventRoomAutoData::level>;

struct RouletteUpgradeData {
  int level = 0;
  int speed = 0;
  BigInt value;
  BigInt cost;
  BigInt spin_cost;
  int spin_cost_add = 0;
  int random_group = 0;
  int jackpot_random_group = 0;
  int card_level = 0;
  int card_count = 0;
};
using RouletteUpgrade = Table<RouletteUpgradeData, &RouletteUpgradeData::level>;

}  // namespace cellworks::Quv
