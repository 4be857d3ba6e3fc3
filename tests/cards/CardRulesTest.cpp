/*
 * Checks the rules for listing, rating and recommending cards, and the way the buffs of several
 * seats combine into one. The cards are plain values built in each test, so no tables or engine
 * are needed.
 */
#include <gmock/gmock.h>

#include <algorithm>
#include <limits>

#include "cards/SeatPresentation.h"
#include "cards/equip/CardChoice.h"

namespace cellworks {
namespace {

using namespace CardChoice;
using Buffs = std::vector<Config::buffInfo>;
using testing::ElementsAre;

// Takes the cards by value and sorts the copy, so one list serves all orders. The sort is not
// stable, so cards that compare equal could come out in any order; the comparison has to settle
// ties itself.
std::vector<int> Listed(std::vector<Candidate> cards, E_SORTING order) {
  std::ranges::sort(cards, [order](const auto& a, const auto& b) { return IsListedBefore(order, a, b); });
  std::vector<int> indexes;
  indexes.reserve(cards.size());
  for (const Candidate& card : cards) indexes.push_back(card.idx);
  return indexes;
}

TEST(CardChoice, ListsInSixOrdersWithEqualsByIndex) {
  const std::vector<Candidate> cards{{.idx = 4, .grade = 1, .level = 9, .skill = 1.25f},
                                     {.idx = 3, .grade = 4, .level = 2, .skill = 1},
                                     {.idx = 2, .grade = 1, .level = 2, .skill = 1.8f},
                                     {.idx = 1, .grade = 2, .level = 1, .skill = 1.25f}};
  // Cards 2 and 4 share grade 1 and stand in order of index in both directions, so the ascending
  // list is not the descending one reversed.
  EXPECT_THAT(Listed(cards, E_Grade_Des), ElementsAre(3, 1, 2, 4));
  EXPECT_THAT(Listed(cards, E_Grade_Asc), ElementsAre(2, 4, 1, 3));
  EXPECT_THAT(Listed(cards, E_Skill_Des), ElementsAre(2, 1, 4, 3));
  EXPECT_THAT(Listed(cards, E_Skill_Asc), ElementsAre(3, 1, 4, 2));
  EXPECT_THAT(Listed(cards, E_Level_Des), ElementsAre(4, 2, 3, 1));
  EXPECT_THAT(Listed(cards, E_Level_Asc), ElementsAre(1, 2, 3, 4));
}

TEST(CardChoice, SkillIsValueOverPriceAndAlwaysComparable) {
  // Percentages multiply: 1.5 * 1.2 = 1.8. A price of 80 percent counts as 100 / 80 = 1.25, and
  // the cooltime buff plays no part.
  EXPECT_FLOAT_EQ(Skill(Buffs{{Config::Increase_Value, 150}, {Config::Increase_Value, 120}}), 1.8f);
  EXPECT_FLOAT_EQ(Skill(Buffs{{Config::Decrease_Price, 80}, {Config::Decrease_Cooltime, 50}}), 1.25f);
  EXPECT_GT(Skill(Buffs{{Config::Decrease_Price, 0}}), 1000);
  // Zero over zero must not become NaN, which compares false with everything and would break the
  // sort.
  EXPECT_EQ(Skill(Buffs{{Config::Increase_Value, 0}, {Config::Decrease_Price, 0}}), 0);
}

TEST(CardChoice, RecommendsSpecialistsFirstAndSavesStrongerCards) {
  const std::vector<Candidate> cards{{.idx = 1, .grade = 4, .level = 7},
                                     {.idx = 2, .grade = 4, .level = 3},
                                     {.idx = 3, .grade = 4, .level = 5, .seated = true},
                                     {.idx = 4, .grade = 1, .level = 5},
                                     {.idx = 5, .grade = 2, .level = 5},
                                     {.idx = 6, .grade = 1, .level = 1, .special = true},
                                     {.idx = 7, .grade = 1, .level = 9, .special = true}};
  // The 5 is a level limit and the 9 a limit on the count. Card 1, at level 7, is left out, while
  // card 7 is special and passes at level 9. Among cards 5, 4 and 3, all of level 5, the seated
  // one comes last in spite of its grade.
  EXPECT_THAT(Recommend(cards, 5, 9), ElementsAre(7, 6, 5, 4, 3, 2));
  EXPECT_THAT(Recommend(cards, 5, 2), ElementsAre(7, 6));
  EXPECT_THAT(Recommend({cards.front()}, 5, 3), ElementsAre());
}

TEST(SeatPresentation, CombinesTheSeatsIntoOnePercentage) {
  constexpr auto kValue = Config::Increase_Value;
  constexpr int kMost = std::numeric_limits<int>::max();
  // The first seat gives the type, even when it is None, and a None seat's own number is ignored.
  // Three times 150 percent is 337.5, cut to 337; a product too large for an int stops at the
  // largest int.
  const std::pair<Buffs, Config::buffInfo> cases[]{
      {{{kValue, 150}}, {kValue, 150}},
      {{{kValue, 150}, {kValue, 150}, {kValue, 150}}, {kValue, 337}},
      {{{Config::Decrease_Price, 50}, {Config::None, 7}, {kValue, 150}}, {Config::Decrease_Price, 75}},
      {{{Config::None, 7}, {kValue, 150}}, {Config::None, 150}},
      {{{kValue, kMost}, {kValue, kMost}, {kValue, kMost}}, {kValue, kMost}},
  };
  for (const auto& [seats, combined] : cases) EXPECT_EQ(SeatPresentation::Combine(seats), combined);
}

}  // namespace
}  // namespace cellworks
