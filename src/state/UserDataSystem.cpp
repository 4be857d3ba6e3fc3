/*
 * Sets up the owner of the player's state and hands out the records of the mode in play. The `Cur`
 * accessors choose between the normal and the event copy through `OfMode`, and the room, manager
 * and item look-ups build on them. Abilities have one list for both modes.
 */
#include "state/UserDataSystem.h"

#include <algorithm>

#include "app/GameRoot.h"
#include "data/StageInfoExtension.h"
#include "platform/Device.h"
#include "state/GachaQueue.h"
#include "state/SaveReach.h"
#include "state/save/SaveFile.h"

namespace cellworks {
namespace {

// Gives a reference, so writes reach the chosen copy itself. The flag is read at each call: a
// reference kept across a mode switch still points to the copy of the mode that was left.
template <class T>
T& OfMode(T& normal, T& event) {
  return GameRoot::isEventMode ? event : normal;
}

}  // namespace

UserDataSystem::UserDataSystem()
    : file_(std::make_unique<SaveFile>(platform::Device::Instance().folder.File(SaveFile::kName),
                                       std::make_shared<SaveReach>())),
      gachaQueue_(std::make_unique<GachaQueue>()) {
  BindWallet();
  EvtRouletteData.Create();
}

// Defined here because the header only forward-declares `SaveFile` and `GachaQueue`, and
// `unique_ptr` needs their full types to delete them.
UserDataSystem::~UserDataSystem() = default;

RecordList<ItemData>& UserDataSystem::CurItemData() {
  return OfMode(ItemData, EvtItemData);
}

RecordList<ManagerData>& UserDataSystem::CurManagerData() {
  return OfMode(ManagerData, EvtManagerData);
}

RecordList<QuestData>& UserDataSystem::CurQuestData() {
  return OfMode(QuestData, EvtQuestData);
}

std::array<int, 3>& UserDataSystem::CurQuestActiveOrders() {
  return OfMode(QuestActiveOrders, EvtQuestActiveOrders);
}

RecordList<ExchangeData>& UserDataSystem::CurExchangeData() {
  return OfMode(ExchangeData, EvtExchangeData);
}

ShopData& UserDataSystem::CurShopData() {
  return OfMode(ShopData, EvtShopData);
}

std::map<int, RoomData>& UserDataSystem::CurRooms() {
  const auto& stage = OfMode(StageData, EvtStageData);
  // Callers must not add rooms to the fallback: it is one shared map, so an entry put there would
  // turn up in later calls that expect it to be empty.
  return stage ? stage->RoomState : noRooms_;
}

RecordList<GameNotificationData>& UserDataSystem::CurGameNotifications() {
  return OfMode(GameNotifications, EvtGameNotifications);
}

Ref<RoomData> UserDataSystem::GetRoomData(int roomIdx) {
  const auto room = CurRooms().find(roomIdx);
  // Points at the entry inside the map. Adding other rooms does not move it, but it ends with the
  // stage that holds it.
  return room == CurRooms().end() ? nullptr : &room->second;
}

Ref<ManagerData> UserDataSystem::GetManagerData(int idx) {
  return CurManagerData().Find([idx](const auto& card) { return card.ManagerIdx == idx; });
}

Ref<ItemData> UserDataSystem::GetItemData(int itemId) {
  return CurItemData().Find([itemId](const auto& item) { return item.ItemID == itemId; });
}

Ref<AbilityData> UserDataSystem::GetAbilityData(int idx) {
  return AbilityData.Find([idx](const auto& ability) { return ability.AbilityIdx == idx; });
}

}  // namespace cellworks
