/*
 * Sets the furniture and income of a newly opened room beside those of the layer before it. Show
 * turns the room's index into its layer in the current stage, and ShowLayer fills one side from
 * the stage table and the live room.
 */
#include "progress/stages/PopupNewRoom.h"

#include "app/GameRoot.h"
#include "app/Utility.h"
#include "app/sound/SoundPlayer.h"
#include "data/LocalizeExtension.h"
#include "data/StageInfoExtension.h"
#include "data/Tables.h"
#include "engine/templates/Fields.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Label.h"
#include "world/InGameBase.h"
#include "world/rooms/PrisonRoom.h"

namespace cellworks {
namespace {

// The picture comes from the table row, but the value comes from the room in the scene, so that
// room must exist there with its upgrade info filled in.
void ShowLayer(int layer, Image& furniture, Label& value) {
  const Quv::StageInfoData& row =
      Quv::Tables::GetTable<Quv::StageInfo>().GetData(GameRoot::CurStageIdx(), layer);
  const Ref<PrisonRoom> room = InGameBase::Instance().GetPrisonRoomByIdx(row.object_idx);
  value.SetText("+" + Quv::Utility::CalculateMoneyToString(room->CurUpgradeInfo.ObjectValue));
  furniture.sprite = Config::GEtBigFurnitureImg(FormatText("furniture_{0:D3}", row.furiture_idx));
}

}  // namespace

CELLWORKS_COMPONENT(PopupNewRoom);

void PopupNewRoom::Bind(Fields& fields) {
  UIBase::Bind(fields);
  CELLWORKS_BIND(fields, beforeFurniture, afterFurniture, roomIcon, beforeValue, afterValue, roomName_);
}

void PopupNewRoom::Show(int roomIdx) const {
  SoundPlayer::PlaySound("new_card");
  const Quv::RoomInfoData& room = Quv::Tables::GetTable<Quv::RoomInfo>().GetData(roomIdx);
  roomIcon->sprite = Config::GetDynamicIcon("Dynamic_Icon_Room_" + room.room_name);
  roomName_->SetText(Localized(room.name));
  const int layer = Quv::StageInfoExtension::GetLayerByObjIdx(GameRoot::CurStageIdx(), roomIdx);
  // The room at layer 4 is compared with layer 3, so the room shown must have a layer before it.
  ShowLayer(layer - 1, *beforeFurniture, *beforeValue);
  ShowLayer(layer, *afterFurniture, *afterValue);
}

}  // namespace cellworks
