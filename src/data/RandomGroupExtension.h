#pragma once

#include <span>

#include "data/rows/ShopRows.h"

// Weighted draws. One that yields nothing is logged and gives one copy of the fall-back card.
namespace cellworks::Quv::RandomGroupExtension {

inline constexpr int kFallbackCard = 41101;

// Whole percentages that add up to 100, or three zeros for a pool without weight.
struct GradeRates {
  int normalRatio = 0;
  int rareRatio = 0;
  int uniqueRatio = 0;

  friend bool operator==(const GradeRates&, const GradeRates&) = default;
};

// Both give the `reward_idx` of a prize. The second favours the card types that the rooms of the stage being
// played still lack.
int GetGachaItem(int groupIdx);
int GetGachaItemByRoomInfo(int groupIdx);
int GetGachaItemByRoomInfo(int groupIdx, int stageIdx, bool isEventMode, std::span<const int> ownedCards);

// The row of a drawn prize. Unlike the table, it knows the fall-back.
RandomGroupData GetPrize(int groupIdx, int rewardIdx);
inline RandomGroupData DrawPrize(int groupIdx) {
  return GetPrize(groupIdx, GetGachaItem(groupIdx));
}

GradeRates GetRateByGrade(int groupIdx);

}  // namespace cellworks::Quv::RandomGroupExtension
