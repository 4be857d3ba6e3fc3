/*
 * Fills the shop's pages when their tab is chosen. The package page rebuilds its list from pooled
 * cards, the chest page passes the call to its card offer, and the currency page can scroll to a
 * section on request. The VIP page needs no code here.
 */
#include "shop/window/ShopContents.h"

#include "app/GameRoot.h"
#include "data/Tables.h"
#include "engine/templates/Fields.h"
#include "engine/widgets/ScrollView.h"
#include "guidance/badges/GameNotificationSystem.h"
#include "shop/packages/Packages.h"
#include "shop/packages/ShopComponentPackage.h"
#include "shop/sections/ShopComponentCurrency.h"
#include "shop/sections/ShopComponentRandomCard.h"
#include "state/UserDataSystem.h"

namespace cellworks {

CELLWORKS_COMPONENT(ShopContentsPackage);
CELLWORKS_COMPONENT(ShopContentsChest);
CELLWORKS_COMPONENT(ShopContentsCurrency);
CELLWORKS_COMPONENT(ShopContentsVip);

namespace {

constexpr float kArrowSeconds = 3;

}  // namespace

void ShopContentsPackage::Bind(Fields& fields) {
  CELLWORKS_BIND(fields, scroll, ComponentTemplate);
}

void ShopContentsPackage::Init() {
  // All cards are released first, because `GetCachedObject` takes an inactive card to be free.
  for (const Ref<ShopComponentPackage>& card : cachedComponets) card->SetActive(false);
  for (const PackageData& record : GameRoot::Instance().UserData.CurShopData().packageDatas) {
    GetCachedObject().Set(record.PackageIdx);
  }
  for (const auto* row :
       Quv::Tables::GetTable<Quv::ShopPackage>().Where(&Quv::ShopPackageData::type, packages::kPermanent)) {
    // The boundary splits permanent packages by mode: higher indices belong to the event, lower
    // ones to the normal game, and the boundary itself to neither.
    if (GameRoot::isEventMode ? row->idx > packages::kModeBoundary : row->idx < packages::kModeBoundary) {
      GetCachedObject().Set(row->idx);
    }
  }
}

// Hands out the first inactive card and builds one only when all are in use. A card stays free
// until its `Set` makes it active, so one left inactive is handed out again. Reuse follows the
// order of creation, which keeps running packages ahead of permanent ones.
ShopComponentPackage& ShopContentsPackage::GetCachedObject() {
  for (const Ref<ShopComponentPackage>& card : cachedComponets) {
    if (!card->IsActive()) return *card;
  }
  return *cachedComponets.emplace_back(
      ComponentTemplate.Instantiate<ShopComponentPackage>(scroll->Content(), Template::Start::Inactive));
}

void ShopContentsPackage::OnDisable() {
  // The page can also be disabled while the game shuts down, when the root may be gone.
  if (GameRoot::Exists()) {
    GameRoot::Instance().NotificationSystem.RemoveOnceNotification(NotificationCategory::NewPackage);
  }
}

void ShopContentsChest::Bind(Fields& fields) {
  CELLWORKS_BIND(fields, randomCard);
}

void ShopContentsChest::Init() {
  randomCard->Init();
}

void ShopContentsCurrency::Bind(Fields& fields) {
  CELLWORKS_BIND(fields, scroll, Hotdog, Cash, TimeWarp);
}

void ShopContentsCurrency::ScrollToContent(int idx) const {
  const bool isHotdog = idx == Config::HOTDOG_ITEM_IDX || idx == Config::EVENT_HOTDOG_ITEM_IDX;
  // An index that is neither a hotdog nor cash leads to the time warp section.
  const Node& section = *(isHotdog ? Hotdog : idx == Config::CASH_ITEM_IDX ? Cash : TimeWarp);
  scroll->SetNormalizedPosition(scroll->PositionOf(section, true));
  for (const auto& pack : section.GetAllInChildren<ShopComponentCurrency>()) {
    pack->ShowNotiArrow(kArrowSeconds);
  }
}

}  // namespace cellworks
