/*
 * Asks a question and runs one of two stored actions, letting one answer through for each showing.
 * `Set` hides the banner, so `SetBanner` has to follow it.
 */
#include "app/ui/PopupMessage.h"

#include "engine/templates/Fields.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Label.h"
#include "shop/packages/PackageBannerComponent.h"

namespace cellworks {

CELLWORKS_COMPONENT(PopupMessage);

void PopupMessage::Bind(Fields& fields) {
  UIBase::Bind(fields);
  CELLWORKS_BIND(fields, Title, Desc, OKBtn, CancelBtn, banner);
}

// Leaves out the base's wiring, so `closeBtn` counts as a refusal and runs `OnNo` before hiding.
void PopupMessage::OnCreate() {
  OKBtn->Clicked.Connect(this, [this] { ClickOk(); });
  for (const Ref<Button>& button : {CancelBtn, closeBtn}) {
    button->Clicked.Connect(this, [this] { ClickCancel(); });
  }
}

void PopupMessage::Set(const std::string& title, const std::string& context, Action onYes, Action onNo) {
  Title->SetText(title);
  Desc->SetText(context);
  OnYes = std::move(onYes);
  OnNo = std::move(onNo);
  banner->SetActive(false);
  CancelBtn->SetActive(OnNo != nullptr);
  closeBtn->SetActive(OnNo != nullptr);
}

void PopupMessage::SetBanner() const {
  banner->Init();
}

void PopupMessage::Answer(Action& action) {
  if (!ActOnce()) return;
  // Taken before the action runs, because reopening the box clears `Showing()` and so ends this
  // owner.
  const Owner showing = Showing();
  RunOnce(action);
  // The action may have opened the box again, with another question.
  if (showing.Alive()) Hide();
}

}  // namespace cellworks
