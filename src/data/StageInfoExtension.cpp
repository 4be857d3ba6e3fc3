/*
 * Answers how a stage's rooms are ordered, straight from the `StageInfo` rows and with no state of
 * its own.
 */
#include "data/StageInfoExtension.h"

#include <algorithm>

#include "data/Tables.h"

namespace cellworks::Quv::StageInfoExtension {
namespace {

int CountRooms(int stageIdx) {
  return static_cast<int>(GetRooms(stageIdx).size());
}

}  // namespace

std::vector<const StageInfoData*> GetRooms(int stageIdx) {
  return Tables::GetTable<StageInfo>().Where(&StageInfoData::idx, stageIdx);
}

int GetLayerByObjIdx(int stageIdx, int objIdx) {
  const auto& places = Tables::GetTable<StageInfo>();
  // The walk ends at the first absent layer, so a stage's layers must run from 0 without a gap.
  for (int layer = 0; const StageInfoData* place = places.Find(stageIdx, layer); ++layer) {
    if (place->object_idx == objIdx) return layer;
  }
  return -1;
}

int GetDrawLayerByObjIdx(int stageIdx, int objIdx) {
  const int layer = GetLayerByObjIdx(stageIdx, objIdx);
  // Of 5 rooms, layer 0 draws as 4 and layer 4 as 0.
  return layer < 0 ? -1 : CountRooms(stageIdx) - 1 - layer;
}

int FindNextRoomIdx(int stageIdx, int roomIdx) {
  // A room that is not on the stage counts as layer -1, so its next is layer 0.
  const int next = std::min(GetLayerByObjIdx(stageIdx, roomIdx) + 1, CountRooms(stageIdx) - 1);
  return Tables::GetTable<StageInfo>().GetData(stageIdx, next).object_idx;
}

int GetNextStageIdx(int stageIdx) {
  const int next = Saturate32(int64_t{stageIdx} + 1);
  return CountRooms(next) > 0 ? next : -1;
}

}  // namespace cellworks::Quv::StageInfoExtension
