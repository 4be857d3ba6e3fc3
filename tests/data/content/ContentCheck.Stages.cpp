/*
 * Checks the stage layouts, upgrade curves and quests, and records breaches instead of stopping at
 * the first. The quest checks build on the rest: a target's limit can come from the stage's rooms,
 * its seats, its cards or the top level of its curve family. What counts as a normal or an event
 * stage comes from fields that the class derives from the sheets at construction.
 */
#include <algorithm>
#include <utility>

#include "data/content/ContentCheck.h"
#include "engine/core/Text.h"

namespace cellworks::content {
namespace {

// The values are matched against the `type` column of RoomInfo, so their order must stay.
enum RoomType { kCreateRoom = 1, kWorkRoom, kEndRoom };

}  // namespace

int ContentCheck::SeatsAt(int stage) const {
  return 1 + (stage >= Opens("jailer_2nd_slot")) + (stage >= Opens("jailer_3rd_slot"));
}

// Takes the family with the highest start_stage not above `stage`: with families from 1 and 11,
// stage 15 uses the one from 11. Level 1 is added because Curves() demands that a family's steps
// begin above it.
std::set<int> ContentCheck::GradeLevels(int stage) const {
  const Lines steps =
      sheets_["StageUpgrade"].If([&](const Line& step) { return step["start_stage"] <= stage; });
  if (steps.empty()) return {1};
  std::set<int> levels = steps.Where("start_stage", *steps.Values("start_stage").rbegin()).Values("level");
  levels.insert(1);
  return levels;
}

void ContentCheck::Stages() {
  int highestGate = 0;
  for (const Line& gate : sheets_["ContentsOpen"]) highestGate = std::max(highestGate, gate["value"]);

  for (const int stage : stages_) {
    const bool inEvent = eventStages_.contains(stage);
    const Lines rooms = RoomsOf(stage);
    const Line& first = rooms.front();
    if (inEvent) {
      // With lastStage_ 20 and no gate above 21, the lowest event stage accepted is 22.
      Expect(stage > std::max(lastStage_ + 1, highestGate), first,
             "an event stage lies above all stages and gates");
    } else {
      // lastStage_ is a count: 23 distinct stages with 3 event stages give 20. Twenty distinct
      // numbers within 1 to 20 leave no gap, so the range test is enough. An event stage without
      // rooms in StageInfo lowers the count and shows up here as a normal stage above the last.
      Expect(stage >= 1 && stage <= lastStage_, first, "normal stages run from 1 without gaps");
      for (const std::string sheet : {"StageClear", "Roulette", "StageNpc"}) {
        Expect(sheets_[sheet].Find("stage", stage), sheet, fmt::format("stage {} has a row", stage));
      }
    }
    ExpectCounting(rooms, "layer", 0);
    Expect(rooms.Count() >= 3, first, "a stage has a work room");
    std::set<int> seen;
    for (const Line& place : rooms) {
      const int idx = place["object_idx"];
      // Compares the addresses of rows, so the expected type follows from the position in the
      // stage and not from what the row holds.
      const int type = &place == &first ? kCreateRoom : &place == &rooms.back().get() ? kEndRoom : kWorkRoom;
      Expect(Room(idx) && (*Room(idx))["type"] == type, place,
             "the create room is first and the end room last");
      Expect(seen.insert(idx).second, place, "a room stands once in a stage");
      Expect(type == kWorkRoom ? place["layer_cost"] > 0 : place["layer_cost"] < 0, place,
             "only work rooms have a price");
      Expect((place["furiture_idx"] == -1) == (type == kEndRoom), place,
             "only the end room has no furniture");
      Expect(sheets_["LayerAdd"].Where("stage_type", inEvent).Find("layer", place["layer"]), place,
             "LayerAdd covers every layer");
    }
  }

  for (const Line& room : sheets_["RoomInfo"]) {
    Expect(room["idx"] > 30000 && room["idx"] < 40000, room, "room ids run from 30001 to 39999");
  }
  ExpectPositive("RoomInfo", {"value", "speed", "min_speed", "upgrade_cost"});
  for (const int mode : {0, 1}) {
    // A set hides repeated orders; Keys() reports those, as order and event_type together form the
    // key.
    Expect(sheets_["SlotAdd"].Where("event_type", mode).Values("order") == std::set{1, 2, 3}, "SlotAdd",
           "both modes have the orders 1 to 3");
  }
  Expect(sheets_["WorldInfo"].Count() * 10 == lastStage_, "WorldInfo", "a world has ten stages");
  for (const int world : sheets_["WorldInfo"].Values("world")) {
    const Lines entries = sheets_["Collection"].Where("group", world);
    ExpectCounting(entries, "idx");
    Expect(entries.Count() == 11, "Collection", fmt::format("world {} has 11 entries", world));
  }
  // Buffs of 100, 300 and 300 pass, since an equal total is allowed. After a breach the total
  // still moves to the faulty row, so in 300, 200, 200 only the first 200 is reported.
  int total = 100;
  for (const Line& clear : sheets_["StageClear"]) {
    const int buff = clear["buff_value_1"];
    Expect(clear["buff_type_1"] == 1 && buff >= total && buff % 100 == 0, clear,
           "the value buff is a total so far, and a multiple of 100");
    Expect(clear["buff_value_2"] > 0, clear, "upgrades never become free");
    total = buff;
  }
}

void ContentCheck::Curves() {
  const Lines all = sheets_["StageUpgrade"];
  Expect(all.Find("start_stage", 1), "StageUpgrade", "a family starts at stage 1");
  ExpectPositive("LayerAdd", {"room_build_add", "speed_add", "value_add", "room_upgrade_add"});
  for (const int start : all.Values("start_stage")) {
    const Lines steps = all.Where("start_stage", start);
    Expect(steps.Count() == 6, steps[0], "a family has six steps, to show five looks");
    int level = 1;
    for (const Line& step : steps) {
      // The exchange stores this step's level and gives the one before, starting from 1. Levels
      // 10, 25, 25 compare as 10 > 1, 25 > 10 and 25 > 25, so the third is reported.
      Expect(step["level"] > std::exchange(level, step["level"]), step, "a family's levels ascend");
      for (const Line& room : sheets_["RoomInfo"]) {
        if (room["type"] > kEndRoom) continue;
        const int value = step[fmt::format("type_{}_value_increase", room["type"])];
        const int cost = step[fmt::format("type_{}_cost_increase", room["type"])];
        Expect(cost >= 107 && cost <= 115, step, "prices grow by 7 to 15 % a level");
        // Each product is a hundred times the growth of the first level, so 100 stands for one
        // whole unit. A value of 20 at 105 gives 20 * 5 = 100 and passes; 19 gives 95, a growth
        // that truncation would swallow.
        Expect(room["value"] * (value - 100) >= 100 && room["upgrade_cost"] * (cost - 100) >= 100, step,
               fmt::format("room {} grows fast enough to beat truncation", room["idx"]));
      }
    }
  }
}

void ContentCheck::Quests() {
  const Lines all = sheets_["StageQuest"];
  for (const int stage : stages_) {
    const bool inEvent = eventStages_.contains(stage);
    const Lines quests = all.Where("stage", stage);
    Expect(!quests.empty(), "StageQuest", fmt::format("stage {} has quests", stage));
    ExpectCounting(quests, "order");
    if (const Line* clear = sheets_["StageClear"].Find("stage", stage)) {
      Expect((*clear)["quest_clear"] >= 1 && (*clear)["quest_clear"] <= quests.Count(), *clear,
             "a stage has the quests that clear it");
    }

    const Lines rooms = RoomsOf(stage);
    const int topLevel = *GradeLevels(stage).rbegin();
    const int cards = static_cast<int>(CardsBy(stage).size());
    // The highest target by quest type; a type without an entry has no upper limit. With 5 rooms,
    // 2 seats and 7 cards, type 6 allows min(7, 2 * 5) = 7 and type 9 allows 3 * (5 - 2) = 9, as
    // the create and end rooms do not count.
    const std::map<int, int> limits = {{1, topLevel},
                                       {2, topLevel * rooms.Count()},
                                       {6, std::min(cards, SeatsAt(stage) * rooms.Count())},
                                       {7, SeatsAt(stage)},
                                       {8, 3},
                                       {9, 3 * (rooms.Count() - 2)},
                                       {11, cards},
                                       {13, 1},
                                       {14, rooms.Count()}};
    const std::set<int> counted = inEvent ? std::set{19101, 19201, 10301} : std::set{10101, 10201, 10301};
    for (const Line& quest : quests) {
      const int type = quest["quest_type"];
      const int object = quest["quest_object_idx"];
      const double target = quest.Amount("quest_value");
      // Null when the object is not a room of this stage, which matters only to the types that are
      // tested for it below.
      const Line* room = rooms.Find("object_idx", object);
      Expect(sheets_["QuestType"].Find("type", type), quest, "the quest type exists");
      Expect(target >= 1 && (!limits.contains(type) || target <= limits.at(type)), quest,
             "the target is reachable");
      if (type == 1 || type == 7 || type == 13) Expect(room, quest, "the room is on this stage");
      if (type == 8) {
        Expect(room && (*room)["layer_cost"] > 0, quest, "slots are bought in a work room of this stage");
      }
      if (type == 3 || type == 4) {
        Expect(counted.contains(object), quest, "the currency is one that quests count");
      }
      if (type == 5) Expect(stage >= Opens("shop"), quest, "chests need the shop");
      if (type == 11) Expect(object >= 1 && object <= kTopCardLevel, quest, "the object is a card level");
      if (type == 15) Expect(inEvent, quest, "spins count in events only");
      const Reward reward = RewardsOf(quest).at(0);
      if (reward.type == kGacha) ExpectCardPool(quest, reward.idx, inEvent);
      // A card that does not exist is passed over here, because Rewards() reports it.
      if (reward.type == kCard && Card(reward.idx)) {
        Expect(ExistsIn(*Card(reward.idx), inEvent), quest, "the card exists in this mode");
      }
    }
  }

  const std::map<int, int> notices = {{5, 1}, {12, 1}, {10, 2}, {11, 2}, {15, 3}};
  ExpectCounting(sheets_["QuestType"], "type");
  for (const Line& kind : sheets_["QuestType"]) {
    const int type = kind["type"];
    Expect(kind["notice"] == (notices.contains(type) ? notices.at(type) : 0), kind,
           "the notice is that of the event which advances the quest");
    Expect(all.Find("quest_type", type), kind, "every quest type is in use");
  }
}

}  // namespace cellworks::content
