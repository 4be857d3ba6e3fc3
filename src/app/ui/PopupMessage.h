#pragma once

#include "app/ui/UIBase.h"

namespace cellworks {

class Label;
class PackageBannerComponent;

// The one confirm box. Closing it by the back key or `ClosePopupAll` runs neither action.
class PopupMessage : public Quv::UIBase {
 public:
  static constexpr Quv::UIPathAttribute kPath{"UI/Popup/PopupMessage"};

  // The texts are already localised. Without `onNo` the box has only its confirm button.
  void Set(const std::string& title, const std::string& context, Action onYes, Action onNo = {});
  // Shows the event package's banner, where there is one.
  void SetBanner() const;
  void ClickOk() { Answer(OnYes); }
  void ClickCancel() { Answer(OnNo); }

  void Bind(Fields& fields) override;

 protected:
  void OnCreate() override;

 private:
  void Answer(Action& action);

  Ref<Label> Title, Desc;
  Ref<Button> OKBtn, CancelBtn;
  Ref<PackageBannerComponent> banner;
  Action OnYes, OnNo;
};

}  // namespace cellworks
