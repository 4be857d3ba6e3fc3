#include "shop/rewards/PopupInsufficient.h"

#include "app/GameRoot.h"
#include "app/ui/UISystem.h"
#include "data/Config.h"
#include "data/Localize.h"
#include "data/Tables.h"
#include "engine/core/Text.h"
#include "engine/templates/Fields.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Label.h"
#include "shop/window/PopupShop.h"

namespace cellworks {

CELLWORKS_COMPONENT(PopupInsufficient);

void PopupInsufficient::Open(int currencyIdx, Action cb) {
  GameRoot::Instance().UISystem.OpenUI<PopupInsufficient>(
      [currencyIdx, cb = std::move(cb)](PopupInsufficient& popup) { popup.Set(currencyIdx, cb); });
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
  Icon->sprite = Config::GetRewardIcon(CURRENCY, currencyIdx);
  const std::string name = Localize(Tables().Currency.Get(currencyIdx).name);
  Title->SetText(FormatText(Localize("str_popup_title_insufficient"), name));
  Desc->SetText(FormatText(Localize("str_popup_desc_insufficient"), name));
}

void PopupInsufficient::OnClickGotoShop() {
  Hide();
  RunOnce(okCallback);

  const auto showCurrency = [currency = currency](PopupShop& shop) { shop.SetTap(PopupShop::ShopTab::Currency, currency); };
  Quv::UISystem& ui = GameRoot::Instance().UISystem;
  if (const auto shop = ui.GetUI<PopupShop>(); shop && shop->IsActive()) return showCurrency(*shop);
  ui.OpenUI<PopupShop>([showCurrency](PopupShop& shop) {
    shop.defaultOpenTab = PopupShop::ShopTab::Currency;
    showCurrency(shop);
  });
}

}  // namespace cellworks
