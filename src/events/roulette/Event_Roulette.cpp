/*
 * Runs the coin machine of the event's roulette room as a timed cycle and keeps its seats, level
 * panels and buttons in step with the user data. Init wires everything and ends in EquipJailer,
 * which judges level and automation. A tap or automation enters through onClickSlot, OnUpdate
 * advances the cycle, and EndCycle pays the batch and starts again if the room is automatic.
 * SetProcessing is the one place that switches between idle and running, so timer, bar and
 * animation change together.
 */
#include "events/roulette/Event_Roulette.h"

#include <algorithm>

#include "app/GameRoot.h"
#include "app/Utility.h"
#include "app/UtilityVellory.h"
#include "app/rewards/RewardIcons.h"
#include "app/sound/SoundPlayer.h"
#include "app/ui/UISystem.h"
#include "data/StageInfoExtension.h"
#include "data/Tables.h"
#include "engine/animation/Animator.h"
#include "engine/core/Time.h"
#include "engine/scene/Scene.h"
#include "engine/templates/Fields.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Label.h"
#include "events/EventRules.h"
#include "events/roulette/PopupEventRoulette.h"
#include "state/RoomLevels.h"
#include "state/User.h"
#include "world/InGameBase.h"
#include "world/effects/GetPoint.h"
#include "world/rooms/Automation.h"
#include "world/rooms/Jailer.h"
#include "world/rooms/RoomUI.h"

namespace cellworks {
namespace {

using Quv::Tables;
using Quv::Utility::CalculateMoneyToString;

// How long SetDir keeps both level panels hidden before it shows one.
constexpr float kPanelDelay = 2.5f;

}  // namespace

CELLWORKS_COMPONENT(Event_Roulette);

void Event_Roulette::Bind(Fields& fields) {
  CELLWORKS_BIND(fields, jailers, btnSlot, coolTime, autoMarker_, objClickNoti, objWalk, slotSpine,
                 rouletteCoinTxt, haveRouletteCoinTxt, RouletteBtn, EmptyRouletteBtn, uiTrans, scrollTrans,
                 notiTrans, rouletteCoin, getPointEff);
}

void Event_Roulette::Init() {
  // Set first, since the seats, the panels and the animation names in SetProcessing all go by this
  // index.
  roomIdx_ = event::Entered().roulette_idx;
  rouletteCoin->sprite = RouletteCoinIcon();
  for (int seat = 0; seat < std::ssize(jailers); ++seat) jailers[seat]->Init(roomIdx_, seat);
  btnSlot->Clicked.Connect(this, [this] { onClickSlot(); });
  for (const Ref<Button>& button : {RouletteBtn, EmptyRouletteBtn}) {
    button->Clicked.Connect(this, [] { Screens().OpenUI<PopupEventRoulette>(); });
  }

  // The panels are those of the row after the end room.
  const int row = static_cast<int>(Quv::StageInfoExtension::GetRooms(GameRoot::CurStageIdx()).size());
  // SetDir relies on this order: index 0 serves direction 1, and index 1 direction -1.
  roomUI = {InGameBase::Instance().GetRoomUI(row, 1), InGameBase::Instance().GetRoomUI(row, -1)};
  for (const Ref<RoomUI>& panel : roomUI) {
    panel->Set(roomIdx_);
    // An upgrade can change the automation as well as the level, so the whole room is judged
    // again.
    panel->upgradeCb = Guard(this, [this] { CheckRouletteAuto(); });
    panel->beforeUpgradeCb =
        Guard(this, [this](int targetLevel, Action cb) { CheckLevelUp(targetLevel, std::move(cb)); });
  }

  // The idle state has to be set before EquipJailer below, which may start an automatic cycle that
  // this call would stop.
  SetProcessing(false);
  UserDataSystem& user = User();
  // Money matters here because it decides whether the upgrade can be afforded.
  user.Money.OnChange(this, [this] { ChangeRoomLevel(); });
  user.EvtRouletteData.LevelProperty.OnChange(this, [this] { ChangeRoomLevel(); });
  user.EvtRouletteData.RouletteCntProperty.OnChange(this, [this] { ChangeRouletteCoin(); });
  user.EvtRouletteCoin.Subscribe(this, [this] { ChangeRouletteCoin(); });
  EquipJailer();
}

void Event_Roulette::CheckLevelUp(int targetLevel, Action cb) const {
  ConfirmLosingAutomation(roomIdx_, targetLevel, std::move(cb));
}

void Event_Roulette::SetDir(int dir) {
  // A direction of -1 mirrors the room through a negative scale.
  GetNode().scale.x = static_cast<float>(dir);
  for (const Ref<RoomUI>& panel : roomUI) panel->SetActive(false);
  // Drops a pending panel, so that two quick turns do not end with both panels on show.
  panelDelay_.Clear();
  After(panelDelay_, kPanelDelay, [this, dir] {
    const Ref<RoomUI>& panel = roomUI[dir == 1 ? 0 : 1];
    // The anchor is read after the delay, when the room has come to its final place.
    panel->GetNode().SetWorldPosition(uiTrans->WorldPosition());
    panel->SetActive(true);
  });
}

void Event_Roulette::ChangeRouletteCoin() const {
  const BigInt& coins = User().EvtRouletteCoin.Get();
  const BigInt price = event::SpinPrice();
  // Coins equal to the price are enough. Below it RouletteBtn goes dead and EmptyRouletteBtn
  // appears, which opens the same popup.
  RouletteBtn->SetInteractable(coins >= price);
  EmptyRouletteBtn->SetActive(coins < price);
  haveRouletteCoinTxt->SetText(CalculateMoneyToString(coins));
  rouletteCoinTxt->SetText("/" + CalculateMoneyToString(price));
}

void Event_Roulette::ChangeRoomLevel() {
  // A level of 0 is shown and produces as level 1.
  const int level = std::max(User().EvtRouletteData.Level, 1);
  CurUpgradeInfo = BuffedRouletteLevel(roomIdx_, level);
  // This also replaces a duration given through SetMaxCooltime, at each change of money, level or
  // seats.
  originCooltime = CurUpgradeInfo.ProductionSpeed;

  // The table's length is the highest level: with 20 rows, level 20 has no upgrade left.
  const bool isLast = level >= std::ssize(Tables::GetTable<Quv::RouletteUpgrade>().DataList());
  const auto fastest = static_cast<float>(Tables::GetTable<Quv::RoomInfo>().GetData(roomIdx_).min_speed);
  for (const Ref<RoomUI>& panel : roomUI) {
    panel->SetUpgradePrice(CalculateMoneyToString(CurUpgradeInfo.UpgradePrice));
    panel->ChangeBtnState(isLast || User().Money.Get() < CurUpgradeInfo.UpgradePrice);
    panel->SetLevel(level, CurUpgradeInfo.nextLevel, level, level);
    panel->SetObjectValue(CalculateMoneyToString(CurUpgradeInfo.ObjectValue));
    panel->SetSpeed(Quv::Utility::CycleTimeToString(originCooltime), originCooltime <= fastest);
  }
}

void Event_Roulette::EquipJailer() {
  const auto cards = User().EvtRouletteData.Seats();
  for (size_t seat = 0; seat < jailers.size(); ++seat) jailers[seat]->EquipJailer(cards[seat]);
  // Comes before the automatic start below, so that a new cycle runs with the current duration and
  // yield.
  ChangeRoomLevel();

  isAuto = User().isRoomAuto(roomIdx_);
  coolTime->color = Config::GetColor(isAuto ? "AutoCoolTime_Progress_Fill" : "CoolTime_Progress_Fill");
  autoMarker_->SetActive(isAuto);
  btnSlot->SetEnabled(!isAuto);
  for (const Ref<RoomUI>& panel : roomUI) panel->SetUnAuto(!isAuto);
  // If a cycle is already running, onClickSlot returns and the cycle goes on undisturbed.
  if (isAuto) onClickSlot();
}

void Event_Roulette::JailerEnabled(bool value) const {
  for (const Ref<Jailer>& jailer : jailers) jailer->setEnabled(value);
}

void Event_Roulette::PlayEquipJailer(int slotIdx, int order) const {
  jailers.at(slotIdx)->StartAni(order);
}

Ref<Node> Event_Roulette::GetSlot() const {
  return slotSpine->GetNode();
}

void Event_Roulette::GetPointShow(const std::string& earnMoney) const {
  getPointEff->SetActive(true);
  getPointEff->Show(earnMoney, true);
}

void Event_Roulette::onClickSlot() {
  if (processing_) return;
  // Automatic cycles stay silent; only a tap is heard.
  if (!isAuto) SoundPlayer::PlaySound("slot");
  SetProcessing(true);
}

void Event_Roulette::SetProcessing(bool processing) {
  processing_ = processing;
  // Each switch rewinds the timer, so passing true during a cycle starts it over.
  coolTimer = 0;
  coolTime->GetNode().Parent()->SetActive(processing);
  if (processing) DrawProgress(0);
  const std::string& roomName = Tables::GetTable<Quv::RoomInfo>().GetData(roomIdx_).room_name;
  UtilityVellory::ChangeAni(*slotSpine, roomName + (processing ? "_Ride" : "_Idle2"), true);
}

void Event_Roulette::DrawProgress(float progress) const {
  coolTime->fill = progress;
  // The walker starts 1.25 screen widths away and reaches the origin as the bar fills. On a screen
  // 1000 wide, half progress gives a distance of 625 and the position (-625, 312.5).
  const float distance = 1.25f * Scene::ScreenSize().x * (1 - progress);
  objWalk->SetLocalPosition({-distance, distance / 2});
}

void Event_Roulette::OnUpdate() {
  objClickNoti->SetActive(ShowNotiUI && !processing_ && !isAuto);
  if (!processing_) return;
  coolTimer += Time::Delta();
  // Ending here also keeps a duration of 0 from reaching the division below. One frame pays one
  // batch at most, and time beyond the duration is not carried into the next cycle.
  if (coolTimer >= originCooltime) return EndCycle();
  DrawProgress(coolTimer / originCooltime);
}

void Event_Roulette::EndCycle() {
  // An automatic room goes straight into its next cycle, while the others fall idle until a tap.
  SetProcessing(isAuto);
  // The yield is read at the end, so an upgrade bought during the cycle already counts for this
  // batch.
  User().EarnRouletteCoin(CurUpgradeInfo.ObjectValue);
  GetPointShow(CalculateMoneyToString(CurUpgradeInfo.ObjectValue));
}

}  // namespace cellworks
