/*
 * Draws one manager seat and opens the equip popup on a tap. Init ties the seat to a room,
 * EquipJailer switches between the empty and the seated look, and StartAni pops the figure in. The
 * stand depends on the room, so Init has to run before EquipJailer.
 */
#include "world/rooms/Jailer.h"

#include "app/animation/SpriteAnimatorComponent.h"
#include "app/ui/UISystem.h"
#include "cards/equip/PopupEquipCard.h"
#include "data/Config.h"
#include "data/Tables.h"
#include "engine/animation/Tween.h"
#include "engine/templates/Fields.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Image.h"
#include "guidance/badges/GameNotificationComponent.h"

namespace cellworks {

CELLWORKS_COMPONENT(Jailer);

void Jailer::Bind(Fields& fields) {
  CELLWORKS_BIND(fields, btnJailer, spriteJailer, emptyJailer, standImg);
  // Kept before StartAni sets the scale to 0, as this is the size it grows back to.
  originScale = spriteJailer->GetNode().scale;
}

void Jailer::OnCreate() {
  // Reads roomIdx at the time of the tap, so Init may still set it after this.
  btnJailer->Clicked.Connect(this, [this] { OpenEquipPopup(roomIdx); });
}

void Jailer::Init(int roomIndex, int seat) {
  roomIdx = roomIndex;
  const auto marker = GetNode().GetInChildren<GameNotificationComponent>();
  marker->SetRefIndex(NotificationCategory::CardDeployPossible, roomIdx, seat + 1);
  marker->SetRefIndex(NotificationCategory::EquipCardLevelupPossible, roomIdx, seat + 1);
}

void Jailer::setEnabled(bool enabled) const {
  btnJailer->SetEnabled(enabled);
}

void Jailer::EquipJailer(int idx) {
  jailerIdx = idx;
  const bool seated = jailerIdx > 0;
  // Fetched for an empty seat too, but its fields are read only when a card is seated.
  const Quv::CardData& card = Quv::Tables::GetTable<Quv::Card>().GetData(jailerIdx);
  emptyJailer->SetActive(!seated);
  spriteJailer->SetActive(seated);
  // Stand 1 is for an empty seat, 3 for a card whose buff_object is this very room, and 2 for
  // other cards.
  standImg->sprite = Config::GetIngameIcon(!seated                       ? "Ingame_JailerStand_1"
                                           : card.buff_object == roomIdx ? "Ingame_JailerStand_3"
                                                                         : "Ingame_JailerStand_2");
  if (seated && !card.img.empty()) spriteJailer->PlayCard(card.img);
}

void Jailer::StartAni(int order) const {
  Node& figure = spriteJailer->GetNode();
  figure.SetScale(0);
  ScaleTo(figure, originScale, 0.8f).SetEase(Ease::OutBack).SetDelay(static_cast<float>(order) * 0.5f);
}

void OpenEquipPopup(int roomIdx) {
  Screens().OpenUI<PopupEquipCard>(Screens(), [roomIdx](PopupEquipCard& popup) { popup.Init(roomIdx); });
}

}  // namespace cellworks
