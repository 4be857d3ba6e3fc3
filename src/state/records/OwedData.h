#pragma once

#include <string>

namespace cellworks {

// One part of a debt that is paid for and not yet granted. The rows of a debt share its `GrantID`; the amount
// is decimal text. A quest mark has type 0 and the quest's order as its index.
struct OwedData {
  int GrantID = 0;
  bool IsEvent = false;
  int RewardType = 0;
  int RewardIdx = 0;
  std::string RewardCnt = "0";
};

}  // namespace cellworks
