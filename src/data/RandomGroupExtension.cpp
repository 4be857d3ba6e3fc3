/*
 * Draws prizes from weighted pools and tells the odds by grade. Every draw ends in `Draw`, which
 * turns an empty result into the fall-back card, and `GetPrize` then finds the row for whatever
 * was drawn. The draw by rooms first narrows the pool to card types that the stage still needs.
 */
#include "data/RandomGroupExtension.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "data/Config.h"
#include "data/StageInfoExtension.h"
#include "data/Tables.h"
#include "data/WeightedDraw.h"
#include "engine/core/Log.h"

namespace cellworks::Quv::RandomGroupExtension {
namespace {

using Prizes = std::vector<const RandomGroupData*>;

Prizes PoolOf(int groupIdx) {
  return Tables::GetTable<RandomGroup>().Where(&RandomGroupData::group, groupIdx);
}

const CardData& CardOf(int cardIdx) {
  return Tables::GetTable<Card>().GetData(cardIdx);
}

int Draw(int groupIdx, const Prizes& prizes) {
  const RandomGroupData* prize = DrawByWeight(prizes, &RandomGroupData::ratio);
  // A row may carry -1 as its reward, which counts as drawing nothing just like a null result.
  if (prize && prize->reward_idx != -1) return prize->reward_idx;
  log::Warn("The draw from pool {} gave nothing, so it gives card {}", groupIdx, kFallbackCard);
  return kFallbackCard;
}

// By card type, how many more different cards would give every room one.
std::map<int, int> CountLackingCards(int stageIdx, bool isEventMode, std::span<const int> ownedCards) {
  std::map<int, int> lacking;
  for (const StageInfoData* place : StageInfoExtension::GetRooms(stageIdx)) {
    // Each room adds one to its type and each owned card takes one away. Three rooms of type 2 and
    // one such card leave 2; more cards than rooms give a negative number.
    ++lacking[Tables::GetTable<RoomInfo>().GetData(place->object_idx).card_type];
  }
  if (isEventMode) ++lacking[Config::Roulette];
  for (const int cardIdx : ownedCards) --lacking[CardOf(cardIdx).type];
  return lacking;
}

}  // namespace

int GetGachaItem(int groupIdx) {
  return Draw(groupIdx, PoolOf(groupIdx));
}

int GetGachaItemByRoomInfo(int groupIdx, int stageIdx, bool isEventMode, std::span<const int> ownedCards) {
  std::map<int, int> lacking = CountLackingCards(stageIdx, isEventMode, ownedCards);
  const Prizes pool = PoolOf(groupIdx);

  // Of each lacking type, the first new card of the lowest grade.
  Prizes candidates;
  for (const RandomGroupData* prize : pool) {
    const CardData& card = CardOf(prize->reward_idx);
    // `[]` adds a 0 for a type that no room has, so such types are skipped like those already
    // filled.
    if (lacking[card.type] <= 0 || std::ranges::count(ownedCards, prize->reward_idx)) continue;
    const auto rival = std::ranges::find(
        candidates, card.type, [](const RandomGroupData* other) { return CardOf(other->reward_idx).type; });
    if (rival == candidates.end()) {
      // A later card replaces its rival only when its grade is strictly lower, so at equal grades
      // the earlier row stays.
      candidates.push_back(prize);
    } else if (card.grade < CardOf((*rival)->reward_idx).grade) {
      *rival = prize;
    }
  }
  // With fewer than two candidates the whole pool is drawn from, owned cards included, so the
  // narrowed draw never has a certain outcome by having a single entry.
  return Draw(groupIdx, candidates.size() >= 2 ? candidates : pool);
}

RandomGroupData GetPrize(int groupIdx, int rewardIdx) {
  const auto& pools = Tables::GetTable<RandomGroup>();
  // The fall-back can come out of a pool that does not list it, so a row with one copy is made up
  // for it. A pool that lists it supplies its own row.
  if (rewardIdx == kFallbackCard && !pools.Find(groupIdx, rewardIdx)) {
    return {groupIdx, Config::Card, rewardIdx, 1};
  }
  return pools.GetData(groupIdx, rewardIdx);
}

GradeRates GetRateByGrade(int groupIdx) {
  int64_t total = 0;
  std::map<int, int64_t> byGrade;
  for (const RandomGroupData* prize : PoolOf(groupIdx)) {
    total += prize->ratio;
    byGrade[CardOf(prize->reward_idx).grade] += prize->ratio;
  }
  if (total <= 0) return {};
  const auto percentOf = [&](int grade) {
    // Rounding down keeps the first two shares from adding up to more than 100.
    return Saturate32(std::floor(static_cast<float>(byGrade[grade]) / static_cast<float>(total) * 100.0f));
  };
  // The last share takes the remainder, including rounding losses and any grade other than 1 and
  // 2. Equal weights in grades 1, 2 and 3 give 33, 33 and 34.
  return {percentOf(1), percentOf(2), 100 - percentOf(1) - percentOf(2)};
}

}  // namespace cellworks::Quv::RandomGroupExtension
