/*
 * Shows one daily package and lets the player take it, for an ad when its row has no product id
 * and through the shop otherwise. Set looks up or creates the saved record and subscribes to its
 * remaining time, and that subscription redraws the buttons. Both buttons end in Take, which
 * claims, hands over the rewards and then reports through OnTaken. Claim can also be called alone,
 * by a holder that grants several packages at once. The claim test and the buttons read the
 * record, so Set has to succeed before they are used.
 */
#include "shop/packages/ItemDailyPackage.h"

#include "app/GameRoot.h"
#include "app/Utility.h"
#include "app/services/PluginSystem.h"
#include "data/LocalizeExtension.h"
#include "engine/templates/Fields.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Label.h"
#include "shop/ShopSystem.h"
#include "shop/packages/Packages.h"
#include "shop/packages/RewardSlot.h"
#include "shop/rewards/RewardFan.h"
#include "state/TimeSystem.h"
#include "state/UserDataSystem.h"

namespace cellworks {

CELLWORKS_COMPONENT(ItemDailyPackage);

namespace {

// The daily rows count from 1 above this key.
constexpr int kDailyKeys = 80000;

// Adds a record only when the lookup finds none, so showing the same row again does not add a
// second one. The reward group is copied into the new record, and both the slots and Take read it
// from there.
Ref<PackageData> RecordFor(const Quv::ShopPackageData& row) {
  UserDataSystem& user = GameRoot::Instance().UserData;
  if (Ref<PackageData> known = packages::FindRecord(user.ShopData, row.idx)) return known;
  PackageData fresh;
  fresh.PackageIdx = row.idx;
  fresh.PackagedRewardGroup = packages::FirstGroup(row);
  fresh.StartTime = TimeSystem::GetCurTime();
  PackageData& record = user.ShopData.packageDatas.AddBound(fresh);
  user.Save(SaveDataType::PackageData);
  return record;
}

}  // namespace

void ItemDailyPackage::Bind(Fields& fields) {
  CELLWORKS_BIND(fields, Slots, PurchaseBtn, AdsBtn, PurchasePrice, AdsTime, DescText, AdsOnObj, FreeObj,
                 SaleObj, Cats);
}

void ItemDailyPackage::OnCreate() {
  AdsBtn->Clicked.Connect(this, [this] { OnClickAds(); });
  PurchaseBtn->Clicked.Connect(this, [this] { OnClickPurchase(); });
}

bool ItemDailyPackage::Set(int _packageidx) {
  packageIdx = _packageidx;
  const Quv::ShopPackageData& row = packages::Row(packageIdx);
  if (row.idx == 0) return false;

  SetActive(true);
  GetNode().SetContent(packageIdx);
  // Row 80003 gives 80003 % 80000 - 1 = 2, which shows the third cat and hides the others. A
  // result outside the list leaves them all hidden.
  for (int i = 0; i < std::ssize(Cats); ++i) Cats[i]->SetActive(i == row.idx % kDailyKeys - 1);
  record_ = RecordFor(row);
  DescText->SetText(Localized(row.desc));
  RewardSlot::Fill(Slots, record_->PackagedRewardGroup);
  // It goes on counting below 0, so the row also follows a reset that comes a second later.
  disposables.Clear();
  record_->RemainTimeProperty.Subscribe(disposables, [this] { UpdateBtns(); });
  return true;
}

bool ItemDailyPackage::IsFree() const {
  return packages::Row(packageIdx).product_id.empty();
}

// DailyResetTime is the coming reset, so a day earlier is the last one. With the reset due on
// Tuesday at 00:00, a package taken on Monday at 09:00 counts as claimed and one taken on Sunday
// at 23:00 does not. Nothing in the record has to change for the claim to lapse.
bool ItemDailyPackage::IsClaimed() const {
  const DateTime taken = record_->LastPurchaseTime;
  return taken.IsSet() && taken >= GameRoot::Instance().UserData.DailyResetTime.AddDays(-1);
}

void ItemDailyPackage::UpdateBtns() const {
  const bool isFree = IsFree();
  const bool isClaimed = IsClaimed();
  FreeObj->SetActive(isFree);
  AdsBtn->SetActive(isFree);
  AdsBtn->SetInteractable(!isClaimed);
  AdsOnObj->SetActive(!isClaimed);
  AdsTime->SetActive(isClaimed);
  // The property may be below 0, so the text is held at 0.
  AdsTime->SetText(
      Quv::Utility::GetTimeStringFormattingShort(std::max(record_->RemainTimeProperty.Get(), 0)));

  SaleObj->SetActive(!isFree);
  PurchaseBtn->SetActive(!isFree);
  PurchaseBtn->SetInteractable(!isClaimed);
  PurchasePrice->SetText(Localized(isClaimed ? "str_daily_package_receipt_completed" : "str_product_get"));
}

void ItemDailyPackage::OnClickAds() {
  GameRoot::Instance().PluginSystem.ADProp.ShowRewardAD(Guard(disposables, [this](bool watched) {
    // The claim is tested again once the ad has ended, since the package may have been taken while
    // it ran.
    if (watched && !IsClaimed()) GameRoot::Instance().UserData.SaveTogether([this] { Take(); });
  }));
}

void ItemDailyPackage::OnClickPurchase() {
  if (IsClaimed()) return;
  GameRoot::Instance().ShopSystem.ObtainProduct(packages::Row(packageIdx).product_id, packageIdx,
                                                [this] { Take(); });
}

// Claims before handing over, so the record is already stamped when the rewards go out. OnTaken
// comes last and its listener sees the new state.
void ItemDailyPackage::Take() {
  Claim();
  HandOverRewards(packages::Contents(record_->PackagedRewardGroup), GetNode().WorldPosition());
  GameRoot::Instance().UserData.Save(SaveDataType::UserData);
  Run(OnTaken);
}

void ItemDailyPackage::Claim() {
  GameRoot& root = GameRoot::Instance();
  record_->BuyPackage();
  root.UserData.Save(SaveDataType::PackageData);
  // The count-downs are refreshed after the stamp and before the buttons are redrawn, because
  // UpdateBtns reads both the claim and the remaining time.
  root.ShopSystem.RefreshCountDowns();
  UpdateBtns();
}

}  // namespace cellworks
