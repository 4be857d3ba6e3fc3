/*
 * Fills the left column with icons for the current shop's packages and shows the VIP offer while
 * its countdown is above zero. `Init` withdraws the icons it has, then hands them out again record
 * by record, making new ones only when the pool is used up. It may be run as often as needed.
 */
#include "progress/hud/HUDLeft.h"

#include "app/GameRoot.h"
#include "app/ui/UISystem.h"
#include "engine/templates/Fields.h"
#include "progress/hud/HUDLeftComponent.h"
#include "shop/ShopSystem.h"
#include "shop/packages/Packages.h"
#include "state/UserDataSystem.h"

namespace cellworks {

CELLWORKS_COMPONENT(HUDLeft);

namespace {

constexpr int kMostEventIcons = 3;

}  // namespace

void HUDLeft::Bind(Fields& fields) {
  UIBase::Bind(fields);
  CELLWORKS_BIND(fields, IconRoot, VIP, packagePrefab);
}

void HUDLeft::Redraw() {
  if (const Ref<HUDLeft> column = Screens().GetUI<HUDLeft>()) column->Init();
}

void HUDLeft::Init() {
  GameRoot& root = GameRoot::Instance();
  HUDLeftComponent::AttachColumn(*this);
  // `GetCachedObject` takes any inactive icon as free, so all must be withdrawn before the first
  // record is placed.
  for (const Ref<HUDPackageComponent>& icon : cachedComponets) icon->Withdraw();

  // Held by reference: the sort below reorders the stored list itself, not a copy.
  RecordList<PackageData>& records = root.UserData.CurShopData().packageDatas;
  if (GameRoot::isEventMode) {
    records.Sort([](const PackageData& a, const PackageData& b) {
      return packages::Row(a.PackageIdx).order < packages::Row(b.PackageIdx).order;
    });
  }
  int shown = 0;
  for (const PackageData& record : records) {
    // An event shows at most three icons, taken in table order; the normal game has no limit but
    // leaves out daily packages.
    if (GameRoot::isEventMode ? shown == kMostEventIcons
                              : packages::Row(record.PackageIdx).type == packages::kDaily)
      continue;
    HUDPackageComponent& icon = GetCachedObject();
    icon.Set(record);
    // `Set` may leave an icon hidden, and such an icon must not use up a place. With five records
    // of which the second is hidden, the count goes 1, 1, 2, 3 and the fifth is skipped.
    shown += icon.IsActive();
  }

  VIP->SetAsLastSibling();
  vipWindow_.Clear();
  root.ShopSystem.OnVipCooltime.Subscribe(vipWindow_, [this](int remainTime) { UpdateVipTime(remainTime); });
}

void HUDLeft::UpdateVipTime(int remainTime) const {
  VIP->SetActive(remainTime > 0);
}

HUDPackageComponent& HUDLeft::GetCachedObject() {
  for (const Ref<HUDPackageComponent>& icon : cachedComponets) {
    if (!icon->IsActive()) return *icon;
  }
  return *cachedComponets.emplace_back(packagePrefab.Instantiate<HUDPackageComponent>(*IconRoot));
}

}  // namespace cellworks
