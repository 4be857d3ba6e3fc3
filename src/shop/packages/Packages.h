#pragma once

#include <vector>

#include "data/Config.h"
#include "data/rows/ShopRows.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace cellworks {

class PackageData;
class ShopData;

// The rules that every view of a package shares.
namespace packages {

// The `type` and the `open_type` of a ShopPackage row.
enum Type : int { kTimed = 1, kPermanent = 2, kOneOff = 3, kDaily = 4 };
enum OpenType : int { kByStage = 1, kAfterAnyProduct = 2, kByLadderLevel = 3, kByRouletteLevel = 4 };

// Lower keys are the normal game's and higher ones the events'.
inline constexpr int kModeBoundary = 79000;

const Quv::ShopPackageData& Row(int packageIdx);
Ref<PackageData> FindRecord(ShopData& shop, int packageIdx);

// `record` may be null: the package has then never run, nor been taken.
bool IsSoldOut(const Quv::ShopPackageData& row, const PackageData* record);
bool IsRunOut(const Quv::ShopPackageData& row, const PackageData* record);

// 0 when the row names none.
int FirstGroup(const Quv::ShopPackageData& row);
std::vector<Config::RewardItem> Contents(int group);
// Whether the row's description key holds this number, which is how a template picks its art.
bool DescHolds(const Quv::ShopPackageData& row, int number);

}  // namespace packages

}  // namespace cellworks
