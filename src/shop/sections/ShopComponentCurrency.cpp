/*
 * Shows one row of ShopCurrency and sells it, either as a product or for a currency that the
 * player holds. `OnEnable` fills the view, a press picks the path by the row's `price_idx`, and
 * both paths end in the goods effect at the pack's own position. The row is not kept: each step
 * looks it up again by `TableIdx`, which `Bind` takes from the template.
 */
#include "shop/sections/ShopComponentCurrency.h"

#include "app/GameRoot.h"
#include "app/Utility.h"
#include "app/UtilityVellory.h"
#include "app/services/QuvAnalyticsProp.h"
#include "data/LocalizeExtension.h"
#include "data/Tables.h"
#include "data/rows/ShopRows.h"
#include "engine/core/Task.h"
#include "engine/templates/Fields.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Label.h"
#include "shop/ShopSystem.h"
#include "shop/rewards/PopupInsufficient.h"
#include "state/UserDataSystem.h"

namespace cellworks {

CELLWORKS_COMPONENT(ShopComponentCurrency);

namespace {

// In `price_idx`, marks a pack that goes through `ObtainProduct` and has no currency icon or price
// number.
constexpr int kProduct = -1;
// With this `value_type`, `currency_value` is the input to `GetOfflineValue` instead of the amount
// itself.
constexpr int kIdleIncome = 1;

const Quv::ShopCurrencyData& Pack(int idx) {
  return Quv::Tables::GetTable<Quv::ShopCurrency>().GetData(idx);
}

// Worked out at each call, so a purchase pays the value of that moment and not the figure that
// `OnEnable` drew.
BigInt AmountOf(const Quv::ShopCurrencyData& pack) {
  return pack.value_type == kIdleIncome ? GameRoot::Instance().UserData.GetOfflineValue(pack.currency_value)
                                        : BigInt(pack.currency_value);
}

}  // namespace

void ShopComponentCurrency::Bind(Fields& fields) {
  CELLWORKS_BIND(fields, TableIdx, ProductName, RewardValue, PirceValue, PirceIcon, ProductImg, PurchaseBtn,
                 NotiArrow);
}

void ShopComponentCurrency::OnCreate() {
  PurchaseBtn->Clicked.Connect(this, [this] { OnClickPurchase(); });
}

void ShopComponentCurrency::OnEnable() {
  const Quv::ShopCurrencyData& pack = Pack(TableIdx);
  NotiArrow->SetActive(false);
  ProductName->SetText(Localized(pack.name));
  const BigInt amount = AmountOf(pack);
  RewardValue->SetText(pack.value_type == kIdleIncome ? Quv::Utility::CalculateMoneyToString(amount)
                                                      : amount.ToString());
  ProductImg->sprite = Config::GetShopIcon(pack.icon);

  const bool isProduct = pack.price_idx == kProduct;
  PirceIcon->SetActive(!isProduct);
  if (!isProduct) PirceIcon->sprite = Config::GetRewardIcon(Config::Currency, pack.price_idx);
  PirceValue->SetText(isProduct ? Localized("str_product_get") : std::to_string(pack.price_value));
}

void ShopComponentCurrency::ShowNotiArrow(float time) {
  NotiArrow->SetActive(true);
  // Drops the timer of an earlier call, which would hide the arrow too soon: a second call for 3
  // seconds, made 2 seconds after the first, keeps it up until second 5.
  arrowTimer_.Clear();
  After(arrowTimer_, time, [this] { NotiArrow->SetActive(false); });
}

void ShopComponentCurrency::OnClickPurchase() {
  const Quv::ShopCurrencyData& pack = Pack(TableIdx);
  if (pack.price_idx != kProduct) return Buy();
  GameRoot::Instance().ShopSystem.ObtainProduct(pack.product_id, TableIdx, [this] { GrantProduct(); });
}

void ShopComponentCurrency::Buy() const {
  UserDataSystem& user = GameRoot::Instance().UserData;
  const Quv::ShopCurrencyData& pack = Pack(TableIdx);
  // Holding exactly the price is enough: against a price of 50, 50 buys and 49 opens the popup.
  if (user.GetReward(Config::Currency, pack.price_idx) < pack.price_value) {
    const bool paysEventHotdogs = GameRoot::isEventMode && pack.price_idx == Config::HOTDOG_ITEM_IDX;
    // In event mode a shortage of hotdogs is reported under the event hotdogs' index, so the popup
    // shows their name and icon and leads to their section.
    return PopupInsufficient::Open(paysEventHotdogs ? Config::EVENT_HOTDOG_ITEM_IDX : pack.price_idx);
  }
  // The charge and the goods belong to one save, so that the price is not stored as paid on its
  // own.
  user.SaveTogether([&] {
    user.SetReward(Config::Currency, pack.price_idx, -BigInt(pack.price_value), true);
    UtilityVellory::PlayGoodsEffect(GetNode().WorldPosition(), Config::Currency, pack.reward_idx,
                                    AmountOf(pack));
  });
  // Only packs priced in `CASH_ITEM_IDX` send the gem-spending event; the others end here.
  if (pack.price_idx != Config::CASH_ITEM_IDX) return;
  const char* kind = pack.reward_idx == Config::HOTDOG_ITEM_IDX ? "hotdog" : "warp";
  analytics::SendWithStage("m_spend_gem", {{"quantity", std::to_string(pack.price_value)},
                                           {"ref", fmt::format("{}_{}", kind, pack.idx)}});
}

void ShopComponentCurrency::GrantProduct() const {
  const Quv::ShopCurrencyData& pack = Pack(TableIdx);
  UtilityVellory::PlayGoodsEffect(GetNode().WorldPosition(), Config::Currency, pack.reward_idx,
                                  pack.currency_value);
}

}  // namespace cellworks
