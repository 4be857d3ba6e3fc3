/*
 * Looks up package rows and their saved records, and decides from the two whether a package can
 * still be had.
 */
#include "shop/packages/Packages.h"

#include "data/Tables.h"
#include "state/UserDataSystem.h"

namespace cellworks {

const Quv::ShopPackageData& packages::Row(int packageIdx) {
  return Quv::Tables::GetTable<Quv::ShopPackage>().GetData(packageIdx);
}

Ref<PackageData> packages::FindRecord(ShopData& shop, int packageIdx) {
  return shop.packageDatas.Find([=](const PackageData& record) { return record.PackageIdx == packageIdx; });
}

// A negative limit never sells out. A limit of 2 does at the second purchase, and a limit of 0
// does even without a record.
bool packages::IsSoldOut(const Quv::ShopPackageData& row, const PackageData* record) {
  return row.buy_limit >= 0 && (record ? record->BuyCount : 0) >= row.buy_limit;
}

// A timed package with 1 left is still live and at 0 it has run out.
bool packages::IsRunOut(const Quv::ShopPackageData& row, const PackageData* record) {
  return row.type == kTimed && (!record || record->RemainTimeProperty.Get() < 1);
}

int packages::FirstGroup(const Quv::ShopPackageData& row) {
  return row.reward_group.empty() ? 0 : row.reward_group.front();
}

std::vector<Config::RewardItem> packages::Contents(int group) {
  return Config::RewardsOf(Quv::Tables::GetTable<Quv::PackageGroup>().GetData(group));
}

// This is a plain substring search, so 1 is also found in a key that holds 12.
bool packages::DescHolds(const Quv::ShopPackageData& row, int number) {
  return row.desc.find(std::to_string(number)) != std::string::npos;
}

}  // namespace cellworks
