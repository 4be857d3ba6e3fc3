/*
 * Runs a slot's work cycle as a small state machine: an item or load is handed in by
 * `EnterPrisoner`, a tap or the automation passes through `onClickSlot`, `StartProcessing` begins
 * the cycle, `OnUpdate` counts it and `EndProcessing` closes it. The door has no item to wait for
 * and creates one at the end of its cycle. `cur_state` decides what may happen next, while
 * `curState` only names the animation on show. The bus shares these steps but branches off to its
 * own loading and driving.
 */
#include "world/rooms/PrisonSlot.h"

#include <array>

#include "app/GameRoot.h"
#include "app/animation/SpriteAnimatorComponent.h"
#include "app/sound/SoundPlayer.h"
#include "data/Tables.h"
#include "engine/animation/Animator.h"
#include "engine/core/Text.h"
#include "engine/core/Time.h"
#include "engine/templates/Fields.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/Slider.h"
#include "state/records/RoomRecords.h"
#include "world/InGameBase.h"
#include "world/rooms/PrisonRoom.h"

namespace cellworks {
namespace {

using Ani = PrisonSlot::E_ANI_STATE;

constexpr int kMentalRoomIdx = 30303;

// In the order of `E_ANI_STATE`.
constexpr std::array kAniNames{"Idle_1", "Idle_2", "Close", "Run", "In", "Open_1", "Open_2", "Bridge_1"};

// Each sprite gets the animations for the whole name list up front, so `setSlotState` can switch
// to a state by name alone.
void Prepare(SpriteAnimation::SpriteAnimatorComponent& animator, const std::string& atlas) {
  animator.InitAtlas(atlas);
  for (const char* state : kAniNames) animator.InitAnimation(atlas, state);
  animator.DeleteAtlas();
}

}  // namespace

CELLWORKS_COMPONENT(PrisonSlot);

void PrisonSlot::Bind(Fields& fields) {
  CELLWORKS_BIND(fields, btnSlot, coolTime, coolTimeFill, autoMarker, objClickNoti, objOpend);
  // Which of these are bound depends on the kind of slot. Door and work slots need `frontSprite`,
  // a back sprite also needs `slotOrigin`, and the bus needs the whole next line.
  CELLWORKS_BIND_OPTIONAL(fields, btnAddSlot, objClosed, slotOrigin, frontSprite, backSprite, workerSprite);
  CELLWORKS_BIND_OPTIONAL(fields, busBody, busFigure, takeOverProgress, inBusMoneyText, GetPointEffect);
}

// The order counts: `isBus` and `isDoor` read the room type, `setSlotInfo` builds the animation
// names from it, and `setSlotData` then plays one of them.
void PrisonSlot::Init(PrisonRoom& room, int idx) {
  room_ = room;
  roomType_ = room.GetRoomType();
  slotIndex = idx;
  GetNode().name = FormatText("Slot{0}", idx);
  for (const Ref<Button>& button : {btnSlot, btnAddSlot}) {
    if (button) button->Clicked.Connect(this, [this] { onClickSlot(); });
  }
  setSlotInfo();
  setSlotData();
}

bool PrisonSlot::IsMentalRoom() const {
  return room_->RoomIndex == kMentalRoomIdx;
}

int PrisonSlot::WorkerLook(int roomIdx, int seat) {
  constexpr int kLooks = Config::WORKER_LOOKS;
  // Kinds of room next to each other on a map differ by one or two in their index; a shift of four leaves
  // such neighbours at most two cats in common.
  constexpr int kShift = 4;
  // The first remainder keeps the product small, and the last step lifts a negative result into
  // range: with 10 looks, room -3 and seat 0 give -12 % 10 = -2, then 8.
  return ((roomIdx % kLooks * kShift + seat) % kLooks + kLooks) % kLooks;
}

const std::string& PrisonSlot::GetObjectSkinName() const {
  return Quv::Tables::GetTable<Quv::RoomInfo>().GetData(room_->RoomIndex).room_name;
}

void PrisonSlot::setSlotInfo() {
  const std::string& roomName = GetObjectSkinName();
  if (isBus()) {
    ani_str = roomName + '_';
    SetUpBus();
  } else {
    ani_str = isDoor() ? Config::STR_CREATE_SLOT_ANI : FormatText(Config::STR_SLOT_ANI, roomName);
    // The atlas name is `ani_str` without its last character, which only joins it to the name of a
    // state.
    Prepare(*frontSprite, ani_str.substr(0, ani_str.size() - 1));
  }
  if (backSprite) {
    Prepare(*backSprite, ani_str + "Back");
    // Items pass between back and front, so they go into the map's layers behind and in front of all items.
    if (workerSprite) {
      worker_str = FormatText(Config::STR_WORKER_ANI, WorkerLook(room_->RoomIndex, slotIndex));
      Prepare(*workerSprite, worker_str.substr(0, worker_str.size() - 1));
      workerSprite->GetNode().SetParent(InGameBase::Instance().SlotBackTF());
    }
    backSprite->GetNode().SetParent(InGameBase::Instance().SlotBackTF());
    frontSprite->GetNode().SetParent(InGameBase::Instance().SlotFrontTF());
    // Outside the room's node the sprites no longer follow it, so they are placed at once.
    UpdateSpritePos();
  }
}

// A slot that is already open is left alone, because `setSlotData` would throw away its current
// state.
void PrisonSlot::setOpen() {
  if (!isOpendSlot()) setSlotData();
}

void PrisonSlot::setSlotData() {
  const auto record = GameRoot::RoomData(room_->RoomIndex);
  // With a slot count of 2, slots 0 and 1 are open. Slot 2 can be shown too, but closed, with its
  // for-sale look as long as the room itself is open.
  const bool open = record->IsOpend && slotIndex < record->SlotCount;
  cur_state = !open ? State::E_CLOSED : isDoor() ? State::E_WAIT : State::E_IDLE;
  objOpend->SetActive(open);
  if (objClosed) objClosed->SetActive(!open && record->IsOpend);
  // Switched one by one, since sprites moved to the map's layers are not hidden along with the
  // slot's own nodes.
  for (const Ref<SpriteAnimator>& sprite : {frontSprite, backSprite, workerSprite}) {
    if (sprite) sprite->SetActive(open);
  }
  coolTime->SetActive(false);
  if (!open) return;

  setSlotState(Ani::Idle_1);
  if (isDoor()) isAuto ? StartProcessing() : setSlotState(Ani::Idle_2);
}

void PrisonSlot::setSlotState(E_ANI_STATE state, Action callback) {
  curState = state;
  // The bus returns here, so a callback given for it is dropped and its steps must not depend on
  // one.
  if (isBus()) return ShowBusState();

  // The enum value is the index into the name list, so a new state needs its name at the same
  // position.
  const std::string name = kAniNames[static_cast<size_t>(state)];
  const bool loops = state == Ani::Run || (!isDoor() && (state == Ani::Idle_1 || state == Ani::Idle_2));
  // Clearing this first keeps the callback of an interrupted animation from running after the new
  // one. The front sprite alone reports the end.
  frontSprite->Complete = nullptr;
  if (callback) frontSprite->Complete = Guard(this, [callback = std::move(callback)](auto&) { callback(); });
  frontSprite->SetAnimation(ani_str, name, loops);
  if (backSprite) backSprite->SetAnimation(ani_str + "Back_", name, loops);
  if (workerSprite) workerSprite->SetAnimation(worker_str, name, loops);
}

void PrisonSlot::OnUpdate() {
  // The tap marker is shown only where a tap is needed.
  if (ShowNotiUI) objClickNoti->SetActive(isWait() && !isAuto);
  if (!isProcessing()) return;
  coolTimer += Time::Delta();
  if (isBus()) return DriveBus();
  if (coolTimer < originCooltime) return coolTime->SetValue(coolTimer / originCooltime);
  // `StartProcessing` does not reset the timer, so the next cycle relies on it being zeroed here.
  // Time beyond the end of the cycle is not carried over.
  coolTimer = 0;
  EndProcessing();
}

void PrisonSlot::StartProcessing() {
  cur_state = State::E_PROCESSING;
  coolTime->SetActive(true);
  coolTime->SetValue(0);
  setSlotState(Ani::Run);
}

// The new state is set before the callback runs, so that an item handed in from there is not
// overwritten. A work slot is thus free while `Close` still plays; a new item replaces that
// animation together with its step to `Idle_1`.
void PrisonSlot::EndProcessing() {
  cur_state = isDoor() ? State::E_WAIT : State::E_IDLE;
  coolTime->SetActive(false);
  if (isBus()) return EndTrip();
  if (isDoor()) {
    InGameBase::Instance().CreatePrisoner();
    setSlotState(Ani::Close, [this] { isAuto ? StartProcessing() : setSlotState(Ani::Idle_2); });
  } else {
    RunOnce(end_process_end);
    setSlotState(Ani::Close, [this] { setSlotState(Ani::Idle_1); });
  }
}

void PrisonSlot::EnterPrisoner(Action callback) {
  cur_state = State::E_WAIT;
  end_process_end = std::move(callback);
  setSlotState(Ani::Bridge_1, [this] { setSlotState(Ani::Idle_2); });
  // The state and callback are already in place, so an automatic slot acts as if tapped; in a work
  // slot, `Open_1` cuts the bridge animation short.
  if (isAuto) onClickSlot();
}

// The automation comes through here too, hence the sound for manual taps only. A closed slot
// reports its index to the room instead, and a work slot starts its cycle after the opening
// animation has ended.
void PrisonSlot::onClickSlot() {
  if (!isOpendSlot()) return Run(click_closedSlot, slotIndex);
  if (!isWait()) return;
  if (!isAuto) SoundPlayer::PlaySound("slot");
  if (isDoor()) return StartProcessing();
  if (isBus()) return LoadBus();
  setSlotState(isAuto ? Ani::Open_1 : Ani::Open_2, [this] { StartProcessing(); });
}

void PrisonSlot::setAuto(bool bAuto) {
  isAuto = bAuto;
  coolTimeFill->color = Config::GetColor(isAuto ? "AutoCoolTime_Progress_Fill" : "CoolTime_Progress_Fill");
  autoMarker->SetActive(isAuto && !isDoor());
  btnSlot->SetEnabled(!isAuto);

  // A cycle under way in a work slot or the bus runs on through either change. Turning automation
  // on starts a waiting slot at once; turning it off returns one to its waiting look.
  if (!isAuto) {
    if (isWait()) setSlotState(Ani::Idle_2);
  } else if (isDoor()) {
    StartProcessing();
  } else if (isWait()) {
    onClickSlot();
  } else if (isEmptySlot()) {
    setSlotState(Ani::Idle_1);
  }
}

void PrisonSlot::SetAddSlotDisabled(bool disabled) const {
  if (btnAddSlot) btnAddSlot->SetLooksDisabled(disabled);
}

void PrisonSlot::UpdateSpritePos() const {
  // Without a back sprite nothing was moved to the map's layers, and the slot's picture follows
  // the room by itself.
  if (!backSprite) return;
  for (const Ref<SpriteAnimator>& sprite : {frontSprite, backSprite, workerSprite}) {
    if (!sprite) continue;
    sprite->GetNode().SetWorldPosition(slotOrigin->WorldPosition());
    sprite->GetNode().scale.x = static_cast<float>(room_->cur_Dir());
  }
}

void PrisonSlot::SetNotiUIActive(bool value) {
  ShowNotiUI = value;
  // Hidden here because `OnUpdate` no longer touches the marker once the flag is off; when it is
  // on again, the next update decides.
  if (!value) objClickNoti->SetActive(false);
}

}  // namespace cellworks
