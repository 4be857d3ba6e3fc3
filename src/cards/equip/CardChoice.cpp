/*
 * Ranks the cards that fit a room. Skill condenses buffs into one number, IsListedBefore orders
 * the list by the chosen key, and Recommend picks the cards to seat. Nothing is kept between
 * calls, and both orders end in the card index, so cards with distinct indexes have one fixed
 * order.
 */
#include "cards/equip/CardChoice.h"

#include <algorithm>
#include <cmath>
#include <tuple>

#include "cards/CardLook.h"

namespace cellworks::CardChoice {
namespace {

// A negative result puts `a` first. With isDes, 2 against 5 gives 1, so the 5 leads.
template <class T>
int Compare(T a, T b, bool isDes) {
  if (a == b) return 0;
  return (a < b) == isDes ? 1 : -1;
}

}  // namespace

float Skill(std::span<const Config::buffInfo> buffs) {
  float value = 1;
  float price = 1;
  for (const Config::buffInfo& buff : buffs) {
    if (buff.buffType == Config::Increase_Value) value *= CardLook::Factor(buff.buffValue);
    if (buff.buffType == Config::Decrease_Price) price *= CardLook::Factor(buff.buffValue);
  }
  const float ratio = value / price;
  // 0 / 0 gives NaN, which would break the ordering that sorting relies on.
  return std::isnan(ratio) ? 0 : ratio;
}

int CompareBuff(const Candidate& a, const Candidate& b, bool isDes) {
  return Compare(a.skill, b.skill, isDes);
}

bool IsListedBefore(E_SORTING order, const Candidate& a, const Candidate& b) {
  const bool isDes = order % 2 == 0;
  int result = 0;
  switch (order) {
    case E_Grade_Des:
    case E_Grade_Asc: result = Compare(a.grade, b.grade, isDes); break;
    case E_Skill_Des:
    case E_Skill_Asc: result = CompareBuff(a, b, isDes); break;
    default: result = Compare(a.level, b.level, isDes); break;
  }
  return result != 0 ? result < 0 : a.idx < b.idx;
}

std::vector<int> Recommend(std::vector<Candidate> candidates, int neededLevel, int seats) {
  std::erase_if(candidates,
                [neededLevel](const Candidate& card) { return !card.special && card.level > neededLevel; });
  // false sorts before true, so special cards lead, then high levels, then cards without a seat,
  // then high grades.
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
