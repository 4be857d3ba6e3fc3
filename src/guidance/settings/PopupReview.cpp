/*
 * A tap on the button starts the plugin system's review flow, reports the acceptance and closes
 * the popup, in that order. ShowPopup only sends the event for the popup's appearance; it opens
 * nothing itself.
 */
#include "guidance/settings/PopupReview.h"

#include "app/GameRoot.h"
#include "app/services/PluginSystem.h"
#include "engine/templates/Fields.h"
#include "engine/widgets/Button.h"

namespace cellworks {

CELLWORKS_COMPONENT(PopupReview);

void PopupReview::Bind(Fields& fields) {
  UIBase::Bind(fields);
  CELLWORKS_BIND(fields, ReviewBtn);
}

void PopupReview::OnCreate() {
  UIBase::OnCreate();
  ReviewBtn->Clicked.Connect(this, [this] { OnClickReview(); });
}

void PopupReview::ShowPopup() {
  analytics::Send("m_review_pop");
}

void PopupReview::OnClickReview() {
  GameRoot::Instance().PluginSystem.StartReview();
  analytics::Send("m_review_accept");
  Hide();
}

}  // namespace cellworks
