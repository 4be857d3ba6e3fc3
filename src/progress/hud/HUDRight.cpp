/*
 * Fills the right column's two entries and redraws the pass entry when `OnPass` reports a change.
 */
#include "progress/hud/HUDRight.h"

#include "app/GameRoot.h"
#include "engine/templates/Fields.h"
#include "progress/hud/HUDLeftComponent.h"
#include "shop/ShopSystem.h"

namespace cellworks {

CELLWORKS_COMPONENT(HUDRight);

void HUDRight::Bind(Fields& fields) {
  UIBase::Bind(fields);
  CELLWORKS_BIND(fields, pass, tower);
}

void HUDRight::Init() {
  HUDLeftComponent::AttachColumn(*this);
  RefreshBtn();
  // `Init` may run again, and without this each run would add one more subscriber.
  disposables.Clear();
  GameRoot::Instance().ShopSystem.OnPass.Subscribe(disposables, [this](bool isPass) { UpdatePass(isPass); });
}

void HUDRight::UpdatePass(bool /*isPass*/) const {
  pass->Set();
}

void HUDRight::RefreshBtn() const {
  pass->Set();
  tower->Set();
}

}  // namespace cellworks
