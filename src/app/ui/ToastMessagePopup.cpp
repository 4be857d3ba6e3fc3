/*
 * Shows a message and adds up frame time until it hides itself. The opener's load action calls
 * `SetData` once the toast is shown, which sets both the texts and the time limit.
 */
#include "app/ui/ToastMessagePopup.h"

#include "app/ui/UISystem.h"
#include "data/LocalizeExtension.h"
#include "engine/core/Time.h"
#include "engine/templates/Fields.h"
#include "engine/widgets/Label.h"

namespace cellworks {

CELLWORKS_COMPONENT(ToastMessagePopup);

void ToastMessagePopup::Bind(Fields& fields) {
  UIBase::Bind(fields);
  CELLWORKS_BIND(fields, Title, Context);
}

void ToastMessagePopup::SetData(const std::string& title, const std::string& context, float showDuration) {
  Title->SetActive(!title.empty());
  Title->SetText(title);
  Context->SetText(context);
  hideTime = showDuration;
}

void ToastMessagePopup::Show() {
  // `Open` calls this before it activates the node, so the node is active here only if the toast
  // was still up. Enabling would then not replay the animation, so it is done here.
  if (IsActive()) ShowImediately();
}

void ToastMessagePopup::OnUpdate() {
  if (!IsShown()) return;
  timeDelta += Time::Delta();
  if (timeDelta <= hideTime) return;
  timeDelta = 0;
  Hide();
}

void ShowToastText(std::string text, std::string title) {
  // The strings move into the action because the toast may still have to load.
  Screens().OpenUI<ToastMessagePopup>(Screens(), [text = std::move(text), title = std::move(title)](
                                                     auto& toast) { toast.SetData(title, text, 2); });
}

void ShowToast(std::string_view textKey, std::string_view titleKey) {
  ShowToastText(Localized(textKey), titleKey.empty() ? std::string() : Localized(titleKey));
}

void ShowNoMoneyToast() {
  ShowToast("str_toast_desc_nomoney", "str_toast_title_nomoney");
}

}  // namespace cellworks
