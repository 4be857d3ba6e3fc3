#include "cards/equip/CardChoice.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <tuple>

#include "cards/CardLook.h"

namespace cellworks::CardChoice {

float Skill(std::span<const Config::buffInfo> buffs) {
  float value = 1;
  float price = 1;
  for (const Config::buffInfo& buff : buffs) {
    if (buff.buffType == Config::Increase_Value) value *= CardLook::Factor(buff.buffValue);
    if (buff.buffType == Config::Decrease_Price) price *= CardLook::Factor(buff.buffValue);
  }
  const float ratio = value / price;
  return std::isnan(ratio) ? 0 : ratio;
}

bool IsListedBefore(E_SORTING order, const Candidate& a, const Candidate& b) {
  const auto key = [order](const Candidate& card) {
    const std::array measures{static_cast<float>(card.grade), card.skill, static_cast<float>(card.level)};
    const float measure = measures.at(order / 2);
    return std::pair(order % 2 == 0 ? -measure : measure, card.idx);
  };
  return key(a) < key(b);
}

std::vector<int> Recommend(std::vector<Candidate> candidates, int neededLevel, int seats) {
  std::erase_if(candidates,
                [neededLevel](const Candidate& card) { return !card.special && card.level > neededLevel; });
  std::ranges::sort(candidates, {}, [](const Candidate& card) {
    return std::tuple(!card.special, -card.level, card.seated, -card.grade, card.idx);
  });

  std::vector<int> chosen;
  for (const Candidate& card : candidates) {
    if (std::ssize(chosen) < seats) chosen.push_back(card.idx);
  }
  return chosen;
}

}  // namespace cellworks::CardChoice
