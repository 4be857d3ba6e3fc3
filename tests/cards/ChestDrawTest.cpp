/*
 * Checks that ten draws from a chest include a card of the guaranteed grade if the pool has one,
 * and that equal cards are merged into one entry with a total.
 */
#include "cards/draws/ChestDraw.h"

#include <gmock/gmock.h>

#include "data/Tables.h"
#include "engine/core/Random.h"

namespace cellworks {
namespace {

using testing::ElementsAre;
using testing::FieldsAre;

TEST(ChestDraw, TenDrawsHoldTheGuaranteedGradeWhereThePoolHasIt) {
  const Quv::Tables tables;
  Random::Seed(1);
  Quv::Tables::EditTable<Quv::Card>().Add({.idx = 11, .grade = 1});
  Quv::Tables::EditTable<Quv::Card>().Add({.idx = 33, .grade = 3});
  Quv::Tables::EditTable<Quv::RandomGroup>().Add(
      {.group = 1, .reward_idx = 11, .reward_value = 2, .ratio = 1});
  // A weight of 0 keeps card 33 out of the ordinary draws, so it can appear only through the
  // guarantee.
  Quv::Tables::EditTable<Quv::RandomGroup>().Add(
      {.group = 1, .reward_idx = 33, .reward_value = 4, .ratio = 0});
  const auto draw = [](int pool, int grade) {
    return ChestDraw::Ten({.random_group = pool, .guarantee_grade = grade});
  };

  // Ten draws of 2 copies make 20. The guaranteed card brings its 4 copies and costs card 11 one
  // copy, which leaves 19.
  EXPECT_THAT(draw(1, 3), ElementsAre(FieldsAre(11, 19), FieldsAre(33, 4)));
  EXPECT_THAT(draw(1, 1), ElementsAre(FieldsAre(11, 20)));
  // The pool has no card of grade 2, and the one of grade 3 does not stand in for it.
  EXPECT_THAT(draw(1, 2), ElementsAre(FieldsAre(11, 20)));

  // Among a thousand cards the first is drawn only once, and so gives up its place.
  for (int idx = 1000; idx < 2000; ++idx) Quv::Tables::EditTable<Quv::RandomGroup>().Add({2, 2, idx, 1, 1});
  Quv::Tables::EditTable<Quv::RandomGroup>().Add({2, 2, 33, 1, 0});
  const PopupGacha::Cards cards = draw(2, 3);
  // Ten separate entries need ten different cards, which the fixed seed settles.
  EXPECT_EQ(cards.size(), 10u);
  EXPECT_THAT(cards.front(), FieldsAre(33, 1));
}

}  // namespace
}  // namespace cellworks
