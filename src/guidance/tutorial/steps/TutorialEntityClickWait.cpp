/*
 * Runs a tutorial step that shows a control, marks it and ends when the player taps inside it.
 * Play looks the target up once, by identifier or by kind, keeps it in `target` and then watches
 * it frame by frame. Click finishes the step first and only then hands the tap to the control,
 * through whichever handler it carries. The gate on the target stays off from Play until OnDone
 * turns it on again.
 */
#include "guidance/tutorial/steps/TutorialEntityClickWait.h"

#include "app/services/QuvAnalyticsProp.h"
#include "app/ui/UISystem.h"
#include "app/widgets/ButtonPressed.h"
#include "app/widgets/ContentsOpenComponent.h"
#include "cards/ItemCard.h"
#include "cards/equip/ItemEquipCard.h"
#include "cards/equip/PopupEquipCard.h"
#include "engine/core/Text.h"
#include "engine/input/Input.h"
#include "engine/scene/Scene.h"
#include "engine/templates/Fields.h"
#include "engine/widgets/Button.h"
#include "events/roulette/PopupEventJackpot.h"
#include "guidance/tutorial/TutorialMarker.h"
#include "guidance/tutorial/TutorialRegister.h"
#include "guidance/tutorial/TutorialSystem.h"
#include "guidance/tutorial/steps/Targets.h"
#include "world/book/PopupCollectionInfo.h"
#include "world/rooms/Jailer.h"
#include "world/rooms/PrisonRoom.h"
#include "world/rooms/PrisonSlot.h"
#include "world/rooms/RoomUI.h"

namespace cellworks {
namespace {

// How long a target may be hidden or off the screen before the step gives up.
constexpr float kPatience = 2;

// The card is looked up when the step starts, so the equip popup has to be open by then.
ItemEquipCard& FirstCandidate() {
  return *Need(Screens().GetUI<PopupEquipCard>(), "the equip popup")->GetLoadCardItem(0);
}

ItemEquipCard& FirstSeat() {
  return *Need(Screens().GetUI<PopupEquipCard>(), "the equip popup")->GetEquipCardItem(0);
}

}  // namespace

CELLWORKS_COMPONENT(TutorialEntityClickWait);

void TutorialEntityClickWait::Bind(Fields& fields) {
  TutorialEntity::Bind(fields);
  CELLWORKS_BIND_OPTIONAL(fields, id, id_2, btnType, roomIdx, clickobj, maskTrans, mask, paddingClickObj,
                          paddingPosition, paddingSize, tutoStep);
}

Task TutorialEntityClickWait::Play() {
  target = FindTarget();
  // Comes before the target is shown, while the gate can no longer undo the activation.
  SetGateEnabled(false);
  target->SetActive(true);
  if (clickobj) {
    clickobj->PointAt(*target, paddingClickObj);
    if (mask) maskTrans->Enclose(*target, paddingPosition, paddingSize);
  }
  do {
    co_await NextFrame();
    // A target that leaves the screen gets `kPatience` to come back, and a tap outside its bounds
    // just keeps the loop going.
    if (!InReach()) co_await Expect([this] { return InReach(); }, "a target out of reach", kPatience);
  } while (!Tapped() || !target->Contains(Input::Position()));
  Click();
}

void TutorialEntityClickWait::SetGateEnabled(bool enabled) const {
  if (const auto gate = target ? target->Get<ContentsOpenComponent>() : nullptr) gate->SetEnabled(enabled);
}

// A target that is partly on the screen counts, since only an empty overlap puts it out of reach.
bool TutorialEntityClickWait::InReach() const {
  return target && target->IsActiveInHierarchy() &&
         !target->WorldBounds().Intersection(Scene::ScreenRect()).Empty();
}

Node& TutorialEntityClickWait::FindTarget() const {
  if (id == TutorialIdent::None) return FindCustomTarget();
  // Without an `id_2` to fall back on, the lookup goes on with `id` itself, registered or not.
  if (!tutorial::FindRegister(id) && id_2 != TutorialIdent::None) return *tutorial::Register(id_2)->Target;
  const Ref<TutorialRegister> found = tutorial::Register(id);
  return id == TutorialIdent::Book_1World_1Idx ? tutorial::FirstButton(found->GetNode()) : *found->Target;
}

Node& TutorialEntityClickWait::FindCustomTarget() const {
  switch (btnType) {
    case CustomBtnType::Slot: return tutorial::Room(roomIdx).getSlot(0)->btnSlot->GetNode();
    case CustomBtnType::OpenBtn: return tutorial::Room(roomIdx).btnOpen->GetNode();
    case CustomBtnType::Jailer: return tutorial::Room(roomIdx).getJailer(0)->btnJailer->GetNode();
    case CustomBtnType::UpgradeBtn: return tutorial::Room(roomIdx).SidePanel().UgradeBtn->GetNode();
    case CustomBtnType::UIEquipCard: return FirstCandidate().cardItem->GetNode();
    case CustomBtnType::UIEquipBtn: return FirstCandidate().EquipBtn->GetNode();
    case CustomBtnType::UIEquipedCard: return FirstSeat().cardItem->GetNode();
    case CustomBtnType::UIEquipedCardInfo: return FirstSeat().InfoBtn->GetNode();
    case CustomBtnType::UICardExchangeCard: return tutorial::FirstExchangeCard();
    case CustomBtnType::StakeOutJailer: return tutorial::StakeOutFigure();
    case CustomBtnType::BookObject: return *tutorial::Room(tutorial::LastRoomIdx()).GetIngameBookObj();
  }
  // Reached only when `btnType` holds a value outside the enumerators, as each of them returns
  // above.
  throw MissingObject("missing the kind of target");
}

void TutorialEntityClickWait::Click() {
  // Keeps a second call from passing on the tap and sending the event twice.
  if (Complete) return;
  if (target) {
    if (clickobj) clickobj->SetActive(false);
    if (maskTrans) maskTrans->SetActive(false);
    Done();
    Attempt([this] { ForwardTap(); });
  }
  if (const int scenario = ScenarioNumber(GetNode().Parent()->name)) {
    analytics::SendToAll(FormatText("m_funnel_tutorial_{0}_{1}", scenario, tutoStep));
  }
}

// The first match wins: a ButtonPressed handler, then a plain input click when there is no Button,
// then the button's own signal. The jackpot button runs its popup's method instead of that signal,
// and the collection popup is closed only after the signal has gone out.
void TutorialEntityClickWait::ForwardTap() const {
  if (const auto held = target->Get<ButtonPressed>()) return Run(held->OnPressed);
  const Ref<Button> button = target->Get<Button>();
  if (!button) return Input::Click(*target);
  if (id == TutorialIdent::JackpotBtn) return Screens().GetUI<PopupEventJackpot>()->RunRouletteSameReward();
  button->Clicked.Emit();
  if (id == TutorialIdent::CollectionPopupRewardBtn) Screens().CloseUI<PopupCollectionInfo>();
}

int TutorialEntityClickWait::ScenarioNumber(std::string_view name) {
  int number = 0;
  int found = 0;
  size_t longest = 0;
  for (const std::string_view key : TutorialSystem::kKeys) {
    ++number;
    // A key has to be strictly longer than the best so far, so the earlier of two equal lengths
    // stays. If keys 2 and 5 were "Room" and "RoomUp", the name "RoomUpStep" would match both and
    // give 5.
    if (key.size() <= longest || name.find(key) == std::string_view::npos) continue;
    found = number;
    longest = key.size();
  }
  return found;
}

}  // namespace cellworks
