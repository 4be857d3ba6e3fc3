/*
 * Shows one package as a card, with a look chosen by its description key, and grants its rewards
 * once the shop has let the product through. Set refuses a package that is not on offer, and
 * otherwise fills the card and follows the count-down of a timed one. The card withdraws when the
 * time passes below 0 or a purchase uses up the limit, and tells its holder through OnClose. The
 * record comes from the shop data of the current mode.
 */
#include "shop/packages/ShopComponentPackage.h"

#include <algorithm>

#include "app/GameRoot.h"
#include "app/Utility.h"
#include "data/LocalizeExtension.h"
#include "engine/templates/Fields.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Label.h"
#include "progress/hud/HUDLeft.h"
#include "shop/ShopSystem.h"
#include "shop/packages/Packages.h"
#include "shop/packages/RewardSlot.h"
#include "shop/rewards/RewardFan.h"
#include "state/UserDataSystem.h"

namespace cellworks {

CELLWORKS_COMPONENT(PackageFrame);
CELLWORKS_COMPONENT(ShopComponentPackage);

namespace {

Ref<PackageData> RecordOf(int packageIdx) {
  return packages::FindRecord(GameRoot::Instance().UserData.CurShopData(), packageIdx);
}

// An absent row counts as sold out, since its limit reads 0.
bool IsOnOffer(int packageIdx) {
  const Quv::ShopPackageData& row = packages::Row(packageIdx);
  const PackageData* record = RecordOf(packageIdx).Get();
  return row.type != packages::kDaily && !packages::IsRunOut(row, record) &&
         !packages::IsSoldOut(row, record);
}

}  // namespace

void PackageFrame::Bind(Fields& fields) {
  CELLWORKS_BIND(fields, key_value, title, desc, endTime, timeRoot);
}

void ShopComponentPackage::Bind(Fields& fields) {
  CELLWORKS_BIND(fields, packageFrames, Slots, PurchaseBtn, PurchasePrice);
  // ChooseLook falls back on the last entry without testing it, so that entry has to be the one
  // meant for any package.
  if (packageFrames.back()->key_value != PackageFrame::kFallback) {
    fields.Fail("the last look must be the fallback");
  }
}

void ShopComponentPackage::OnCreate() {
  PurchaseBtn->Clicked.Connect(this, [this] { OnClickPurchase(); });
}

bool ShopComponentPackage::Set(int idx) {
  packageIdx = idx;
  // Dropped before the offer is checked, so that a refused Set does not leave the previous
  // package's count-down running.
  disposables.Clear();
  if (!IsOnOffer(idx)) return false;

  SetActive(true);
  GetNode().SetContent(idx);
  // The texts and the timer below are written into the chosen look, so it has to be chosen first.
  ChooseLook();
  const Quv::ShopPackageData& row = packages::Row(idx);
  package->title->SetText(Localized(row.name));
  package->desc->GetNode().Parent()->SetActive(!row.desc.empty());
  package->desc->SetText(Localized(row.desc));

  const bool isTimed = row.type == packages::kTimed;
  package->timeRoot->SetActive(isTimed);
  if (isTimed) {
    // The record exists here, because IsOnOffer treats a timed row without one as run out.
    RecordOf(idx)->RemainTimeProperty.Subscribe(disposables, [this](int left) { ChangeValue(left); });
  }
  // A timed package keeps the group stored in its record, while the others take the first group of
  // the row. The choice is kept for Grant.
  rewardGroup = isTimed ? RecordOf(idx)->PackagedRewardGroup : packages::FirstGroup(row);
  RewardSlot::Fill(Slots, rewardGroup, RewardSlot::Icons::Own);
  PurchasePrice->SetText(Localized("str_product_get"));
  return true;
}

void ShopComponentPackage::ChooseLook() {
  package =
      *std::find_if(packageFrames.begin(), packageFrames.end() - 1, [this](const Ref<PackageFrame>& look) {
        // The search stops before the last look, so a miss yields exactly that one. With looks 3,
        // 7 and the fallback, a key holding 7 gets the second and a key holding neither gets the
        // third.
        return packages::DescHolds(packages::Row(packageIdx), look->key_value);
      });
  for (const Ref<PackageFrame>& look : packageFrames) look->SetActive(look == package);
}

void ShopComponentPackage::ChangeValue(int remainTime) {
  package->endTime->SetText(Quv::Utility::GetTimeStringFormattingLong(remainTime));
  // At 0 the card is still visible, but IsOnOffer already refuses a click.
  if (remainTime < 0) Withdraw();
}

void ShopComponentPackage::OnClickPurchase() {
  if (!IsOnOffer(packageIdx)) return;
  GameRoot::Instance().ShopSystem.ObtainProduct(packages::Row(packageIdx).product_id, packageIdx,
                                                [this] { Grant(); });
}

void ShopComponentPackage::Grant() {
  const Quv::ShopPackageData& row = packages::Row(packageIdx);
  // The position is read and the rewards are handed over first, since Withdraw below may hide the
  // card and run the holder's OnClose.
  HandOverRewards(packages::Contents(rewardGroup), GetNode().WorldPosition());
  if (const Ref<PackageData> record = RecordOf(packageIdx)) {
    record->BuyPackage();
    if (packages::IsSoldOut(row, record.Get())) Withdraw();
  }
  if (row.type == packages::kTimed || row.type == packages::kOneOff) HUDLeft::Redraw();
}

void ShopComponentPackage::Withdraw() {
  // The component has no OnDisable of its own, so hiding it would not end the subscription.
  // OnClose runs last, when the card is already hidden.
  disposables.Clear();
  SetActive(false);
  Run(OnClose);
}

}  // namespace cellworks
