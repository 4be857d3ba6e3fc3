/*
 * Sets up a room in two stages and keeps its look in step with the saved record. `Init` stores the
 * index, takes the scene's two side panels, subscribes to level and money changes and starts
 * loading the art; when that arrives, `SetRoomInfo` creates slots and seats and `setRoomData`
 * draws them from the record. `ReOrder` needs the panels, so it comes after `Init`, but it may run
 * before the art is there, as the loops over slots then find nothing. The getters at the end serve
 * items walking through the room.
 */
#include "world/rooms/PrisonRoom.h"

#include <algorithm>

#include "app/GameRoot.h"
#include "app/Utility.h"
#include "app/widgets/LocalizeString.h"
#include "data/Tables.h"
#include "engine/animation/Animator.h"
#include "engine/core/Log.h"
#include "engine/templates/Fields.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Label.h"
#include "state/UserDataSystem.h"
#include "world/InGameBase.h"
#include "world/map/Yard.h"
#include "world/rooms/Jailer.h"
#include "world/rooms/PrisonSlot.h"
#include "world/rooms/RoomObject.h"
#include "world/rooms/RoomUI.h"

namespace cellworks {
namespace {

// A slot that the room does not have stands at the origin.
Vec2 SlotPoint(const std::array<Ref<Node>, Config::MAX_SLOT_COUNT>& points, int roomIdx, int idx) {
  if (idx >= 0 && idx < std::ssize(points)) return points[idx]->WorldPosition();
  log::Error("Room {} has no slot {}", roomIdx, idx);
  return {};
}

}  // namespace

CELLWORKS_COMPONENT(PrisonRoom);

void PrisonRoom::Bind(Fields& fields) {
  CELLWORKS_BIND(fields, SlotPref, DoorPref, BusPref, JailerPref, YardPref, RoofPref, UpgradeFxPref,
                 OpenFxPref);
  CELLWORKS_BIND(fields, body, roomTrans, fxTrans, fxOpenTrans, notiTrans, scrollTrans, panelTrans, stairs);
  CELLWORKS_BIND(fields, startTrans, endTrans, floorTrans, createSlotTrans, slotsTrans, enterTrans, workTrans,
                 exitTrans, jailerTran);
  CELLWORKS_BIND(fields, btnOpen, OpenBtnPrice, openRoomMoneyIcon, AddSlotUI, AddSlotBtn, AddSlotPrice,
                 AddSlotMoneyIcon, storeMoneyTag, storeMoneyText, storeMoneyIcon, nameText);
}

void PrisonRoom::OnCreate() {
  btnOpen->Clicked.Connect(this, [this] { onClickOpen(); });
  AddSlotBtn->Clicked.Connect(this, [this] { onClickAddSlot(); });
  storeMoneyTag->Clicked.Connect(this, [] { onClickEarnStoreMoney(); });
  CloseAddSlotUI();
}

// `RoomIndex` is set before anything else because `Record` looks up the saved room by it, and the
// panels are given it too.
void PrisonRoom::Init(int index, int realOrder) {
  RoomIndex = index;
  m_realOrder = realOrder;
  m_roomInfo = &Quv::Tables::GetTable<Quv::RoomInfo>().GetData(index);
  roomType = static_cast<Config::E_ROOMTYPE>(m_roomInfo->type);
  nameText->GetNode().Get<LocalizeString>()->SetKey(m_roomInfo->name);
  const Sprite* money =
      Config::GetDynamicIcon(GameRoot::isEventMode ? "Dynamic_Icon_Event_Money" : "Dynamic_Icon_Money");
  for (const Ref<Image>& icon : {openRoomMoneyIcon, AddSlotMoneyIcon, storeMoneyIcon}) icon->sprite = money;

  stairs->SetActive(roomType != Config::E_END_ROOM);
  if (roomType == Config::E_CREATE_ROOM) RoofPref.Instantiate(*body).SetAsFirstSibling();
  if (roomType == Config::E_END_ROOM) {
    // The yard hangs on the room's own node and not on `body`, so the mirroring in `ReOrder` does
    // not flip it.
    yard_ = YardPref.Instantiate<Yard>(GetNode());
    yard_->GetNode().SetAsFirstSibling();
  }

  const InGameBase& scene = InGameBase::Instance();
  // Index 0 is the left panel and 1 the right one; `SidePanel` and `ShowUI` rely on this order.
  // The panels come from the scene, so their callbacks are guarded by `disposables` and end with
  // `Retire`.
  roomUI = {scene.GetRoomUI(realOrder, E_LEFT), scene.GetRoomUI(realOrder, E_RIGHT)};
  for (const Ref<RoomUI>& panel : roomUI) {
    panel->Set(RoomIndex);
    panel->upgradeCb = Guard(disposables, [this] { ShowRoomStepUpgrade(); });
    if (GameRoot::isEventMode) {
      panel->beforeUpgradeCb =
          Guard(disposables, [this](int level, Action cb) { CheckLevelUp(level, std::move(cb)); });
    }
  }

  UserDataSystem& user = GameRoot::Instance().UserData;
  Record().LevelProperty.OnChange(disposables, [this](int level) {
    ChangeRoomLevel(level);
    ShowRoomEffect();
  });
  user.Money.Subscribe(disposables, [this] { ChangeMoney(); });
  user.isMaxUpgrade.OnChange(disposables, [this] { RefreshRoomLevel(); });
  LoadTemplate(disposables, "Room/Room_" + m_roomInfo->room_name, [this](Template art) { SetRoomInfo(art); });
}

// The subscriptions are cleared first, since the node lives on until the end of the frame and a
// money or level change could otherwise still reach a room that is leaving.
void PrisonRoom::Retire() {
  disposables.Clear();
  SetActive(false);
  GetNode().Destroy();
}

// The direction is +1 or -1 and serves as mirror scale and as sign of the x position. With a
// height of 400, order 3 gives -1, so the room stands at x = -ROOM_X_POS and y = -1200 -
// MAP_START_PADDING - 200. `RoomDir` must be set first, because `ShowUI` and the slots read it.
void PrisonRoom::ReOrder(int order) {
  m_drawOrder = order;
  RoomDir.Set(order % 2 == 0 ? E_LEFT : E_RIGHT);
  const auto dir = static_cast<float>(cur_Dir());
  const float height = GetNode().Size().y;
  body->scale.x = dir;
  GetNode().SetLocalPosition({dir * Config::ROOM_X_POS,
                              -height * static_cast<float>(order) - Config::MAP_START_PADDING - height / 2});

  // Panels and slot sprites do not hang under this node, so they are moved by hand once the room
  // has its new place.
  for (const Ref<RoomUI>& panel : roomUI) panel->GetNode().SetWorldPosition(panelTrans->WorldPosition());
  ShowUI();
  UpdateSlotPos();
  if (yard_) PlaceYard();
}

// Slots and seats must exist before `setRoomData`, which opens the slots and fills the seats.
void PrisonRoom::SetRoomInfo(Template art) {
  m_roomObject = art.Instantiate<RoomObject>(*roomTrans);
  InitSlot();
  InitJailer();
  setRoomData();
  if (roomType == Config::E_END_ROOM) SetUpEndRoom();
}

// The create room gets one door and the end room one bus, each as slot 0; other rooms get a slot
// for each place in `slotsTrans`. They start inactive, and `setSlot` switches on those to be
// shown.
void PrisonRoom::InitSlot() {
  const auto add = [this](const Template& slot, Node& place) {
    const auto idx = static_cast<int>(slots.size());
    slots.emplace_back(slot.Instantiate<PrisonSlot>(place, Template::Start::Inactive))->Init(*this, idx);
    slots.back()->setCloseSlotCb([this](int slotIdx) { ToggleAddSlotUI(slotIdx); });
  };
  if (roomType == Config::E_CREATE_ROOM) return add(DoorPref, *createSlotTrans);
  if (roomType == Config::E_END_ROOM) return add(BusPref, *exitTrans[0]);
  for (const Ref<Node>& place : slotsTrans) add(SlotPref, *place);
}

void PrisonRoom::InitJailer() {
  // Seats are numbered from 0 in each room, but the end room takes its places from the second half
  // of `jailerTran`.
  const int first = roomType == Config::E_END_ROOM ? Config::MAX_JAILER_COUNT : 0;
  for (int seat = 0; seat < Config::MAX_JAILER_COUNT; ++seat) {
    jailers.emplace_back(JailerPref.Instantiate<Jailer>(*jailerTran[first + seat]))->Init(RoomIndex, seat);
  }
}

void PrisonRoom::setRoomData() {
  ShowUI();
  SetGrayScale();
  for (const Ref<Jailer>& seat : jailers) seat->SetActive(isOpend());
  if (isOpend()) {
    setSlot();
  } else {
    OpenBtnPrice->SetText(Quv::Utility::CalculateMoneyToString(OpenPrice()));
  }
  equipManager();
}

// A closed room stands still, in grey.
void PrisonRoom::SetGrayScale() const {
  roomTrans->greyscale = !isOpend();
  for (const auto& animator : roomTrans->GetAllInChildren<Animator>()) animator->speed = isOpend() ? 1 : 0;
}

// Bought slots plus one for sale, up to the maximum. With a maximum of 4, a count of 1 gives 2,
// and a count of 4 gives min(4, 3) + 1 = 4, as nothing is left to sell.
int PrisonRoom::ShownSlotCount() const {
  return std::min(Record().SlotCount, Config::MAX_SLOT_COUNT - 1) + 1;
}

void PrisonRoom::setSlot() {
  // The second bound matters for the create and end rooms, which have a single slot even when the
  // count says 2. `setOpen` leaves open slots alone, so calling this again does not disturb a
  // running cycle.
  for (int i = 0; i < ShownSlotCount() && i < std::ssize(slots); ++i) {
    slots[i]->SetActive(true);
    slots[i]->setOpen();
  }
  if (roomType == Config::E_PHYSICAL_ROOM) ShowSlotPrice();
}

// The cards are seated before the level is refreshed and the automation read. The slots then hear
// the result even if it is unchanged, and a closed room never shows the mark for missing
// automation.
void PrisonRoom::equipManager() {
  const auto seats = Record().Seats();
  for (size_t i = 0; i < jailers.size(); ++i) jailers[i]->EquipJailer(seats[i]);
  RefreshRoomLevel();
  _isAuto = GameRoot::Instance().UserData.isRoomAuto(RoomIndex);
  for (const Ref<PrisonSlot>& slot : slots) slot->setAuto(_isAuto);
  for (const Ref<RoomUI>& panel : roomUI) panel->SetUnAuto(isOpend() && !_isAuto);
}

// Hiding also closes the add-slot window; showing does not open it again.
void PrisonRoom::CheatUI(bool visible) {
  uiVisible_ = visible;
  ShowUI();
  if (!visible) CloseAddSlotUI();
}

RoomUI& PrisonRoom::SidePanel() const {
  return *roomUI[cur_Dir() == E_LEFT ? 0 : 1];
}

// At most one of the two panels is visible, the one on the side the room faces. A closed room
// shows the open button in its place.
void PrisonRoom::ShowUI() const {
  const bool open = isOpend();
  roomUI[0]->SetActive(uiVisible_ && open && cur_Dir() == E_LEFT);
  roomUI[1]->SetActive(uiVisible_ && open && cur_Dir() == E_RIGHT);
  btnOpen->SetActive(uiVisible_ && !open);
}

void PrisonRoom::TutorialCheatUI(bool visible) const {
  for (const Ref<PrisonSlot>& slot : slots) slot->SetNotiUIActive(visible);
}

void PrisonRoom::UpdateSlotPos() const {
  for (const Ref<PrisonSlot>& slot : slots) slot->UpdateSpritePos();
}

void PrisonRoom::CloseAddSlotUI() const {
  AddSlotUI->SetActive(false);
}

void PrisonRoom::JailerEnabled(bool value) const {
  for (const Ref<Jailer>& seat : jailers) seat->setEnabled(value);
}

void PrisonRoom::PlayEquipJailer(int slotIdx, int order) const {
  if (const auto seat = getJailer(slotIdx)) seat->StartAni(order);
}

RoomData& PrisonRoom::Record() const {
  return *GameRoot::RoomData(RoomIndex);
}
bool PrisonRoom::isOpend() const {
  return Record().IsOpend;
}

// Null for an index out of range, which includes index 0 while the art is still loading.
Ref<PrisonSlot> PrisonRoom::getSlot(int idx) const {
  return idx >= 0 && idx < std::ssize(slots) ? slots[idx] : nullptr;
}
Ref<Jailer> PrisonRoom::getJailer(int idx) const {
  return idx >= 0 && idx < std::ssize(jailers) ? jailers[idx] : nullptr;
}

// The lowest idle slot wins. Closed, reserved, waiting and working slots are not idle and are
// passed over.
int PrisonRoom::getEmptySlotIndex() const {
  const auto empty =
      std::ranges::find_if(slots, [](const Ref<PrisonSlot>& slot) { return slot->isEmptySlot(); });
  return empty == slots.end() ? -1 : static_cast<int>(empty - slots.begin());
}

// The slot stops being idle here, so `getEmptySlotIndex` cannot give it to a second item. Unlike
// `getSlot`, a bad index throws.
void PrisonRoom::setSlotEnterWait(int idx) const {
  slots.at(idx)->setWaitEnter();
}

// In the create room, items begin at the door itself.
Vec2 PrisonRoom::getStartTrans() const {
  return (roomType == Config::E_CREATE_ROOM ? createSlotTrans : startTrans)->WorldPosition();
}

Vec2 PrisonRoom::getEndTrans() const {
  return (roomType == Config::E_END_ROOM ? exitTrans[1] : endTrans)->WorldPosition();
}
Vec2 PrisonRoom::getFloorTrans() const {
  return floorTrans->WorldPosition();
}
Vec2 PrisonRoom::getFinishTrans() const {
  return exitTrans[2]->WorldPosition();
}
Vec2 PrisonRoom::getEnterSlotTrans(int idx) const {
  return SlotPoint(enterTrans, RoomIndex, idx);
}
Vec2 PrisonRoom::getSlotTrans(int idx) const {
  return SlotPoint(slotsTrans, RoomIndex, idx);
}
Vec2 PrisonRoom::getWorkSlotTrans(int idx) const {
  return SlotPoint(workTrans, RoomIndex, idx);
}

}  // namespace cellworks
