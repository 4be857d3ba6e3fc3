/*
 * Shows one card with the room it sits in and the room it would move to, and runs the caller's
 * action on confirmation.
 */
#include "cards/equip/PopupCardChange.h"

#include "cards/CardLook.h"
#include "cards/ItemCard.h"
#include "data/CardExtension.h"
#include "engine/templates/Fields.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Image.h"

namespace cellworks {

CELLWORKS_COMPONENT(PopupCardChange);

void PopupCardChange::Bind(Fields& fields) {
  UIBase::Bind(fields);
  CELLWORKS_BIND(fields, cardItem1, cardItem2, beforeRoomIcon, afterRoomIcon, changeBtn);
}

void PopupCardChange::OnCreate() {
  UIBase::OnCreate();
  changeBtn->Clicked.Connect(this, [this] { ChangeManager(); });
}

// Replaces the action and both icons, so it can run again for the next card. The old room is
// looked up here, so call it before the card is unseated.
void PopupCardChange::Init(int mgrIdx, int roomIdx, Action okCb) {
  changeCb = std::move(okCb);
  beforeRoomIcon->sprite = CardLook::RoomIcon(Quv::CardExtension::getEquipRoom(mgrIdx));
  afterRoomIcon->sprite = CardLook::RoomIcon(roomIdx);
  cardItem1->Init(mgrIdx, false);
  cardItem2->Init(mgrIdx, false);
}

}  // namespace cellworks
