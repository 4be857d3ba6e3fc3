#pragma once

#include "events/ladder/LadderPopup.h"

namespace cellworks {

class ThemedPiece;

// The event's front door in the normal game.
class PopupEventEnter : public LadderPopup {
 public:
  static constexpr Quv::UIPathAttribute kPath{"UI/Popup/PopupEventEnter"};

  void Bind(Fields& fields) override;

 protected:
  void OnCreate() override;
  void OnShowBefore() override;
  void DrawEventTime(int remainTime) override;

 private:
  bool CanEnter() const;
  void onClickEnterEvent();

  Ref<Button> EnterBtn;
  // Its label is the count-down.
  Ref<ThemedPiece> bgTrans;
  int shownEventIdx_ = 0;
};

}  // namespace cellworks
