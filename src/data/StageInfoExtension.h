#pragma once

#include <vector>

namespace cellworks::Quv {

struct StageInfoData;

namespace StageInfoExtension {

// In map order: the create room first, the end room last.
std::vector<const StageInfoData*> GetRooms(int stageIdx);
// Both are -1 for a room that is not on the stage. The last layer is drawn first.
int GetLayerByObjIdx(int stageIdx, int objIdx);
int GetDrawLayerByObjIdx(int stageIdx, int objIdx);
// On the stage being played. The last room answers itself.
int FindNextRoomIdx(int roomIdx);
int FindNextRoomIdx(int stageIdx, int roomIdx);
// -1 after the last stage.
int GetNextStageIdx(int stageIdx);

}  // namespace StageInfoExtension
}  // namespace cellworks::Quv
