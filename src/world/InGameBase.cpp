/*
 * Builds the map of the current stage, keeps the lists of rooms and prisoners on it, and takes it
 * all down again. LoadGame first completes the saved data, then creates the pools and the map if
 * they do not exist yet, and requests one PrisonRoom load for each room to show. The loads finish
 * later, and the last one sets loadResourceComplete, for which the stage and mode changes wait.
 * Loads tied to a build belong to build_, so TearDown can drop them, while the pools and the map
 * object survive for the next build.
 */
#include "world/InGameBase.h"

#include <algorithm>

#include "app/GameRoot.h"
#include "app/ObjectPool.h"
#include "app/ui/UISystem.h"
#include "data/StageInfoExtension.h"
#include "data/StageUpgradeExtension.h"
#include "data/Tables.h"
#include "engine/input/Input.h"
#include "engine/templates/Fields.h"
#include "progress/quests/QuestSystem.h"
#include "state/UserDataSystem.h"
#include "world/BuffManager.h"
#include "world/map/MapScroll.h"
#include "world/rooms/PrisonRoom.h"
#include "world/rooms/PrisonerObj.h"

namespace cellworks {
namespace {

using Quv::StageInfoExtension::GetRooms;

void AddMissingRooms(std::map<int, RoomData>& rooms, int stageIdx) {
  for (const Quv::StageInfoData* row : GetRooms(stageIdx)) {
    // An existing room is left untouched, so this serves a new stage and also fills gaps in a
    // saved one.
    const auto [entry, isNew] = rooms.try_emplace(row->object_idx);
    if (!isNew) continue;
    entry->second.SetIdx(row->object_idx);
    // A negative cost marks a room that is open from the start: -1 opens it, while 0 leaves it
    // closed.
    entry->second.IsOpend = row->layer_cost < 0;
    entry->second.Create();
  }
}

// A first run has no rooms, and a save may lack some, or have been made with other tables.
void EnsureStageData() {
  UserDataSystem& user = GameRoot::Instance().UserData;
  // A stage the tables do not know has no rooms. The offline data is then deleted and the player
  // starts at the first stage in the table.
  if (GetRooms(user.StageIdx.Get()).empty()) {
    user.DeleteOfflineData();
    user.StageIdx.Set(Quv::Tables::GetTable<Quv::StageInfo>().DataList().at(0).idx);
  }
  if (!user.StageData) user.StageData = InGameBase::InitData(user.StageIdx.Get());
  // Starts empty, and the next line fills it, because CurRooms follows the current mode.
  if (GameRoot::isEventMode && !user.EvtStageData) user.EvtStageData = std::make_unique<StageData>();
  AddMissingRooms(user.CurRooms(), GameRoot::CurStageIdx());
  // Comes last, because the buff lists are built from the rooms completed above.
  GameRoot::Instance().BuffManager.Init();
}

}  // namespace

CELLWORKS_COMPONENT(InGameBase);

InGameBase::InGameBase() = default;
InGameBase::~InGameBase() = default;

void InGameBase::Bind(Fields& fields) {
  CELLWORKS_BIND(fields, pfPrisoner, poolContainer);
}

void InGameBase::OnUpdate() {
  // A press that selects nothing counts as a tap beside the open slot UI.
  if (Input::WasPressed() && !Input::Selected()) CloseSlotUI();
}

void InGameBase::CloseSlotUI() const {
  for (const auto& room : roomList) room->CloseAddSlotUI();
}

std::unique_ptr<StageData> InGameBase::InitData(int stageIdx) {
  auto stage = std::make_unique<StageData>();
  AddMissingRooms(stage->RoomState, stageIdx);
  return stage;
}

// Returns before the rooms exist, so callers that need them wait for loadResourceComplete.
void InGameBase::LoadGame() {
  EnsureStageData();
  // Follows EnsureStageData, which may have moved the player to another stage.
  Quv::StageUpgradeExtension::CalculateUpgradeTable(GameRoot::CurStageIdx());
  // A trip that the rebuild cut short was never paid, so its load is still part of the stored money.
  GameRoot::Instance().UserData.InBusMoney = 0;
  prisonerList.clear();

  // Done on the first load. Later builds reuse the pools and effects.
  if (!prisonerPool) {
    prisonerPool = std::make_unique<ObjectPool>();
    prisonerPool->Init(pfPrisoner, *poolContainer, Screens().cacheMode ? 30 : 15);
    LoadEffects();
  }
  CreateMap();
}

void InGameBase::CreateMap() {
  // The map object is created once, and later builds just fill it again.
  if (mapScroll) return createBaseRoom();
  LoadTemplate(build_, "InGame/MapScroll", [this](Template map) {
    mapScroll = map.Instantiate<MapScroll>(GetNode());
    createBaseRoom();
  });
}

// The map shows every open room, and the first closed one, which is for sale.
void InGameBase::createBaseRoom() {
  const auto rows = GetRooms(GameRoot::CurStageIdx());
  mapScroll->SetBG();
  // The event roulette takes the pair of panels after the end room's.
  mapScroll->CreateRoomUI(static_cast<int>(rows.size()) + (GameRoot::isEventMode ? 1 : 0));

  const auto isOpen = [](const Quv::StageInfoData* row) {
    return GameRoot::RoomData(row->object_idx)->IsOpend;
  };
  const auto forSale = std::ranges::find_if_not(rows, isOpen);
  std::vector<const Quv::StageInfoData*> shown;
  std::ranges::copy_if(rows, std::back_inserter(shown), isOpen);
  // The room for sale goes before the last room, and is added just when that last room is open.
  // With rooms 1 to 5, of which 1, 2 and 5 are open, the map shows 1, 2, 3 and 5.
  if (forSale != rows.end() && isOpen(rows.back())) shown.insert(shown.end() - 1, *forSale);

  // Loads complete in request order, so the last one ends the build.
  const Action complete = [this] {
    mapScroll->RepositionScroll(0);
    loadResourceComplete = true;
  };
  // shown is in the order of the rows, and its last entry alone carries the completion action.
  for (const auto* row : shown) {
    CreateRoom(row->object_idx, row->layer, row == shown.back() ? complete : nullptr);
  }
}

void InGameBase::CreateRoom(int index, int realOrder, Action onLoadComplete) {
  LoadTemplate(build_, "InGame/PrisonRoom",
               [=, this, onLoadComplete = std::move(onLoadComplete)](Template loaded) {
                 // The same room may have been requested twice before the first load arrived, and
                 // the second is dropped here.
                 if (GetPrisonRoomByIdx(index)) return;
                 auto& room = loaded.Instantiate<PrisonRoom>(mapScroll->GetContent());
                 room.GetNode().name = std::to_string(index);
                 room.Init(index, realOrder);
                 roomList.emplace_back(room);
                 PlaceRooms();
                 Run(onLoadComplete);
               });
}

// Runs after every arrival, because a room bought later is appended to the list but belongs before
// the end room. Rooms get their position in the sorted list, without gaps: real orders 0, 1 and 4
// become 0, 1 and 2.
void InGameBase::PlaceRooms() {
  std::ranges::sort(roomList, {}, [](const Ref<PrisonRoom>& room) { return room->GetRealOrder(); });
  const auto count = static_cast<int>(roomList.size());
  const float yard = GameRoot::isEventMode ? 390 : 260;
  mapScroll->ResizeScroll(Config::MAP_START_PADDING + static_cast<float>(count + 1) * Config::ROOM_PER_SIZE +
                          Config::MAP_END_PADDING + yard);
  // Each room is drawn over those below it.
  for (int order = count - 1; order >= 0; --order) {
    roomList[order]->ReOrder(order);
    roomList[order]->GetNode().SetAsLastSibling();
  }
}

void InGameBase::OpenRoom(int roomIdx) {
  GameRoot::RoomData(roomIdx)->SetOpend(true);
  GameRoot::Instance().UserData.SaveCur(SaveDataType::RoomData);

  const int stage = GameRoot::CurStageIdx();
  const int next = Quv::StageInfoExtension::FindNextRoomIdx(roomIdx);
  const int layer = Quv::StageInfoExtension::GetLayerByObjIdx(stage, next);
  // Brings up the next room for sale. The last row is left out, since createBaseRoom adds it when
  // it is open: with five rows, layer 3 is created and layer 4 is not. A negative layer creates
  // nothing.
  if (layer >= 0 && layer < std::ssize(GetRooms(stage)) - 1) CreateRoom(next, layer, {});
}

void InGameBase::OpendSlot(int roomIdx) const {
  // The count is raised first, so that setSlot works from the new number. The room must be on the
  // map.
  GameRoot::RoomData(roomIdx)->AddSlotCount();
  GetPrisonRoomByIdx(roomIdx)->setSlot();
}

void InGameBase::CreatePrisoner() {
  Node& node = prisonerPool->getPooledObject();
  node.SetParent(mapScroll->GetPrisonerContainer());
  const Ref<PrisonerObj> item = node.Get<PrisonerObj>();
  item->Init([this](Node& delivered) { ReturnToPool(delivered); });
  // ReturnToPool leaves the prisoner in this list, so a reused node may already be there and must
  // not be listed twice.
  if (std::ranges::find(prisonerList, item) == prisonerList.end()) prisonerList.push_back(item);
  node.SetActive(true);
}

void InGameBase::ReturnToPool(Node& item) const {
  item.SetActive(false);
  item.SetParent(*poolContainer);
}

// Clears the map but keeps the map object, the pools and the popup queue. The player's data is not
// touched.
void InGameBase::TearDown() {
  // Comes first, so that a load still pending does not add a room to the emptied map.
  build_.Clear();
  loadResourceComplete = false;
  // The list is emptied before the loop, so code that reads it meanwhile finds no prisoner that is
  // being put away.
  for (const auto& item : std::exchange(prisonerList, {})) ReturnToPool(item->GetNode());
  PutBalloonAway();
  if (smallToastPool) smallToastPool->Clear();
  for (const auto& room : std::exchange(roomList, {})) room->Retire();
  if (mapScroll) mapScroll->ClearRoomUI();
}

// For a change of mode: queued popups belong to the mode being left, so they go as well.
void InGameBase::ClearAll() {
  SeqUIEvent.clear();
  GameRoot::Instance().QuestSystem.ClearQuest();
  TearDown();
}

// No map counts as empty, so a wait on this cannot hang before the first build.
bool InGameBase::isEmptyScroll() const {
  return !mapScroll || mapScroll->GetContent().ChildCount() == 0;
}

// The order is the position in the sorted list, not the room's layer. An order out of range gives
// null.
Ref<PrisonRoom> InGameBase::GetPrisonRoomByOrder(int order) const {
  return order >= 0 && order < std::ssize(roomList) ? roomList[order] : nullptr;
}

// Gives null for a room that is not on the map, such as a closed one beyond the room for sale or
// one still loading.
Ref<PrisonRoom> InGameBase::GetPrisonRoomByIdx(int idx) const {
  const auto found = std::ranges::find(roomList, idx, [](const auto& room) { return room->RoomIndex; });
  return found == roomList.end() ? nullptr : *found;
}

Ref<PrisonRoom> InGameBase::GetPrisonRoomByType(Config::E_ROOMTYPE type) const {
  const auto found = std::ranges::find(roomList, type, [](const auto& room) { return room->GetRoomType(); });
  return found == roomList.end() ? nullptr : *found;
}

Ref<PrisonSlot> InGameBase::GetSlot(int roomIdx, int slotIdx) const {
  const auto room = GetPrisonRoomByIdx(roomIdx);
  return room ? room->getSlot(slotIdx) : nullptr;
}

Ref<RoomUI> InGameBase::GetRoomUI(int order, int dir) const {
  return mapScroll->GetRoomUI(order, dir);
}
// Null until there is an end room, as for the two getters below, of which the last gives an empty
// list instead.
Ref<Node> InGameBase::GetIngameRoulette() const {
  return EndRoom() ? EndRoom()->GetInGameRoulette() : nullptr;
}
Ref<Event_Roulette> InGameBase::GetRoulette() const {
  return EndRoom() ? EndRoom()->GetRoulette() : nullptr;
}

std::vector<Ref<Node>> InGameBase::GetStakeOutTrans() const {
  return EndRoom() ? EndRoom()->GetStakeOutJailerTrans() : std::vector<Ref<Node>>();
}

// Returns a reference into the map, so it may be called once the map has loaded.
Node& InGameBase::SlotBackTF() const {
  return mapScroll->GetSlotBackContainer();
}
Node& InGameBase::SlotFrontTF() const {
  return mapScroll->GetSlotFrontContainer();
}

}  // namespace cellworks
