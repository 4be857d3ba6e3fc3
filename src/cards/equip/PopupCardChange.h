#pragma once

#include "app/ui/UIBase.h"

namespace cellworks {

class Image;
class ItemCard;

// Asks before a card leaves one room for another. Confirming does not close it: the opener does that, or asks
// about the next card.
class PopupCardChange : public Quv::UIBase {
 public:
  static constexpr Quv::UIPathAttribute kPath{"UI/Popup/PopupCardChange"};

  void Init(int mgrIdx, int roomIdx, Action okCb);

  void Bind(Fields& fields) override;

 protected:
  void OnCreate() override;

 private:
  void ChangeManager() const { Run(changeCb); }

  Ref<ItemCard> cardItem1, cardItem2;
  Ref<Image> beforeRoomIcon, afterRoomIcon;
  Ref<Button> changeBtn;
  Action changeCb;
};

}  // namespace cellworks
