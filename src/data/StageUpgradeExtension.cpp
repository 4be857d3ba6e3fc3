/*
 * Builds every level curve of one stage in advance, so that later reads are plain lookups.
 * `CalculateUpgradeTable` picks the steps that apply to the stage, then grows one curve for each
 * layer and one each for the create room and the end room. The getters read what the last such
 * call left in the shared instance, so it has to run first, and again when the stage or the mode
 * changes.
 */
#include "data/StageUpgradeExtension.h"

#include <algorithm>

#include "data/Config.h"
#include "data/StageInfoExtension.h"
#include "data/Tables.h"

namespace cellworks::Quv {
namespace {

using Level = StageUpgradeAlreadyData;
using Steps = std::vector<const StageUpgradeData*>;

// The columns of a step that drive one kind of curve.
struct Rates {
  int StageUpgradeData::*speed;
  int StageUpgradeData::*value;
  int StageUpgradeData::*cost;
};
constexpr Rates kCreateRoom{&StageUpgradeData::type_1_speed_increase,
                            &StageUpgradeData::type_1_value_increase,
                            &StageUpgradeData::type_1_cost_increase};
constexpr Rates kWorkRoom{&StageUpgradeData::type_2_speed_increase, &StageUpgradeData::type_2_value_increase,
                          &StageUpgradeData::type_2_cost_increase};
constexpr Rates kEndRoom{&StageUpgradeData::type_3_speed_increase, &StageUpgradeData::type_3_value_increase,
                         &StageUpgradeData::type_3_cost_increase};

const RoomInfoData& RoomAt(const StageInfoData& place) {
  return Tables::GetTable<RoomInfo>().GetData(place.object_idx);
}

Level FirstLevel(const RoomInfoData& room) {
  return {1, 2, room.value, room.upgrade_cost, static_cast<float>(room.speed)};
}

Level FirstLevel(const RoomInfoData& room, const LayerAddData& layer) {
  // Multiplying before dividing keeps the precision: a value of 15 at 150 percent is 2250 / 100,
  // which truncates to 22, while 150 / 100 first would leave 15.
  return {1, 2, room.value * layer.value_add / 100, room.upgrade_cost * layer.room_upgrade_add / 100,
          static_cast<float>(room.speed) * static_cast<float>(layer.speed_add) / 100.0f};
}

// Every level truncates, and a step's grade bonus comes before the percentage of its last level.
std::vector<Level> Grow(Level level, const Steps& steps, const Rates& rates) {
  std::vector<Level> curve{level};
  for (const StageUpgradeData* step : steps) {
    // Steps must come in rising `level`, as each continues where the one before it stopped. With
    // steps at 10 and 25, the first makes levels 2 to 10 and the second 11 to 25. A step that is
    // not above the level reached adds nothing.
    while (level.level < step->level) {
      level.level = level.nextLevel++;
      // With a value of 100, a bonus of 2 and a rate of 110, the step's last level is worth 100 *
      // 2 * 110 / 100 = 220; a level before it would be worth 110.
      if (level.level == step->level) level.ObjectValue *= step->value_grade_bonus;
      level.ObjectValue = level.ObjectValue * (step->*rates.value) / 100;
      level.UpgradePrice = level.UpgradePrice * (step->*rates.cost) / 100;
      // The rate is taken off the time in thousandths: 50 turns 10 seconds into 9.5.
      level.ProductionSpeed =
          (1000.0f - static_cast<float>(step->*rates.speed)) * level.ProductionSpeed / 1000.0f;
      curve.push_back(level);
    }
  }
  return curve;
}

Level Nearest(const std::vector<Level>& curve, int level) {
  // Level n sits at index n - 1. On a curve of 25 levels, level 0 reads index 0 and level 40 reads
  // index 24. A curve is empty only before the first calculation.
  return curve.empty() ? Level{} : curve[std::clamp(level, 1, static_cast<int>(curve.size())) - 1];
}

}  // namespace

void StageUpgradeExtension::CalculateUpgradeTable(int stage_idx, bool isEventMode) {
  StageUpgradeExtension& self = Instance();
  const auto& upgrades = Tables::GetTable<StageUpgrade>();
  self.stage_ = stage_idx;
  self.family_ = 0;
  for (const StageUpgradeData& step : upgrades.DataList()) {
    // The family is the highest `start_stage` not above the stage: of 1, 11 and 21, stage 15 takes
    // 11.
    if (step.start_stage <= stage_idx) self.family_ = std::max(self.family_, step.start_stage);
  }
  const Steps steps = upgrades.Where(&StageUpgradeData::start_stage, self.family_);
  self.MaxLevel = steps.empty() ? -2 : steps.back()->level;
  self.GradeLevels = {1};
  for (const StageUpgradeData* step : steps) self.GradeLevels.push_back(step->level);

  const auto& places = Tables::GetTable<StageInfo>();
  self.cachedRoomUpgradeDatas.clear();
  for (const LayerAddData* layer :
       Tables::GetTable<LayerAdd>().Where(&LayerAddData::stage_type, isEventMode)) {
    // A layer that the stage lacks still gets a curve, grown from the zero row, so finding a curve
    // does not prove that the room exists.
    const RoomInfoData& room = RoomAt(places.GetData(stage_idx, layer->layer));
    self.cachedRoomUpgradeDatas.emplace(layer->layer, Grow(FirstLevel(room, *layer), steps, kWorkRoom));
  }
  const auto rooms = StageInfoExtension::GetRooms(stage_idx);
  const StageInfoData& first = places.GetData(stage_idx, 0);
  self.cachedPrisionUpgradeDatas = Grow(FirstLevel(RoomAt(first)), steps, kCreateRoom);
  self.cachedTakeOverUpgradeDatas =
      Grow(FirstLevel(RoomAt(rooms.empty() ? first : *rooms.back())), steps, kEndRoom);
}

std::optional<Level> StageUpgradeExtension::GetRoomDataByLevel(int layer, int level) {
  const auto& curves = Instance().cachedRoomUpgradeDatas;
  const auto curve = curves.find(layer);
  if (curve == curves.end()) return std::nullopt;
  return Nearest(curve->second, level);
}

Level StageUpgradeExtension::GetPrisionDataByLevel(int level) {
  return Nearest(Instance().cachedPrisionUpgradeDatas, level);
}

Level StageUpgradeExtension::GetTakeOverDataByLevel(int level) {
  return Nearest(Instance().cachedTakeOverUpgradeDatas, level);
}

std::optional<Level> StageUpgradeExtension::GetDataByRoom(int roomIdx, int level) {
  const int layer = StageInfoExtension::GetLayerByObjIdx(Instance().stage_, roomIdx);
  if (layer < 0) return std::nullopt;
  switch (Tables::GetTable<RoomInfo>().GetData(roomIdx).type) {
    case Config::E_CREATE_ROOM: return GetPrisionDataByLevel(level);
    case Config::E_END_ROOM: return GetTakeOverDataByLevel(level);
    default: return GetRoomDataByLevel(layer, level);
  }
}

}  // namespace cellworks::Quv
