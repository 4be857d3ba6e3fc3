#include "state/RoomLevels.h"

#include "app/GameRoot.h"
#include "data/StageUpgradeExtension.h"
#include "data/Tables.h"
#include "world/BuffManager.h"

namespace cellworks {

Config::E_ROOMTYPE RoomTypeOf(int roomIdx) {
  return static_cast<Config::E_ROOMTYPE>(Quv::Tables::GetTable<Quv::RoomInfo>().GetData(roomIdx).type);
}

std::optional<Quv::StageUpgradeAlreadyData> BuffedRoomLevel(int roomIdx, int level) {
  const auto plain = Quv::StageUpgradeExtension::GetDataByRoom(roomIdx, level);
  if (!plain) return std::nullopt;
  return GameRoot::Instance().BuffManager.GetBuffValue(roomIdx, *plain);
}

Quv::StageUpgradeAlreadyData BuffedRouletteLevel(int rouletteIdx, int level) {
  const auto& row = Quv::Tables::GetTable<Quv::RouletteUpgrade>().GetData(level);
  return BuffManager::GetRouletteBuffData(rouletteIdx, {.level = level,
                                                        .nextLevel = Saturate32(int64_t{level} + 1),
                                                        .ObjectValue = row.value,
                                                        .UpgradePrice = row.cost,
                                                        .ProductionSpeed = static_cast<float>(row.speed)});
}

}  // namespace cellworks
