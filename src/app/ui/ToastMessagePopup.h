#pragma once

#include "app/ui/UIBase.h"

namespace cellworks {

class Label;

// A short message that hides by itself. Showing it again while it is up does not restart the count.
class ToastMessagePopup : public Quv::UIBase {
 public:
  static constexpr Quv::UIPathAttribute kPath{"UI/Popup/Toast"};

  void SetData(const std::string& title, const std::string& context, float showDuration);

  void Bind(Fields& fields) override;

 protected:
  void Show() override;

 private:
  void OnUpdate() override;

  Ref<Label> Title, Context;
  float timeDelta = 0;
  float hideTime = 0;
};

// The usual two seconds of feedback, by text keys.
void ShowToast(std::string_view textKey, std::string_view titleKey = {});
// The same with a text that is already localised.
void ShowToastText(std::string text, std::string title = {});
// "Not enough money".
void ShowNoMoneyToast();

}  // namespace cellworks
