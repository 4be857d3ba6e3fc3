/*
 * Draws the shop's card offer and passes its clicks on to ShopSystem. The state lives in the
 * current mode's shop data, so `Init` redraws everything from there and the section keeps no copy.
 * Buying and refreshing draw nothing themselves; that is left to the `RandomCardsChanged` signal,
 * which `OnEnable` ties to `Init`.
 */
#include "shop/sections/ShopComponentRandomCard.h"

#include <fmt/core.h>

#include "app/GameRoot.h"
#include "app/ModeCurrency.h"
#include "app/Utility.h"
#include "cards/ItemCard.h"
#include "data/Tables.h"
#include "data/rows/CardRows.h"
#include "engine/templates/Fields.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Label.h"
#include "shop/ShopSystem.h"
#include "shop/bonuses/Bonus.h"
#include "state/UserDataSystem.h"

namespace cellworks {

CELLWORKS_COMPONENT(ShopRandomCard);
CELLWORKS_COMPONENT(ShopComponentRandomCard);

namespace {

// Looked up anew on each call because the shop data depends on the mode in play. The offer must
// exist, as the pointer is not checked.
RandomCardData& Offer() {
  return *GameRoot::Instance().UserData.CurShopData().randomCardData;
}

void RefreshEarly() {
  GameRoot::Instance().ShopSystem.RefreshRandomCardIdx(false);
}

}  // namespace

void ShopRandomCard::Bind(Fields& fields) {
  CELLWORKS_BIND(fields, card, currencyIcon, currencyText, BuyBtn);
}

void ShopRandomCard::Set(int cardIdx) const {
  // An index of 0 or less means there is nothing to sell here, and returning early keeps it away
  // from the card table.
  SetActive(cardIdx > 0);
  if (cardIdx <= 0) return;
  card->Init(cardIdx, false);
  currencyIcon->sprite = Config::GetRewardIcon(Config::Currency, CurHotdogIdx());
  currencyText->SetText(fmt::format("x{}", Quv::Tables::GetTable<Quv::Card>().GetData(cardIdx).hotdog_price));
}

void ShopComponentRandomCard::Bind(Fields& fields) {
  CELLWORKS_BIND(fields, cardList, EndTime, CardCnt, VipCardCnt, ADButton, VipBtn, Off);
}

void ShopComponentRandomCard::OnCreate() {
  ADButton->Clicked.Connect(this, [this] { OnClickRefreshAD(); });
  VipBtn->Clicked.Connect(this, RefreshEarly);
  // Each handler copies its slot number, since the loop variable is gone by the time of a click.
  for (int slot = 0; slot < std::ssize(cardList); ++slot) {
    cardList[slot]->BuyBtn->Clicked.Connect(this, [slot] { OnClickBuyRandomCard(slot); });
  }
}

void ShopComponentRandomCard::OnClickRefreshAD() {
  bonus::WatchAd(disposables, "shop_refresh", RefreshEarly);
}

void ShopComponentRandomCard::OnClickBuyRandomCard(int idx) {
  GameRoot::Instance().ShopSystem.BuyRandomCard(idx);
}

// These subscriptions last until `OnDisable` clears them, so showing the section again does not
// pile them up. The countdown stays with the offer that was current when the section was enabled.
void ShopComponentRandomCard::OnEnable() {
  GameRoot& root = GameRoot::Instance();
  root.ShopSystem.RandomCardsChanged.Connect(disposables, [this] { Init(); });
  Offer().RCRemainTimeProperty.Subscribe(disposables, [this](int remainTime) {
    EndTime->SetText(Quv::Utility::GetTimeStringFormattingLong(remainTime));
  });
}

void ShopComponentRandomCard::Init() {
  const ShopSystem& shop = GameRoot::Instance().ShopSystem;
  const RandomCardData& offer = Offer();
  SetActive(offer.creatTime.IsSet());
  if (!IsActive()) return;

  ADButton->SetActive(!shop.VIP);
  VipBtn->SetActive(shop.VIP);
  ADButton->SetInteractable(offer.refreshCnt > 0);
  VipBtn->SetInteractable(offer.refreshCnt > 0);
  // With 2 refreshes left of 3 the label reads "2/3", the slash and total in white. At 0 the
  // button is disabled, and the VIP one also turns grey.
  VipBtn->GetNode().greyscale = offer.refreshCnt <= 0;
  (shop.VIP ? VipCardCnt : CardCnt)
      ->SetText(fmt::format("{}<color=#ffffff>/{}", offer.refreshCnt, shop.card_reset_ad_count));

  bool anyLeft = false;
  for (int slot = 0; slot < std::ssize(cardList); ++slot) {
    cardList[slot]->Set(offer.GetItemIdx(slot));
    // Reads the state that `Set` has just given the place, so `Off` appears only when no place has
    // a card left.
    anyLeft |= cardList[slot]->IsActive();
  }
  Off->SetActive(!anyLeft);
}

}  // namespace cellworks
