/*
 * Picks one event package that can still be had, shows its title, text and rewards, and opens its
 * popup on a click. Init drives it all: it drops the old subscription, asks Pick for a record and
 * either fills the banner or hides it. The same Init is handed to the popup as a callback, so the
 * choice is made afresh after a visit there.
 */
#include "shop/packages/PackageBannerComponent.h"

#include "app/GameRoot.h"
#include "app/services/QuvAnalyticsProp.h"
#include "app/ui/UISystem.h"
#include "data/LocalizeExtension.h"
#include "engine/templates/Fields.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Label.h"
#include "guidance/tutorial/TutorialSystem.h"
#include "shop/packages/Packages.h"
#include "shop/packages/PopupPackage.h"
#include "shop/packages/RewardSlot.h"
#include "state/UserDataSystem.h"

namespace cellworks {

// Boost.Describe sees only the enumerators listed here, so a new one has to be added to this line
// too.
BOOST_DESCRIBE_ENUM(PackageBannerComponent::BannerPackageType, E_TIMING, E_ROULETTE)

CELLWORKS_COMPONENT(PackageBannerComponent);

void PackageBannerComponent::Bind(Fields& fields) {
  CELLWORKS_BIND(fields, packageType, Title, Desc, Slots, mBtn);
}

void PackageBannerComponent::OnCreate() {
  mBtn->Clicked.Connect(this, [this] { OnClickBanner(); });
}

void PackageBannerComponent::Init() {
  disposables.Clear();
  // No package is picked during a tutorial, which hides the banner just as an empty choice does.
  const PackageData* record = GameRoot::Instance().TutorialSystem.IsActive() ? nullptr : Pick();
  SetActive(record != nullptr);
  if (record) Set(*record);
}

// The ladder's newest, or the roulette's lowest.
PackageData* PackageBannerComponent::Pick() const {
  const bool byLadder = packageType == BannerPackageType::E_TIMING;
  PackageData* best = nullptr;
  for (PackageData& record : GameRoot::Instance().UserData.EvtShopData.packageDatas) {
    const Quv::ShopPackageData& row = packages::Row(record.PackageIdx);
    if (row.open_type != (byLadder ? packages::kByLadderLevel : packages::kByRouletteLevel)) continue;
    if (packages::IsRunOut(row, &record) || packages::IsSoldOut(row, &record)) continue;
    // Both comparisons are strict, so of two equal candidates the earlier in the list stays. For
    // the roulette, records 5, 3 and 4 leave 3 as the best.
    if (!best || (byLadder ? record.StartTime > best->StartTime : record.PackageIdx < best->PackageIdx)) {
      best = &record;
    }
  }
  return best;
}

void PackageBannerComponent::Set(const PackageData& record) {
  packageIdx = record.PackageIdx;
  const Quv::ShopPackageData& row = packages::Row(packageIdx);
  Title->SetText(Localized(row.name));
  Desc->GetNode().Parent()->SetActive(!row.desc.empty());
  Desc->SetText(Localized(row.desc));
  RewardSlot::Fill(Slots, record.PackagedRewardGroup);
  // Packages of other types do not run out, so they need no subscription.
  if (row.type != packages::kTimed) return;
  record.RemainTimeProperty.Subscribe(disposables, [this](int remainTime) {
    // The banner stays through 0 and hides below it, whereas Pick already passes over a timed
    // package at 0.
    if (remainTime < 0) SetActive(false);
  });
}

void PackageBannerComponent::OnClickBanner() {
  analytics::Send("m_click_inapp",
                  {{"stage", fmt::format("{:03}", GameRoot::Instance().UserData.StageIdx.Get())},
                   analytics::Season(),
                   {"idx", std::to_string(packageIdx)},
                   {"ref", packageType == BannerPackageType::E_TIMING ? "E_TIMING" : "E_ROULETTE"}});
  Screens().OpenUI<PopupPackage>(
      this, [this](PopupPackage& popup) { popup.Set(packageIdx); }, [this] { Init(); });
}

}  // namespace cellworks
