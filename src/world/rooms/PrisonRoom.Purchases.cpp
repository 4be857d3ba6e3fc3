// What money buys in a room: its levels, its opening and its slots.

#include <algorithm>

#include "app/GameRoot.h"
#include "app/Utility.h"
#include "app/UtilityVellory.h"
#include "app/services/QuvAnalyticsProp.h"
#include "app/sound/SoundPlayer.h"
#include "app/ui/ToastMessagePopup.h"
#include "app/ui/UISystem.h"
#include "data/DefineExtension.h"
#include "data/LocalizeExtension.h"
#include "data/StageUpgradeExtension.h"
#include "data/Tables.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/Particles.h"
#include "events/EventManager.h"
#include "guidance/tutorial/TutorialSystem.h"
#include "progress/hud/HUDBottom.h"
#include "progress/stages/EventGate.h"
#include "progress/stages/PopupNewRoom.h"
#include "state/RoomLevels.h"
#include "state/User.h"
#include "world/InGameBase.h"
#include "world/rooms/Automation.h"
#include "world/rooms/PrisonRoom.h"
#include "world/rooms/PrisonSlot.h"
#include "world/rooms/RoomObject.h"
#include "world/rooms/RoomUI.h"

namespace cellworks {
namespace {

using Curves = Quv::StageUpgradeExtension;
using Level = Quv::StageUpgradeAlreadyData;
using Quv::Tables;
using Quv::Utility::CalculateMoneyToString;

// Part of the key into the LayerAdd and SlotAdd tables, which hold separate rows for event and
// normal stages.
int StageType() {
  return GameRoot::isEventMode ? 1 : 0;
}

// The levels of one grade; `index` counts the grades from 0.
struct GradeBand {
  int index;
  int first;
  int last;
};

// Finds the band through the first threshold above the level, so the thresholds must be in rising
// order. With thresholds 1, 10 and 25, level 12 gives index 1 and levels 10 to 24, while level 25
// finds nothing above it and gives index 1 with 25 as the last level. A level below the first
// threshold makes the index -1, on which at() throws.
GradeBand BandOf(int level) {
  const std::vector<int>& grades = Curves::GetGradeLevels();
  const auto next = std::ranges::upper_bound(grades, level);
  // The top level closes the band before it.
  const auto start =
      next == grades.end() ? std::max<std::ptrdiff_t>(std::ssize(grades) - 2, 0) : next - grades.begin() - 1;
  return {static_cast<int>(start), grades.at(start), next == grades.end() ? grades.back() : *next - 1};
}

// On the stage at which events open, enough open rooms bring up the introduction.
void IntroduceEventWhenDue() {
  GameRoot& root = GameRoot::Instance();
  if (GameRoot::isEventMode || User().StageIdx.Get() != OpenStage("event_open")) return;
  if (!HasReachedEvents()) return;
  Screens().GetUI<HUDBottom>()->SetButtons();
  // The tutorial needs a running event and a player whose event index is still negative.
  if (root.EventManager.current_opend_event_idx > 0 && root.EventManager.isStartEvent() &&
      User().EventIdx.Get() < 0) {
    root.TutorialSystem.StartTutorial("Nine");
  }
}

// The room may have left the stage by now; the screen is given back all the same.
void ShowNewRoom(const Ref<PrisonRoom>& room) {
  InGameBase& scene = InGameBase::Instance();
  // Undoes the lock set in onClickOpen. It comes before the check of the room, so that the player
  // is not locked out when the room is gone.
  Screens().LockScreen(false);
  if (!room) return scene.ScrollUIHide(false);
  Screens().OpenUI<PopupNewRoom>(
      scene, [roomIdx = room->RoomIndex](PopupNewRoom& popup) { popup.Show(roomIdx); },
      [&scene, room] {
        scene.ScrollUIHide(false);
        // Checked a second time, because the room can also go while the popup is open.
        if (room) room->CheatUI(true);
        IntroduceEventWhenDue();
      });
}

}  // namespace

// A level without data gives an empty Level, so callers get a value in either case.
Level PrisonRoom::GetStageUpgradeData(int level) const {
  return BuffedRoomLevel(RoomIndex, level).value_or(Level{});
}

// Joins several levels into one offer for as long as the summed price stays below the player's
// money. With prices 10, 20 and 40 and money of 50, it offers two levels for 30, since 70 is too
// much. The first level is offered even if it is too dear. A negative endLevel means one level
// only. Object value and speed stay those of the starting level.
Level PrisonRoom::GetStageUpgradeDataMax(int level, int endLevel) const {
  Level offer = GetStageUpgradeData(level);
  const int end = std::min(endLevel < 0 ? level + 1 : endLevel, Curves::GetMaxLevel());
  for (int further = level + 1; further < end; ++further) {
    const Level step = GetStageUpgradeData(further);
    BigInt total = offer.UpgradePrice + step.UpgradePrice;
    if (total >= User().Money.Get()) break;
    offer.nextLevel = step.nextLevel;
    offer.UpgradePrice = std::move(total);
  }
  return offer;
}

void PrisonRoom::RefreshRoomLevel() {
  ChangeRoomLevel(Record().Level);
}

void PrisonRoom::ChangeRoomLevel(int level) {
  level = std::max(level, 1);
  // Serves two ends: the range that the panels show, and the limit for buy-max. The sum below is
  // done in 64 bits and then clamped, so a very high last level cannot overflow.
  const GradeBand band = BandOf(level);
  // Buy-max stops at the first level of the next grade.
  CurUpgradeInfo =
      GetStageUpgradeDataMax(level, User().isMaxUpgrade.Get() ? Saturate32(band.last + int64_t{1}) : -1);

  const Level& now = CurUpgradeInfo;
  const std::string price = CalculateMoneyToString(now.UpgradePrice);
  const std::string value = CalculateMoneyToString(now.ObjectValue);
  const std::string cycle = Quv::Utility::CycleTimeToString(now.ProductionSpeed);
  for (const Ref<RoomUI>& panel : roomUI) {
    panel->SetUpgradePrice(price);
    // True when the price is out of reach or there is no higher level to buy.
    panel->ChangeBtnState(User().Money.Get() < now.UpgradePrice || level >= Curves::GetMaxLevel());
    panel->SetLevel(level, now.nextLevel, band.first, band.last);
    panel->SetObjectValue(value);
    panel->SetSpeed(cycle, now.ProductionSpeed <= static_cast<float>(m_roomInfo->min_speed));
  }
  for (const Ref<PrisonSlot>& slot : slots) slot->originCooltime = now.ProductionSpeed;
  // Bands 0 and 1 both pass 1, so the object looks the same in the first two grades.
  if (m_roomObject) m_roomObject->ShowGrades(std::max(band.index, 1));
}

// Brings what depends on the player's money up to date: the slot button, the opening button and
// the level offer. The offer is worked out again as well, because under buy-max its size depends
// on the money.
void PrisonRoom::ChangeMoney() {
  const BigInt& money = User().Money.Get();
  AddSlotBtn->SetInteractable(money >= needSlotAddPrice);
  for (const Ref<PrisonSlot>& slot : slots) slot->SetAddSlotDisabled(!AddSlotBtn->IsInteractable());
  if (!isOpend()) btnOpen->SetInteractable(money >= OpenPrice());
  RefreshRoomLevel();
}

void PrisonRoom::ShowRoomEffect() const {
  if (!m_roomObject) return;
  Node& effect = UpgradeFxPref.Instantiate(*fxTrans);
  Particles::PlayAll(effect);
  // Removes the effect after three times the duration of its particles.
  effect.DestroyAfter(3 * effect.GetInChildren<Particles>()->Duration());
}

void PrisonRoom::CheckLevelUp(int targetLevel, Action cb) const {
  ConfirmLosingAutomation(RoomIndex, targetLevel, std::move(cb));
}

// Reaching the first level of a grade is celebrated, and pays hotdogs.
void PrisonRoom::ShowRoomStepUpgrade() {
  // Only a level with a row of its own in the table starts a grade; on other levels the method
  // ends here.
  const auto* grade =
      Tables::GetTable<Quv::StageUpgrade>().Find(Record().Level, Curves::GetUpgradeTragetStage());
  if (!grade) return;
  const bool inEvent = GameRoot::isEventMode;
  const bool isEndRoom = roomType == Config::E_END_ROOM;
  InGameBase& scene = InGameBase::Instance();
  for (const Ref<RoomUI>& panel : roomUI) panel->ButtonPressedCancel();
  scene.GotoRoom(RoomIndex);
  // Stays set, like the disabled jailers, until the balloon's finish callback runs restore.
  scene.SetPresenting(true);
  JailerEnabled(false);

  const auto showBonus = [=, this, &scene](const Ref<Image>& icon) {
    scene.ShowSmallToast(
        Localized(isEndRoom ? "str_gradeup_notice_3" : "str_gradeup_notice_2", grade->value_grade_bonus),
        getScrollTrans());
    // The balloon has set the buff's icon before it runs this step, so the end room can replace it
    // with the bus money.
    if (isEndRoom)
      icon->sprite =
          Config::GetDynamicIcon(inEvent ? Config::EventBusMoneyIconName : Config::BusMoneyIconName);
  };
  const auto showRank = [this, &scene](const Ref<Image>& /*none*/) {
    scene.ShowSmallToast(Localized("str_gradeup_notice_1", Localized(m_roomInfo->name)), getScrollTrans());
  };
  // Passed without Guard and with its own check of the room, so that the scene stops presenting
  // even when the room is gone.
  const auto restore = [&scene, room = Ref(this)] {
    scene.SetPresenting(false);
    if (room) room->JailerEnabled(true);
  };
  // The first text comes up at once with the rank toast, as the last step belongs to the text; the
  // buff and its toast follow. The bonus is passed in hundredths, so 2 becomes 200 and is shown as
  // 2 again.
  scene.ShowEffectUpBalloon(
      getNotiTrans(), "", {{Config::Increase_Value, Saturate32(grade->value_grade_bonus * int64_t{100})}},
      {Guard(disposables, showBonus), Guard(disposables, showRank)}, restore, Localized("str_rankup_short"));
  UtilityVellory::PlayGoodsEffect(GetNode().WorldPosition(), Config::Currency,
                                  inEvent ? Config::EVENT_HOTDOG_ITEM_IDX : Config::HOTDOG_ITEM_IDX,
                                  DefineValue("upgrade_reward_hotdog"));
  if (inEvent) equipManager();
}

// Multiplies the layer's factor for this type of stage by the layer's cost on the current stage.
BigInt PrisonRoom::OpenPrice() const {
  return Tables::GetTable<Quv::LayerAdd>().GetData(m_realOrder, StageType()).room_build_add *
         Tables::GetTable<Quv::StageInfo>().GetData(GameRoot::CurStageIdx(), m_realOrder).layer_cost;
}

void PrisonRoom::onClickOpen() {
  if (isOpend()) return;
  if (OpenPrice() > User().Money.Get()) return ShowNoMoneyToast();
  analytics::SendWithStage("m_open_layer", {{"layer", std::to_string(m_realOrder)}});

  InGameBase& scene = InGameBase::Instance();
  // Payment and opening go into one save, so that neither is stored without the other.
  User().SaveTogether([&] {
    User().ConsumMoney(OpenPrice());
    scene.OpenRoom(RoomIndex);
  });
  scene.GotoRoom(RoomIndex);
  scene.ScrollUIHide(true);
  // Locked until ShowNewRoom, which ShowOpenRoomEffect runs after the effect, or at once without a
  // room object.
  Screens().LockScreen(true);
  setRoomData();
  CheatUI(false);
  // Holds a Ref and not a bare pointer, because the room may leave while the effect plays.
  ShowOpenRoomEffect([room = Ref(this)] { ShowNewRoom(room); });
}

void PrisonRoom::ShowOpenRoomEffect(Action func) const {
  // The callback must run on this path too, since it unlocks the screen.
  if (!m_roomObject) return func();
  constexpr float kSeconds = 1.5f;
  Node& effect = OpenFxPref.Instantiate(*fxOpenTrans);
  SoundPlayer::PlaySound("open_room");
  Particles::PlayAll(effect);
  effect.DestroyAfter(kSeconds);
  // The timer belongs to the scene and not to the room, so the callback still comes if the room is
  // gone.
  After(InGameBase::Instance(), kSeconds, std::move(func));
}

void PrisonRoom::ShowSlotPrice() {
  // The price of the next slot is a percentage of the opening price: 150 percent of 2000 makes
  // 3000. Multiplying before dividing avoids losing the fraction early.
  const BigInt& percent =
      Tables::GetTable<Quv::SlotAdd>().GetData(ShownSlotCount() - 1, StageType()).slot_cost_add;
  needSlotAddPrice = std::max(OpenPrice() * percent / 100, BigInt());
  AddSlotPrice->SetText(CalculateMoneyToString(needSlotAddPrice));
  // Has to follow the new price, which it compares with the player's money.
  ChangeMoney();
}

// One box serves all the slots. It is moved to the given slot and its visibility is flipped, so
// the next call hides it again.
void PrisonRoom::ToggleAddSlotUI(int slotIdx) {
  AddSlotUI->SetParent(*slotsTrans.at(slotIdx));
  AddSlotUI->SetLocalPosition({});
  AddSlotUI->SetActive(!AddSlotUI->IsActive());
}

void PrisonRoom::onClickAddSlot() {
  if (Record().SlotCount >= Config::MAX_SLOT_COUNT) return;
  if (needSlotAddPrice > User().Money.Get()) return ShowNoMoneyToast();
  CloseAddSlotUI();
  // Paid and opened in one save, as in onClickOpen.
  User().SaveTogether([this] {
    User().ConsumMoney(needSlotAddPrice);
    InGameBase::Instance().OpendSlot(RoomIndex);
  });
}

}  // namespace cellworks
