/*
 * Connects the buttons of two tracking popups to the native layer. PopupATT opens the device's
 * settings or just closes. PopupTracking reports that it was shown, hands the answer to the native
 * layer and then hides.
 */
#include "guidance/settings/ConsentPopups.h"

#include "app/services/QuvAnalyticsProp.h"
#include "app/services/QuvNative.h"
#include "data/Config.h"
#include "engine/templates/Fields.h"
#include "engine/widgets/Button.h"
#include "platform/Device.h"

namespace cellworks {

CELLWORKS_COMPONENT(PopupATT);
CELLWORKS_COMPONENT(PopupTracking);

void PopupATT::Bind(Fields& fields) {
  UIBase::Bind(fields);
  CELLWORKS_BIND(fields, GoButton, LaterButton);
}

void PopupATT::OnCreate() {
  UIBase::OnCreate();
  GoButton->Clicked.Connect(this, [this] { OnClickGoToSetting(); });
  LaterButton->Clicked.Connect(this, [this] { OnClickLater(); });
}

void PopupATT::OnClickGoToSetting() {
  QuvNative::GoToTrackingSetting();
  // Closes right after the request and does not wait for what the player picks in the settings.
  Hide();
}

void PopupTracking::Bind(Fields& fields) {
  UIBase::Bind(fields);
  CELLWORKS_BIND(fields, noBtn, okBtn);
}

void PopupTracking::OnCreate() {
  UIBase::OnCreate();
  okBtn->Clicked.Connect(this, [this] { onClickYes(); });
  noBtn->Clicked.Connect(this, [this] { onClickNo(); });
}

void PopupTracking::Show() {
  analytics::SendToAll("m_idfa_pop");
}

void PopupTracking::onClickYes() {
  QuvNative::SetAdvertiserTrackingEnabled(true);
  analytics::SendToAll("m_idfa_accept");
  platform::Device::Instance().preferences.SetInt(Config::TrackingSaveKey, 1);
  Hide();
}

void PopupTracking::onClickNo() {
  // A no goes to the native layer alone; unlike a yes, it sends no analytics event and writes no
  // preference.
  QuvNative::SetAdvertiserTrackingEnabled(false);
  Hide();
}

}  // namespace cellworks
