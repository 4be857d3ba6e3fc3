#include "progress/stages/EventGate.h"

#include "app/GameRoot.h"
#include "data/DefineExtension.h"
#include "state/UserDataSystem.h"

namespace cellworks {

bool HasReachedEvents() {
  const UserDataSystem& player = GameRoot::Instance().UserData;
  const int openStage = OpenStage("event_open");
  if (player.StageIdx.Get() != openStage || !player.StageData) return player.StageIdx.Get() > openStage;

  // The door and the bus are open from the start.
  int boughtRooms = -2;
  for (const auto& [idx, room] : player.StageData->RoomState) boughtRooms += room.IsOpend ? 1 : 0;
  return boughtRooms >= DefineValue("event_start_layer_open");
}

}  // namespace cellworks
