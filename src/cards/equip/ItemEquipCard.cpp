/*
 * Shows one card of the equip popup and turns taps on its buttons into calls on that popup. It
 * keeps no selection itself: the badges are worked out from the popup's current choice and the
 * saved seats, so SetCardInfo has to run again after either changes. Init must come first, as it
 * supplies the card and the room that the rest reads.
 */
#include "cards/equip/ItemEquipCard.h"

#include "app/ui/ToastMessagePopup.h"
#include "cards/CardLook.h"
#include "cards/ItemCard.h"
#include "cards/detail/PopupCardUpgrade.h"
#include "cards/equip/PopupEquipCard.h"
#include "data/CardExtension.h"
#include "data/Tables.h"
#include "engine/templates/Fields.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Image.h"

namespace cellworks {

CELLWORKS_COMPONENT(ItemEquipCard);

void ItemEquipCard::Bind(Fields& fields) {
  CELLWORKS_BIND(fields, cardItem, EquipBtn, UnEquipBtn, InfoBtn, HiringObj, SelectObj, NotMatchObj,
                 PerfectMatchObj, spBuffObj, spBuffRoomImage, TypeIcon);
}

void ItemEquipCard::OnCreate() {
  cardItem->SetItemListener([this](int idx) { OnClickItem(idx); });
  EquipBtn->Clicked.Connect(this, [this] { onClickEquip(); });
  UnEquipBtn->Clicked.Connect(this, [this] { Popup().UnEquipManager(Idx()); });
  InfoBtn->Clicked.Connect(this, [this] { onClickInfo(); });
}

void ItemEquipCard::Init(int cardIdx, int roomIdx, bool isTop) {
  isTopCard = isTop;
  curRoomIdx = roomIdx;
  // This has to precede SetCardInfo, which reads the index back out of cardItem through Idx().
  cardItem->Init(cardIdx, true);
  GetNode().SetContent(cardIdx);
  EquipBtn->SetActive(!isTop);
  UnEquipBtn->SetActive(isTop);
  SetButtonRefresh();
  SetCardInfo();
}

int ItemEquipCard::Idx() const {
  return cardItem->Idx();
}

// Searches up the tree, so the item has to sit below the popup when this is called.
PopupEquipCard& ItemEquipCard::Popup() const {
  return *GetNode().GetInParents<PopupEquipCard>();
}

void ItemEquipCard::SetCardInfo() const {
  const Quv::CardData& card = Quv::Tables::GetTable<Quv::Card>().GetData(Idx());
  const int kind = Quv::Tables::GetTable<Quv::RoomInfo>().GetData(curRoomIdx).card_type;
  const bool fits = card.type == kind;
  const bool special = card.buff_object == curRoomIdx;
  cardItem->SetInfo();

  spBuffObj->SetActive(card.buff_object > 0);
  spBuffObj->color = CardLook::TypeColor(kind);
  spBuffObj->GetNode().greyscale = !special;
  spBuffRoomImage->sprite = CardLook::RoomIcon(card.buff_object);
  PerfectMatchObj->SetActive(special && fits);
  TypeIcon->GetNode().greyscale = !fits;

  const bool selected = Popup().isEquipManager(card.idx);
  const int seatedIn = Quv::CardExtension::getEquipRoom(card.idx);
  // A card saved in this very room does not count as working elsewhere, so its badge goes away
  // once it is taken out of the choice.
  const bool worksElsewhere = seatedIn > 0 && seatedIn != curRoomIdx;
  HiringObj->SetActive(!isTopCard && (selected || (fits && worksElsewhere)));
  NotMatchObj->SetActive(!isTopCard && !selected && !fits);
}

void ItemEquipCard::OnClickItem(int idx) const {
  // The popup leaves this card's row in the list alone, so a second tap there finds the buttons
  // shown and hides them.
  Popup().TurnoffBtns(idx);
  SelectObj->SetActive(!SelectObj->IsActive());
}

void ItemEquipCard::onClickEquip() const {
  // EquipManager does not look for duplicates, so a card that is already chosen has to be stopped
  // here.
  if (Popup().isEquipManager(Idx())) return ShowToast("str_toast_already_selected");
  if (!Popup().EquipManager(Idx())) ShowToast("str_officer_full");
}

void ItemEquipCard::onClickInfo() const {
  PopupCardUpgrade::Open(Idx(), Popup().Showing(), [this] { Popup().RefreshList(); });
}

}  // namespace cellworks
