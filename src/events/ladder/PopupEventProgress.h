#pragma once

#include "events/ladder/LadderPopup.h"

namespace cellworks {

class ThemedPiece;

// The ladder as seen from inside the event.
class PopupEventProgress : public LadderPopup {
 public:
  static constexpr Quv::UIPathAttribute kPath{"UI/Popup/PopupEventProgress"};

  // As the load action, after a pass has been obtained: the rows unlock once the popup is in place.
  void showLockOpen();

  void Bind(Fields& fields) override;

 protected:
  void OnCreate() override;
  void OnShowBefore() override;
  void OnShowAfter() override;
  void DrawEventTime(int remainTime) override;

 private:
  Ref<Label> EventTime, DescText;
  Ref<Button> OkBtn;
  Ref<ThemedPiece> backTrans;
  bool showOpenLock = false;
};

}  // namespace cellworks
