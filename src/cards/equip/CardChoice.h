#pragma once

#include <span>
#include <vector>

#include "data/Config.h"

// The orders in which the cards that fit a room are listed and recommended.
namespace cellworks::CardChoice {

// Even orders run from high to low.
enum E_SORTING { E_Grade_Des, E_Grade_Asc, E_Skill_Des, E_Skill_Asc, E_Level_Des, E_Level_Asc, Max };

// An owned card as one room sees it.
struct Candidate {
  int idx = 0;
  int grade = 0;
  int level = 0;
  float skill = 1;
  // Special to this room.
  bool special = false;
  // In any room.
  bool seated = false;
};

// What the buffs do to the value over what they do to the price. It is never NaN, so it can be sorted by.
float Skill(std::span<const Config::buffInfo> buffs);

// By skill: -1 when `a` comes first, 1 when `b` does, 0 for equals.
int CompareBuff(const Candidate& a, const Candidate& b, bool isDes);

// Equals are listed by card index.
bool IsListedBefore(E_SORTING order, const Candidate& a, const Candidate& b);

// The best `seats` cards. One above `neededLevel` is kept for a more demanding room, unless it is special.
std::vector<int> Recommend(std::vector<Candidate> candidates, int neededLevel, int seats);

}  // namespace cellworks::CardChoice
