#pragma once

#include <string>

#include "data/Config.h"
#include "engine/core/BigInt.h"
#include "engine/templates/Template.h"

namespace cellworks {

class Animator;
class Button;
class GetPoint;
class Image;
class Label;
class PrisonRoom;
class Slider;

namespace SpriteAnimation {
class SpriteAnimatorComponent;
}

// Where the line does its work, one cycle at a time: the create room's door, a work slot, or the end room's
// bus. It waits for a tap unless its room is automatic.
class PrisonSlot : public Component {
 public:
  using State = Config::E_SLOT_STATE;
  enum class E_ANI_STATE { Idle_1, Idle_2, Close, Run, In, Open_1, Open_2, Bridge_1 };

  Ref<Button> btnSlot;
  // Seconds; a running cycle follows a change at once.
  float originCooltime = 5;

  void Init(PrisonRoom& room, int idx);
  // Takes state and look from the room's saved record.
  void setSlotData();
  // Hands in an item, or the bus's load, and waits; `callback` runs at the end of the cycle.
  void EnterPrisoner(Action callback);
  void setWaitEnter() { cur_state = State::E_WAIT_ENTER; }
  // Opens a closed slot, provided that the saved record has it as bought.
  void setOpen();
  void onClickSlot();
  void setAuto(bool bAuto);
  void setCloseSlotCb(std::function<void(int)> action) { click_closedSlot = std::move(action); }
  void SetAddSlotDisabled(bool disabled) const;
  // The two sprites live in the map's shared layers, and must be told when the room has moved.
  void UpdateSpritePos() const;
  void SetNotiUIActive(bool value);

  bool isOpendSlot() const { return cur_state != State::E_CLOSED; }
  bool isEmptySlot() const { return cur_state == State::E_IDLE; }
  bool isWaitProcessing() const { return cur_state == State::E_WAIT_ENTER; }
  bool isWait() const { return cur_state == State::E_WAIT; }
  bool isProcessing() const { return cur_state == State::E_PROCESSING; }
  bool isBus() const { return roomType_ == Config::E_ROOMTYPE::E_END_ROOM; }
  // Whether the slot belongs to room 30303.
  bool IsMentalRoom() const;
  // The name that the art of the slot's room goes by.
  const std::string& GetObjectSkinName() const;
  // Which worker look sits at a work seat: the same at every start, another than the other seats', and
  // shifted from one kind of room to the next.
  static int WorkerLook(int roomIdx, int seat);

  // The bus only.
  void setBusMoneyText() const;
  void GetPointShow(const BigInt& earnMoney) const;
  // Withdraws the offer of a load that is no longer there.
  void StopWaiting();

  void Bind(Fields& fields) override;

 private:
  using SpriteAnimator = SpriteAnimation::SpriteAnimatorComponent;

  void OnUpdate() override;
  bool isDoor() const { return roomType_ == Config::E_ROOMTYPE::E_CREATE_ROOM; }
  // Prepares the sprites or the bus, by the kind of the room.
  void setSlotInfo();
  void StartProcessing();
  void EndProcessing();
  // Plays the state's animation; `callback` runs when that is over.
  void setSlotState(E_ANI_STATE state, Action callback = {});

  void SetUpBus();
  void PlayBus(std::string_view suffix) const;
  void ShowBusState();
  void LoadBus();
  void Depart();
  void DriveBus();
  void EndTrip();

  Ref<Button> btnAddSlot;
  Ref<Slider> coolTime;
  Ref<Image> coolTimeFill;
  Ref<Node> autoMarker, objClickNoti, objOpend, objClosed, slotOrigin;
  // The worker is drawn under the back sprite and plays in step with it; the door and the bus have none.
  Ref<SpriteAnimator> frontSprite, backSprite, workerSprite;
  Ref<Node> busBody;
  Ref<Animator> busFigure;
  Ref<Slider> takeOverProgress;
  Ref<Label> inBusMoneyText;
  Template GetPointEffect;
  Ref<GetPoint> busPointAni;

  Ref<PrisonRoom> room_;
  Config::E_ROOMTYPE roomType_ = Config::E_ROOMTYPE::E_PHYSICAL_ROOM;
  int slotIndex = 0;
  State cur_state = State::E_CLOSED;
  E_ANI_STATE curState = E_ANI_STATE::Idle_1;
  // What the slot's animation names begin with, and those of its worker.
  std::string ani_str, worker_str;
  float coolTimer = 0;
  bool isAuto = false;
  bool ShowNotiUI = true;
  Action end_process_end;
  std::function<void(int)> click_closedSlot;
  Vec2 busPos;
  // What the bus is loading or carrying; 0 while it stands.
  BigInt busLoad_;
};

}  // namespace cellworks
