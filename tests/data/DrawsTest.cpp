/*
 * Checks the weighted draws, the odds shown to the player, the cards that a box or the shop may
 * give, and the costs of card upgrades. Most tests fill small tables, draw a thousand times and
 * look at which cards came up, so a card that must not appear shows as an extra key. The seed is
 * fixed, which makes the tallies repeatable.
 */
#include <gmock/gmock.h>

#include <climits>
#include <map>

#include "data/CardExtension.h"
#include "data/RandomGroupExtension.h"
#include "data/Tables.h"
#include "engine/core/Random.h"

namespace cellworks::Quv {
namespace {

using namespace RandomGroupExtension;
using namespace CardExtension;
using testing::ElementsAre;
using testing::Key;
using Cards = std::vector<int>;

class Draws : public testing::Test {
 protected:
  Draws() { Random::Seed(1); }

  static void AddCard(const CardData& card) { Tables::EditTable<Card>().Add(card); }
  // Each prize is worth 3 copies, so a test can tell a prize from the pool from the single copy of
  // the fall-back.
  static void AddPool(int group, const std::vector<std::pair<int, int>>& weights) {
    for (const auto& [card, weight] : weights) {
      Tables::EditTable<RandomGroup>().Add({group, 2, card, 3, weight});
    }
  }
  static std::map<int, int> Tally(const std::function<int()>& draw) {
    std::map<int, int> tally;
    for (int i = 0; i < 1000; ++i) ++tally[draw()];
    return tally;
  }

  Tables tables_;
};

TEST_F(Draws, FollowWeightsWhoseSumPasses32Bits) {
  // The sum is about 2.86 billion, more than an int holds. Card 11 has three quarters of it, hence
  // about 750 of 1000 draws, and the weights of 0 around it must stay undrawn.
  AddPool(1, {{10, 0}, {11, INT_MAX}, {12, 0}, {13, INT_MAX / 3}});

  const auto tally = Tally([] { return GetGachaItem(1); });
  ASSERT_THAT(tally, ElementsAre(Key(11), Key(13)));
  EXPECT_NEAR(tally.at(11), 750, 50);
  EXPECT_EQ(DrawPrize(1).reward_value, 3);
}

TEST_F(Draws, OneThatYieldsNothingGivesOneCopyOfTheFallBack) {
  AddPool(1, {{10, 0}});
  AddPool(2, {{-1, 5}});
  // A pool whose weights sum to 0, a pool that holds only card -1, and a pool that does not exist.
  for (const int group : {1, 2, 404}) {
    const RandomGroupData prize = DrawPrize(group);
    EXPECT_EQ(std::tuple(prize.reward_type, prize.reward_idx, prize.reward_value), std::tuple(2, 41101, 1));
  }
  EXPECT_EQ(GetRateByGrade(1), GradeRates{});
}

TEST_F(Draws, ShownOddsLeaveTheRemainderToTheBestGrades) {
  for (const int grade : {1, 2, 4}) AddCard({.idx = grade, .grade = grade});
  AddPool(1, {{1, 1}, {2, 1}, {4, 1}});
  // Each grade has a third, cut to 33, and the last entry takes what is missing to 100.
  EXPECT_EQ(GetRateByGrade(1), (GradeRates{33, 33, 34}));
}

TEST_F(Draws, ABoxFavoursTheCheapestCardsThatRoomsLack) {
  // Two rooms want cards of type 2 and one wants type 3.
  for (const auto& [layer, type] : {std::pair{0, 2}, {1, 2}, {2, 3}}) {
    Tables::EditTable<RoomInfo>().Add({.idx = layer, .card_type = type});
    Tables::EditTable<StageInfo>().Add({.idx = 1, .layer = layer, .object_idx = layer});
  }
  for (const auto& [idx, grade] : {std::pair{21, 3}, {22, 1}, {23, 1}, {31, 2}, {91, 1}}) {
    AddCard({.idx = idx, .type = idx / 10, .grade = grade});
    AddPool(1, {{idx, 1}});
  }
  const auto drawn = [](const Cards& owned, bool inEvent) {
    return Tally([&] { return GetGachaItemByRoomInfo(1, 1, inEvent, owned); });
  };

  // Cards 22 and 23 cost the same grade and the lower index wins. Owning 22 still leaves one of
  // the two type 2 rooms without a card, so 23 comes next.
  EXPECT_THAT(drawn({}, false), ElementsAre(Key(22), Key(31)));
  EXPECT_THAT(drawn({22}, false), ElementsAre(Key(23), Key(31)));
  // In an event card 91, whose type no room here uses, is favoured along with 31. Outside an event
  // only type 3 is lacking, so the whole pool is open.
  EXPECT_THAT(drawn({22, 23}, true), ElementsAre(Key(31), Key(91)));
  EXPECT_EQ(drawn({22, 23}, false).size(), 5u) << "one lacking type alone is not favoured";
}

TEST_F(Draws, TheShopOffersCardsOfItsModeAndBand) {
  AddCard({.idx = 1, .shop_ratio = 1});
  AddCard({.idx = 2, .shop_ratio = 1, .shop_stage = 30});
  AddCard({.idx = 3, .shop_ratio = 1, .shop_stage = 20});
  AddCard({.open_type = 1, .idx = 4, .shop_ratio = 1});
  AddCard({.open_type = 2, .idx = 5, .shop_ratio = 1});
  AddCard({.idx = 6});
  const auto offered = [](int stage, bool inEvent) {
    return Tally([&] { return GetRandomCardIdx(Cards{1, 2, 3, 4, 5, 6}, stage, inEvent); });
  };

  // Open type 1 is for events only and type 2 for the ordinary game only. An event ignores
  // shop_stage, which otherwise keeps card 3 away at stage 5 but not at stage 35.
  EXPECT_THAT(offered(5, false), ElementsAre(Key(1), Key(5)));
  EXPECT_THAT(offered(35, false), ElementsAre(Key(1), Key(3), Key(5)));
  EXPECT_THAT(offered(5, true), ElementsAre(Key(1), Key(2), Key(3), Key(4)));
  // Card 6 has no shop_ratio and cannot be drawn, so the fall-back comes instead; events have
  // another one.
  EXPECT_EQ(GetRandomCardIdx(Cards{6}, 5, false), 41101);
  EXPECT_EQ(GetRandomCardIdx({}, 5, true), 41198);
}

TEST(CardCosts, ComeFromTheLevelTablesOrCompoundAndSaturate) {
  const Tables tables;
  Tables::EditTable<Card>().Add({.idx = 1, .grade = 2, .bonus_type = 3});
  Tables::EditTable<Card>().Add({.idx = 2, .bonus_type = 5});
  Tables::EditTable<CardUpgrade_Speed>().Add({2, 4, 90, 70, 12});
  Tables::EditTable<CardUpgrade_Produce>().Add({.idx = 2,
                                                .reward_value = 10,
                                                .value_upgrade = 150,
                                                .upgrade_cost = 100,
                                                .cost_upgrade = 110,
                                                .need_card_count = 10,
                                                .count_upgrade = 150});
  using Cost = Config::CardUpgradeInfo;

  EXPECT_EQ(GetUpgradeData(1, 4), (Cost{12, 70}));
  // A level without a row in the table gives an empty cost.
  EXPECT_EQ(GetUpgradeData(1, 5), Cost{});
  EXPECT_EQ(GetUpgradeData(2, 0), (Cost{10, 100}));
  // The price compounds as 100, 110, 121. The count 48 equals 10 + 15 + 23, the steps up to this
  // level.
  EXPECT_EQ(GetUpgradeData(2, 3), (Cost{48, 121}));
  EXPECT_EQ(GetUpgradeData(2, 400), (Cost{INT_MAX, INT_MAX}));
  // The steps are 10, 15, 23 and 35: the halves of 22.5 and 34.5 are rounded up on the way, where
  // rounding once at the end would give 34.
  EXPECT_EQ(GetProduceAmount(2, 4), 35);
  EXPECT_EQ(GetProduceAmount(2, 400), INT_MAX);
}

}  // namespace
}  // namespace cellworks::Quv
