// The end room's slot: loading, the trip and the delivery.

#include <algorithm>

#include "app/GameRoot.h"
#include "app/Utility.h"
#include "app/UtilityVellory.h"
#include "app/sound/SoundPlayer.h"
#include "data/DefineExtension.h"
#include "engine/animation/Animator.h"
#include "engine/animation/Tween.h"
#include "engine/scene/Scene.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/Slider.h"
#include "state/UserDataSystem.h"
#include "world/effects/GetPoint.h"
#include "world/rooms/PrisonRoom.h"
#include "world/rooms/PrisonSlot.h"

namespace cellworks {

using Quv::Utility::CalculateMoneyToString;

// The resting place is noted before the bus first moves; `DriveBus` measures both ways from it and
// puts the bus back there.
void PrisonSlot::SetUpBus() {
  busPos = busBody->LocalPosition();
  takeOverProgress->SetActive(false);
  busPointAni =
      GetPointEffect.Instantiate<GetPoint>(*busBody->Find("getPointTran"), Template::Start::Inactive);
  busPointAni->GetNode().SetLocalPosition({0, 100});
  setBusMoneyText();
}

void PrisonSlot::PlayBus(std::string_view suffix) const {
  UtilityVellory::ChangeAni(*busFigure, ani_str + std::string(suffix), true);
}

// `Run` is the way out and `In` the way back, where the load bar is hidden. `Bridge_1`, set when a
// load is offered, falls to the default and shows the waiting look at once.
void PrisonSlot::ShowBusState() {
  switch (curState) {
    case E_ANI_STATE::Idle_1: return PlayBus("Idle");
    case E_ANI_STATE::Run: return PlayBus("Run1");
    case E_ANI_STATE::In: takeOverProgress->SetActive(false); return PlayBus("Run2");
    default: return PlayBus("Idle2");
  }
}

// Only an offer that nobody has taken up is withdrawn; a bus already loading or driving goes on.
void PrisonSlot::StopWaiting() {
  if (!isWait()) return;
  cur_state = State::E_IDLE;
  setSlotState(E_ANI_STATE::Idle_1);
}

// A full load takes the whole transfer time, and a partial one its share of it.
void PrisonSlot::LoadBus() {
  const BigInt& stored = GameRoot::Instance().UserData.StoreMoney.Get();
  const BigInt& capacity = room_->CurUpgradeInfo.ObjectValue;
  // The load is fixed here, so money that comes in during the loading waits for the next trip.
  busLoad_ = std::min(stored, capacity);
  // With 250 stored and a capacity of 1000 this is 25, and with 3 stored the quotient 0 is raised
  // to 1, so the bar and the transfer time do not vanish. The first branch also keeps a capacity
  // of 0 away from the division.
  const int percent = stored >= capacity ? 100 : std::max(Saturate32(stored * 100 / capacity), 1);
  const float share = static_cast<float>(percent) / 100;

  // Leaving the waiting state makes `onClickSlot` ignore further taps while the bus loads.
  cur_state = State::E_WAIT_ENTER;
  PlayBus("Ride");
  takeOverProgress->SetActive(true);
  room_->SetViewIntoBus(true);
  const auto show = [this, share](float progress) {
    // Counted in whole percent to stay in integers: a load of 250 at progress 0.5 shows 250 * 50 /
    // 100 = 125.
    const BigInt loaded = busLoad_ * static_cast<int>(progress * 100) / 100;
    takeOverProgress->SetValue(progress * share);
    inBusMoneyText->SetText(CalculateMoneyToString(loaded));
    room_->SetMoveStoreMoney(loaded);
  };
  show(0);
  const float seconds = share * static_cast<float>(DefineValue("money_transfer_time"));
  Animate(room_->OnStage(), seconds, show).OnComplete(this, [this] { Depart(); });
}

// The load is booked before `setBusMoneyText` reads the money in the bus, and the moving part is
// back at 0 before that call refreshes the stored money.
void PrisonSlot::Depart() {
  room_->SetViewIntoBus(false);
  GameRoot::Instance().UserData.AddInBusMoney(busLoad_);
  StartProcessing();
  room_->SetMoveStoreMoney(0);
  setBusMoneyText();
}

// Half of the cycle out one way, and half of it back in from the other.
void PrisonSlot::DriveBus() {
  // With a cycle of 5 seconds each way takes 2.5. The timer restarts at the turn, so the bar adds
  // the first half itself: 1.25 seconds into the return gives (0.5 + 1) / 2 = 0.75.
  const float half = originCooltime * 0.5f;
  if (coolTimer >= half) {
    coolTimer = 0;
    if (curState == E_ANI_STATE::In) {
      busBody->SetLocalPosition(busPos);
      return EndProcessing();
    }
    setSlotState(E_ANI_STATE::In);
  }
  // Read after the possible turn above, so the same frame already places the bus at the start of
  // its return.
  const bool returning = curState == E_ANI_STATE::In;
  const Vec2 slope{Scene::kWidth, Scene::kWidth / 2};
  const float driven = Clamp01(coolTimer / half);
  coolTime->SetValue((driven + (returning ? 1.0f : 0.0f)) / 2);
  busBody->SetLocalPosition(returning ? Lerp(busPos + slope * 1.5f, busPos, driven)
                                      : Lerp(busPos, busPos - slope * 3, driven));
}

void PrisonSlot::EndTrip() {
  busLoad_ = 0;
  SoundPlayer::PlaySound("get_money");
  // The standing look comes before the callback, which may offer a new load and set the waiting
  // look; the other order would overwrite that.
  setSlotState(E_ANI_STATE::Idle_1);
  // The delivery offers the next load, if money remains.
  RunOnce(end_process_end);
}

void PrisonSlot::setBusMoneyText() const {
  UserDataSystem& user = GameRoot::Instance().UserData;
  inBusMoneyText->SetText(CalculateMoneyToString(user.InBusMoney));
  user.RefreshStoreMoney();
}

void PrisonSlot::GetPointShow(const BigInt& earnMoney) const {
  busPointAni->Show(CalculateMoneyToString(earnMoney), false);
}

}  // namespace cellworks
