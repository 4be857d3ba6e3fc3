/*
 * Works out what a card costs to raise, when it can rise no further, what it pays, and which card
 * the shop offers. Costs come from one of five upgrade tables, picked by the card's bonus; four
 * hold a row per grade and level, while the fifth holds a starting value and growth percentages
 * that are compounded here. The shop's draw filters its candidates by mode and stage before it
 * weighs them.
 */
#include "data/CardExtension.h"

#include <algorithm>
#include <cmath>

#include "data/RandomGroupExtension.h"
#include "data/Tables.h"
#include "data/WeightedDraw.h"

namespace cellworks::Quv::CardExtension {
namespace {

constexpr int kEventOnly = 1;
constexpr int kNormalOnly = 2;

// Serves the tables that list each grade and level outright, so nothing is compounded.
template <class T>
Config::CardUpgradeInfo CostIn(int grade, int level) {
  const auto& row = Tables::GetTable<T>().GetData(grade, level);
  return {row.need_card_count, row.upgrade_cost};
}

// Rounds up at every level, so the rounding compounds too.
int Compound(int amount, int percent, int level) {
  // Level 1 or below leaves the amount as it is. With 10 at 150 percent, level 2 gives 15 and
  // level 3 gives 23, from 22.5.
  for (int k = 1; k < level; ++k) {
    amount = Saturate32(std::ceil(static_cast<float>(amount) * static_cast<float>(percent) / 100.0f));
  }
  return amount;
}

Config::CardUpgradeInfo ProducerCost(int cardIdx, int level) {
  const auto& row = Tables::GetTable<CardUpgrade_Produce>().GetData(cardIdx);
  int copies = row.need_card_count;
  // Unlike the price, the step keeps its fraction from level to level, and only what is added to
  // the total is rounded up. With 2 copies at 150 percent, the steps are 3 and 4.5, so level 3
  // needs 2 + 3 + 5 = 10 copies.
  auto step = static_cast<float>(row.need_card_count);
  for (int k = 1; k < level; ++k) {
    step = step * static_cast<float>(row.count_upgrade) / 100.0f;
    copies = Saturate32(int64_t{copies} + Saturate32(std::ceil(step)));
  }
  return {copies, Compound(row.upgrade_cost, row.cost_upgrade, level)};
}

// Of the bands that the stage has reached, the one that the table names last for the first time; 0 for none.
int ShopBandAt(int stageIdx) {
  // The leading 0 keeps `back()` valid when no band has been reached. Row order decides, not size:
  // at stage 5, rows with bands 3, 1, 3 give 1.
  std::vector<int> bands{0};
  for (const CardData& card : Tables::GetTable<Card>().DataList()) {
    if (card.shop_stage > 0 && card.shop_stage <= stageIdx && !std::ranges::count(bands, card.shop_stage)) {
      bands.push_back(card.shop_stage);
    }
  }
  return bands.back();
}

}  // namespace

Config::CardUpgradeInfo GetUpgradeData(int cardIdx, int level) {
  const CardData& card = Tables::GetTable<Card>().GetData(cardIdx);
  switch (card.bonus_type) {
    case Config::Increase_Value: return CostIn<CardUpgrade_Value>(card.grade, level);
    case Config::Decrease_Price: return CostIn<CardUpgrade_Cost>(card.grade, level);
    case Config::Decrease_Cooltime: return CostIn<CardUpgrade_Speed>(card.grade, level);
    case Config::Increase_Minigame_Stat: return CostIn<CardUpgrade_Mini>(card.grade, level);
    case Config::Produce_Item: return ProducerCost(cardIdx, level);
    default: return {};
  }
}

bool IsTopLevel(int cardIdx, int level) {
  if (level >= Config::MAX_MANAGER_LEVEL) return true;
  // Only stake-out cards have their own cap read, and it can only lower the common one, which is
  // tested first.
  return Tables::GetTable<Card>().GetData(cardIdx).type == Config::StakeOut &&
         level >= Tables::GetTable<CardUpgrade_Produce>().GetData(cardIdx).max_level;
}

int GetProduceAmount(int cardIdx, int level) {
  const auto& row = Tables::GetTable<CardUpgrade_Produce>().GetData(cardIdx);
  return Compound(row.reward_value, row.value_upgrade, level);
}

int GetRandomCardIdx(std::span<const int> candidates, int stageIdx, bool isEventMode) {
  const int band = ShopBandAt(stageIdx);
  std::vector<const CardData*> offered;
  for (const int cardIdx : candidates) {
    const CardData& card = Tables::GetTable<Card>().GetData(cardIdx);
    // A card without a band is offered at every stage; the others only while theirs is the current
    // band.
    const bool inBand = card.shop_stage <= 0 || card.shop_stage == band;
    // `&&` binds tighter than `?:`, so the band limits the normal game alone. In event mode only
    // the `open_type` counts.
    if (isEventMode ? card.open_type != kNormalOnly : card.open_type != kEventOnly && inBand) {
      offered.push_back(&card);
    }
  }
  if (const CardData* card = DrawByWeight(offered, &CardData::shop_ratio)) return card->idx;
  return isEventMode ? kEventFallbackCard : RandomGroupExtension::kFallbackCard;
}

}  // namespace cellworks::Quv::CardExtension
