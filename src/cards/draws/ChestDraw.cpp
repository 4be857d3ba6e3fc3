/*
 * Draws cards from a chest's random group, one at a time or ten with repeats merged. Ten also sees
 * to the guaranteed grade once the draws are done. Both only choose cards; neither charges the
 * player nor hands anything over.
 */
#include "cards/draws/ChestDraw.h"

#include <algorithm>

#include "data/RandomGroupExtension.h"
#include "data/Tables.h"
#include "engine/core/Random.h"

namespace cellworks::ChestDraw {
namespace {

using Quv::Tables;

PopupGacha::GachaData CardOf(const Quv::RandomGroupData& prize) {
  return {prize.reward_idx, Saturate32(prize.reward_value)};
}

}  // namespace

PopupGacha::Cards One(const Quv::ShopChestData& chest) {
  return {CardOf(Quv::RandomGroupExtension::DrawPrize(chest.random_group))};
}

PopupGacha::Cards Ten(const Quv::ShopChestData& chest) {
  PopupGacha::Cards cards;
  for (int i = 0; i < kTenDraws; ++i) PopupGacha::Merge(cards, One(chest).front());

  const auto isGuaranteed = [&](int cardIdx) {
    return Tables::GetTable<Quv::Card>().GetData(cardIdx).grade == chest.guarantee_grade;
  };
  if (std::ranges::any_of(cards, isGuaranteed, &PopupGacha::GachaData::ItemIdx)) return cards;
  auto candidates =
      Tables::GetTable<Quv::RandomGroup>().Where(&Quv::RandomGroupData::group, chest.random_group);
  // What remains are the group's own prizes of the guaranteed grade. If there are none, the draws
  // stand as they are.
  std::erase_if(candidates,
                [&](const Quv::RandomGroupData* prize) { return !isGuaranteed(prize->reward_idx); });
  if (candidates.empty()) return cards;

  const PopupGacha::GachaData guaranteed = CardOf(*candidates[Random::Below(std::ssize(candidates))]);
  // A first entry of 3 copies drops to 2 and the guaranteed card is appended; a single copy is
  // replaced outright, so no entry is left at zero. Appending cannot repeat a card, as none of
  // this grade was drawn.
  if (--cards.front().ItemCnt > 0) {
    cards.push_back(guaranteed);
  } else {
    cards.front() = guaranteed;
  }
  return cards;
}

}  // namespace cellworks::ChestDraw
