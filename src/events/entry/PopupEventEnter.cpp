/*
 * Shows the open event's ladder and count-down in the normal game and lets the player in once the
 * event has started. The tick from the base class redraws the time and re-evaluates both buttons,
 * so they change by themselves when the notice runs out or the event ends.
 */
#include "events/entry/PopupEventEnter.h"

#include "app/GameRoot.h"
#include "engine/templates/Fields.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Label.h"
#include "events/EventManager.h"
#include "events/EventRules.h"
#include "events/widgets/ThemedPiece.h"
#include "state/UserDataSystem.h"
#include "world/InGameBase.h"

namespace cellworks {

CELLWORKS_COMPONENT(PopupEventEnter);

void PopupEventEnter::Bind(Fields& fields) {
  LadderPopup::Bind(fields);
  CELLWORKS_BIND(fields, EnterBtn, bgTrans);
}

void PopupEventEnter::OnCreate() {
  LadderPopup::OnCreate();
  EnterBtn->Clicked.Connect(this, [this] { onClickEnterEvent(); });
}

void PopupEventEnter::OnShowBefore() {
  // Taken before the base call, which subscribes DrawEventTime, and that reads this index through
  // CanEnter.
  shownEventIdx_ = event::Open().idx;
  LadderPopup::OnShowBefore();
  // The label is part of the loaded piece, so the time is drawn again on loading rather than left
  // blank until the next tick.
  bgTrans->Load(event::Open().theme,
                [this] { DrawEventTime(GameRoot::Instance().EventManager.EventTimeProperty.Get()); });
  // The event ended while this was loading.
  if (shownEventIdx_ <= 0) After(Showing(), 0, [this] { Hide(); });
}

bool PopupEventEnter::CanEnter() const {
  const GameRoot& root = GameRoot::Instance();
  // An earlier event's data has to be converted and cleared first.
  const bool settled = root.UserData.EventIdx.Get() <= 0 || event::EnteredIsOpen();
  // The index test catches a popup left standing while its event ended and another opened: the
  // ladder on screen would belong to the wrong event.
  return settled && root.EventManager.isStartEvent() && root.EventManager.OpendEvent() == shownEventIdx_;
}

void PopupEventEnter::DrawEventTime(int remainTime) {
  EnterBtn->SetInteractable(CanEnter());
  // A pass belongs to the player's event data, so it can't be had from here before the first
  // entry.
  PassBtn->SetInteractable(CanEnter() && event::EnteredIsOpen());
  if (const auto label = bgTrans->Find<Label>()) label->SetText(event::CountDownText(remainTime));
}

void PopupEventEnter::onClickEnterEvent() {
  // Asked again at the click, as the button's state can be a second old.
  if (!CanEnter() || !ActOnce()) return;
  InGameBase::Instance().StartEventGame();
  Hide();
}

}  // namespace cellworks
