/*
 * Keeps two callbacks and answers a button press by running one of them and then hiding; the
 * cancel and close buttons share CancelCb.
 */
#include "cards/equip/PopupEquipCloseConfirm.h"

#include "engine/templates/Fields.h"
#include "engine/widgets/Button.h"

namespace cellworks {

CELLWORKS_COMPONENT(PopupEquipCloseConfirm);

void PopupEquipCloseConfirm::Bind(Fields& fields) {
  UIBase::Bind(fields);
  CELLWORKS_BIND(fields, okBtn, cancelBtn);
}

void PopupEquipCloseConfirm::OnCreate() {
  okBtn->Clicked.Connect(this, [this] { Answer(ConfirmCb); });
  cancelBtn->Clicked.Connect(this, [this] { Answer(CancelCb); });
  closeBtn->Clicked.Connect(this, [this] { Answer(CancelCb); });
}

void PopupEquipCloseConfirm::ShowConfirm(Action okCb, Action noCb) {
  ConfirmCb = std::move(okCb);
  CancelCb = std::move(noCb);
}

// The callback runs before Hide, so it acts while this popup is still up.
void PopupEquipCloseConfirm::Answer(const Action& callback) {
  Run(callback);
  Hide();
}

}  // namespace cellworks
