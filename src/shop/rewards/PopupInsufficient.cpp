/*
 * Tells the player which currency is short and, on request, leads to that currency's section of
 * the shop. `Open` passes its arguments to `Set` as the popup loads, and the button hides the
 * popup, runs the caller's callback and then turns to the shop.
 */
#include "shop/rewards/PopupInsufficient.h"

#include "app/ui/UISystem.h"
#include "data/Config.h"
#include "data/LocalizeExtension.h"
#include "engine/templates/Fields.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Label.h"
#include "shop/window/PopupShop.h"

namespace cellworks {

CELLWORKS_COMPONENT(PopupInsufficient);

void PopupInsufficient::Open(int currencyIdx, Action cb) {
  Screens().OpenUI<PopupInsufficient>(
      Screens(), [currencyIdx, cb = std::move(cb)](PopupInsufficient& popup) { popup.Set(currencyIdx, cb); });
}

void PopupInsufficient::Bind(Fields& fields) {
  UIBase::Bind(fields);
  CELLWORKS_BIND(fields, Title, Desc, Icon, GotoShopBtn);
}

void PopupInsufficient::OnCreate() {
  UIBase::OnCreate();
  GotoShopBtn->Clicked.Connect(this, [this] { OnClickGotoShop(); });
}

void PopupInsufficient::Set(int currencyIdx, Action cb) {
  okCallback = std::move(cb);
  currency = currencyIdx;
  Icon->sprite = Config::GetRewardIcon(Config::Currency, currencyIdx);
  const std::string name = Quv::LocalizeExtension::GetItemName(Config::Currency, currencyIdx);
  Title->SetText(Localized("str_popup_title_insufficient", name));
  Desc->SetText(Localized("str_popup_desc_insufficient", name));
}

void PopupInsufficient::OnClickGotoShop() {
  Hide();
  RunOnce(okCallback);

  // Holds its own copy of the currency instead of `this`, so it does not depend on this popup when
  // the shop loads later.
  const auto showCurrency = [currency = currency](PopupShop& shop) {
    shop.SetTap(PopupShop::ShopTab::Currency, currency);
  };
  // A shop that is already on screen only switches its tab; one that has to be opened is also told
  // which tab to start on.
  if (const auto shop = Screens().GetUI<PopupShop>(); shop && shop->IsShown()) return showCurrency(*shop);
  Screens().OpenUI<PopupShop>(Screens(), [showCurrency](PopupShop& shop) {
    shop.defaultOpenTab = PopupShop::ShopTab::Currency;
    showCurrency(shop);
  });
}

}  // namespace cellworks
