#pragma once

#include "engine/scene/Node.h"

namespace cellworks {

class Button;
class Image;
class ItemCard;
class PopupEquipCard;

// A card in the list or in a seat of the equip popup. A tap brings up its buttons.
class ItemEquipCard : public Component {
 public:
  Ref<ItemCard> cardItem;
  Ref<Button> EquipBtn, UnEquipBtn, InfoBtn;

  // `isTop` marks a seat.
  void Init(int cardIdx, int roomIdx, bool isTop);
  int Idx() const;
  void SetCardInfo() const;
  // Puts the buttons away.
  void SetButtonRefresh() const { SelectObj->SetActive(false); }

  void Bind(Fields& fields) override;

 protected:
  void OnCreate() override;

 private:
  PopupEquipCard& Popup() const;
  void OnClickItem(int idx) const;
  void onClickEquip() const;
  void onClickInfo() const;

  Ref<Node> HiringObj, SelectObj, NotMatchObj, PerfectMatchObj;
  // Holds the icon of the card's special room.
  Ref<Image> spBuffObj;
  Ref<Image> spBuffRoomImage, TypeIcon;
  int curRoomIdx = 0;
  bool isTopCard = false;
};

}  // namespace cellworks
