/*
 * Sells the VIP product and shows whether the player already has it. `ShopSystem.VIP` is the only
 * state: `Draw` reads it whenever the section is enabled and again after a purchase.
 */
#include "shop/sections/ShopComponentVip.h"

#include "app/GameRoot.h"
#include "app/ui/UISystem.h"
#include "data/LocalizeExtension.h"
#include "data/Tables.h"
#include "data/rows/ShopRows.h"
#include "engine/templates/Fields.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Label.h"
#include "shop/ShopSystem.h"
#include "shop/window/PopupVip.h"

namespace cellworks {

CELLWORKS_COMPONENT(ShopComponentVip);

void ShopComponentVip::Bind(Fields& fields) {
  CELLWORKS_BIND(fields, PurchaseBtn, Price);
}

void ShopComponentVip::OnCreate() {
  PurchaseBtn->Clicked.Connect(this, [this] { OnPurchase(); });
}

void ShopComponentVip::Draw() const {
  const bool isVip = GameRoot::Instance().ShopSystem.VIP;
  Price->SetText(Localized(isVip ? "str_applying" : "str_product_get"));
  PurchaseBtn->SetInteractable(!isVip);
}

void ShopComponentVip::OnPurchase() {
  ShopSystem& shop = GameRoot::Instance().ShopSystem;
  // The player may have taken it in the popup while this page lay below.
  if (shop.VIP) return Draw();
  const auto& row = Quv::Tables::GetTable<Quv::ShopVIP>().GetData(ShopSystem::kVipRow);
  // The callback redraws this section and closes the VIP popup, whichever of the two places the
  // purchase was started from. The key and index both come from the same table row.
  shop.ObtainProduct(row.purchase_key, row.idx, [this] {
    Draw();
    Screens().CloseUI<PopupVip>();
  });
}

}  // namespace cellworks
