/*
 * Works out what a card still lacks for its next upgrade, prices that shortfall in gems and sells
 * it in one purchase. `SetData` has to run before a purchase, since it stores the card, the counts
 * and the price that paying and granting read later without working them out again. The grant runs
 * only as the callback of the gem payment.
 */
#include "shop/rewards/PopupCharge.h"

#include <algorithm>

#include "app/GameRoot.h"
#include "app/ModeCurrency.h"
#include "app/UtilityVellory.h"
#include "cards/ItemCard.h"
#include "data/CardExtension.h"
#include "data/DefineExtension.h"
#include "data/LocalizeExtension.h"
#include "data/Tables.h"
#include "engine/core/Text.h"
#include "engine/templates/Fields.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Label.h"
#include "shop/bonuses/Bonus.h"
#include "state/UserDataSystem.h"

namespace cellworks {

CELLWORKS_COMPONENT(PopupCharge);

void PopupCharge::Bind(Fields& fields) {
  UIBase::Bind(fields);
  CELLWORKS_BIND(fields, TitleText, PriceText, PurchaseBtn, CardObj, CardItem, RewardCardText, ItemObj,
                 ItemImg, ItemName, RewardItemText);
}

void PopupCharge::OnCreate() {
  UIBase::OnCreate();
  PurchaseBtn->Clicked.Connect(this, [this] { PurchaseItem(); });
}

void PopupCharge::SetData(int cardIdx) {
  UserDataSystem& user = GameRoot::Instance().UserData;
  const Ref<ManagerData> owned = user.GetManagerData(cardIdx);
  const auto& card = Quv::Tables::GetTable<Quv::Card>().GetData(cardIdx);
  const auto need = Quv::CardExtension::GetUpgradeData(cardIdx, owned ? owned->ManagerLv : 0);

  curCardIdx = cardIdx;
  // A card without a record counts as level 0 with no copies. Needing 10 with 4 held gives 6;
  // holding 12 gives -2, which becomes 0, so a surplus never lowers the price.
  CardCount = std::max(0, Saturate32(BigInt(need.needCard) - (owned ? owned->ManagerCount : 0)));
  ItemCount = std::max(0, Saturate32(BigInt(need.needCurrency) - user.Hotdog.Get()));
  // Multiplied and added as BigInt and narrowed last, so that a large shortfall cannot overflow an
  // int on the way.
  Price =
      Saturate32(BigInt(CardCount) * card.gem_price + BigInt(ItemCount) * DefineValue("hotgot_gem_price"));

  TitleText->SetText(Localized(card.name));
  PriceText->SetText(std::to_string(Price));
  CardObj->SetActive(CardCount > 0);
  if (CardCount > 0) CardItem->Init(cardIdx, false);
  RewardCardText->SetText(FormatText("X{0}", CardCount));
  ItemObj->SetActive(ItemCount > 0);
  ItemImg->sprite = Config::GetRewardIcon(Config::Currency, CurHotdogIdx());
  ItemName->SetText(Quv::LocalizeExtension::GetItemName(Config::Currency, CurHotdogIdx()));
  RewardItemText->SetText(FormatText("X{0}", ItemCount));
}

void PopupCharge::PurchaseItem() {
  if (!IsShown()) return;
  const char* ref = ItemCount == 0 ? "upgrade_card" : CardCount == 0 ? "upgrade_hotdog" : "upgrade_ch";
  // When `PayGems` returns false the popup stays open, with its counts and price unchanged.
  if (bonus::PayGems(Price, ref, [this] { Grant(); })) Hide();
}

void PopupCharge::Grant() const {
  UserDataSystem& user = GameRoot::Instance().UserData;
  if (CardCount > 0) user.SetReward(Config::Card, curCardIdx, CardCount, false);
  if (ItemCount == 0) return;
  user.SetReward(Config::Currency, CurHotdogIdx(), ItemCount, true);
  // The hotdogs were credited by the call above, so the callback here only refreshes the currency
  // display.
  UtilityVellory::PlayGoodsEffect(ItemObj->WorldPosition(), Config::Currency, CurHotdogIdx(), ItemCount,
                                  [&user] { user.RefreshUICurrency(); });
}

}  // namespace cellworks
