#pragma once

#include "app/ui/UIBase.h"

namespace cellworks {

// Asks whether to apply the equip popup's selection before closing. Its close button declines.
class PopupEquipCloseConfirm : public Quv::UIBase {
 public:
  static constexpr Quv::UIPathAttribute kPath{"UI/Popup/PopupEquipCloseConfirm"};

  void ShowConfirm(Action okCb, Action noCb);

  void Bind(Fields& fields) override;

 protected:
  void OnCreate() override;

 private:
  void Answer(const Action& callback);

  Ref<Button> okBtn, cancelBtn;
  Action ConfirmCb, CancelCb;
};

}  // namespace cellworks
