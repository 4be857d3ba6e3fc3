/*
 * Lists the daily packages and offers all the products among them in one purchase. Each showing
 * walks the daily rows, fills one item per row and sets aside the row that stands for the whole
 * set. The reset count-down then refreshes both the timer text and the state of the common button.
 * A single take reports back through OnTaken, while the common purchase claims the items itself
 * and merges their rewards into one hand-over.
 */
#include "shop/packages/PopupDailyPackage.h"

#include <algorithm>

#include "app/GameRoot.h"
#include "app/Utility.h"
#include "data/LocalizeExtension.h"
#include "data/Tables.h"
#include "engine/core/Saturate.h"
#include "engine/templates/Fields.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/ScrollView.h"
#include "shop/ShopSystem.h"
#include "shop/packages/ItemDailyPackage.h"
#include "shop/packages/Packages.h"
#include "shop/rewards/RewardFan.h"
#include "state/UserDataSystem.h"

namespace cellworks {

CELLWORKS_COMPONENT(PopupDailyPackage);

namespace {

// A daily row with this as its first reward group is the take-all offer and not an item of the
// list.
constexpr int kTakeAllGroup = -1;

void Merge(std::vector<Config::RewardItem>& rewards, const Config::RewardItem& more) {
  for (Config::RewardItem& reward : rewards) {
    if (reward.type != more.type || reward.idx != more.idx) continue;
    // The sum is made in 64 bits, since 2,000,000,000 + 1,000,000,000 would overflow a 32-bit
    // count before it could be limited.
    reward.count = Saturate32(int64_t{reward.count} + more.count);
    return;
  }
  rewards.push_back(more);
}

}  // namespace

void PopupDailyPackage::Bind(Fields& fields) {
  UIBase::Bind(fields);
  CELLWORKS_BIND(fields, packageScroll, totalPurchaseBtn, itemTemplate, remainTimeText, totalPriceText);
}

void PopupDailyPackage::OnCreate() {
  UIBase::OnCreate();
  totalPurchaseBtn->Clicked.Connect(this, [this] { OnClickTotalPurchase(); });
}

void PopupDailyPackage::OnShowBefore() {
  UIBase::OnShowBefore();
  size_t listed = 0;
  for (const auto* row :
       Quv::Tables::GetTable<Quv::ShopPackage>().Where(&Quv::ShopPackageData::type, packages::kDaily)) {
    if (packages::FirstGroup(*row) == kTakeAllGroup) {
      takeAllIdx_ = row->idx;
      continue;
    }
    // Items are created only when the list is too short. A later showing with the same rows calls
    // Set on the existing items again.
    if (listed == packages.size()) {
      packages.emplace_back(itemTemplate.Instantiate<ItemDailyPackage>(packageScroll->Content()));
      packages.back()->OnTaken = [this] { UpdateTotalPurchaseStatus(); };
    }
    packages[listed++]->Set(row->idx);
  }
  totalPriceText->SetText(Localized("str_daily_package_buy_all_btn") + '\n' + Localized("str_product_get"));
  // This comes after the loop because UpdateTimer asks the items whether they are claimed, and
  // they need their records for that.
  GameRoot::Instance().UserData.DailyResetRemainTimeProperty.Subscribe(
      Showing(), [this](int left) { UpdateTimer(left); });
}

std::vector<Ref<ItemDailyPackage>> PopupDailyPackage::Products() const {
  std::vector<Ref<ItemDailyPackage>> products = packages;
  std::erase_if(products, [](const Ref<ItemDailyPackage>& item) { return item->IsFree(); });
  return products;
}

// One product taken singly is enough to disable the common button until the next reset. Free
// packages do not count, as Products leaves them out.
void PopupDailyPackage::UpdateTotalPurchaseStatus() const {
  totalPurchaseBtn->SetInteractable(
      std::ranges::none_of(Products(), [](const auto& item) { return item->IsClaimed(); }));
}

void PopupDailyPackage::UpdateTimer(int remainTime) const {
  // The button is updated before the early return, so it also follows the count-down at 0 and
  // below, where the text is left as it was.
  UpdateTotalPurchaseStatus();
  if (remainTime <= 0) return;
  remainTimeText->SetText(
      Localized("str_daily_package_reset_time", Quv::Utility::GetTimeStringFormattingShort(remainTime)));
}

void PopupDailyPackage::OnClickTotalPurchase() {
  GameRoot::Instance().ShopSystem.ObtainProduct(packages::Row(takeAllIdx_).product_id, takeAllIdx_,
                                                [this] { GrantAllProducts(); });
}

void PopupDailyPackage::GrantAllProducts() const {
  std::vector<Config::RewardItem> rewards;
  for (const Ref<ItemDailyPackage>& item : Products()) {
    // Claim does not run OnTaken, so the common button is updated once after the loop.
    item->Claim();
    for (const auto& reward : packages::Contents(packages::FirstGroup(packages::Row(item->PackageIdx())))) {
      Merge(rewards, reward);
    }
  }
  HandOverRewards(rewards, GetNode().WorldPosition());
  UpdateTotalPurchaseStatus();
}

}  // namespace cellworks
