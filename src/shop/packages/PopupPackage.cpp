/*
 * Wraps a package card in a popup, shows the decorations that match the package, and closes along
 * with the card.
 */
#include "shop/packages/PopupPackage.h"

#include "engine/templates/Fields.h"
#include "shop/packages/Packages.h"
#include "shop/packages/ShopComponentPackage.h"

namespace cellworks {

CELLWORKS_COMPONENT(CatDecoData);
CELLWORKS_COMPONENT(PopupPackage);

void CatDecoData::Bind(Fields& fields) {
  CELLWORKS_BIND(fields, key_IdValue);
}

void PopupPackage::Bind(Fields& fields) {
  UIBase::Bind(fields);
  CELLWORKS_BIND(fields, package);
  CELLWORKS_BIND_OPTIONAL(fields, catDecos);
}

void PopupPackage::Set(int idx) {
  CatDecoSelect(idx);
  package->OnClose = [this] { Hide(); };
  // A refused Set returns without running OnClose, so the popup has to hide the card and itself
  // here.
  if (package->Set(idx)) return;
  package->SetActive(false);
  Hide();
}

// Each decoration is tested by itself, so several may show, or none.
void PopupPackage::CatDecoSelect(int idx) const {
  for (const Ref<CatDecoData>& deco : catDecos) {
    deco->SetActive(packages::DescHolds(packages::Row(idx), deco->key_IdValue));
  }
}

}  // namespace cellworks
