#pragma once

#include "app/ui/UIBase.h"

// The consent to advertising tracking, for a host that asks for one. Nothing opens these on the desktop.
namespace cellworks {

// Offers the way to the device's tracking settings.
class PopupATT : public Quv::UIBase {
 public:
  static constexpr Quv::UIPathAttribute kPath{"UI/Popup/PopupATT"};

  void Bind(Fields& fields) override;

 protected:
  void OnCreate() override;

 private:
  void OnClickGoToSetting();
  void OnClickLater() { Hide(); }

  Ref<Button> GoButton, LaterButton;
};

// Asks for the consent, and keeps a yes in the preferences.
class PopupTracking : public Quv::UIBase {
 public:
  static constexpr Quv::UIPathAttribute kPath{"UI/Popup/PopupTracking"};

  void Bind(Fields& fields) override;

 protected:
  void OnCreate() override;
  void Show() override;

 private:
  void onClickYes();
  void onClickNo();

  Ref<Button> noBtn, okBtn;
};

}  // namespace cellworks
