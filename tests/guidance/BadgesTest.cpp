/*
 * Plays through changes of the user's cards, coins and book, and checks which notification badges
 * are raised and which markers show them. The fixture launches at stage 2 and edits the tables so
 * that prices and limits are known numbers. Badges sit in one list of the user's data; Raised and
 * Has read it, while Raise adds to it directly for the marker tests. Some changes update the list
 * at once, others only when CheckNotification runs.
 */
#include <gmock/gmock.h>

#include "app/GameRoot.h"
#include "data/DefineExtension.h"
#include "data/Tables.h"
#include "engine/scene/Scene.h"
#include "guidance/badges/GameNotificationComponent.h"
#include "guidance/badges/GameNotificationGroup.h"
#include "guidance/badges/GameNotificationSystem.h"
#include "state/TimeSystem.h"
#include "state/UserDataSystem.h"
#include "support/Journey.h"

namespace cellworks {
namespace {

using Quv::Tables;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::Pair;
using enum NotificationCategory;

class Badges : public Journey {
 protected:
  // Cards of a type and grade of their own, which only the gate takes. A level costs 2 copies and 10 hotdogs;
  // the stake-out card stops at level 3.
  static constexpr int kGate = 30101;
  static constexpr int kCard = 48001;
  static constexpr int kStakeOutCard = 48009;

  void SetUp() override {
    LaunchAtStage(2, [] { User().isGetPenaltyMinigame = true; });
    Quv::RoomInfoData gate = Tables::GetTable<Quv::RoomInfo>().GetData(kGate);
    gate.card_type = 7;
    Tables::EditTable<Quv::RoomInfo>().Put(gate);
    // All three are copies of card 41101 and share its grade, so each pass puts the same upgrade
    // row. The first two take type 7, which the gate was just given.
    for (const int idx : {kCard, kCard + 1, kStakeOutCard}) {
      Quv::CardData card = Tables::GetTable<Quv::Card>().GetData(41101);
      card.idx = idx;
      card.type = idx == kStakeOutCard ? Config::StakeOut : 7;
      Tables::EditTable<Quv::Card>().Add(card);
      Tables::EditTable<Quv::CardUpgrade_Value>().Put(
          {.grade = card.grade, .level = 1, .bonus_value = 100, .upgrade_cost = 10, .need_card_count = 2});
    }
    Tables::EditTable<Quv::CardUpgrade_Produce>().Put({.idx = kStakeOutCard, .max_level = 3});
  }

  static GameNotificationSystem& System() { return GameRoot::Instance().NotificationSystem; }

  // The target and seat of each badge of the category.
  static std::vector<std::pair<int, int>> Raised(NotificationCategory category) {
    std::vector<std::pair<int, int>> raised;
    for (const GameNotificationData& badge : User().CurGameNotifications()) {
      if (badge.Category == category) raised.emplace_back(badge.TargetIdx, badge.TargetGroupIdx);
    }
    return raised;
  }
  static bool Has(NotificationCategory category) { return !Raised(category).empty(); }
  static void Raise(NotificationCategory category, int target, int seat) {
    User().GameNotifications.Add({NotificationType::Passive, category, target, seat});
  }
};

TEST_F(Badges, TheSeatBadgeFollowsTheFirstFreeSeatWhileAFittingCardIsIdle) {
  User().SetReward(Config::Card, kCard, 1);
  EXPECT_THAT(Raised(CardDeployPossible), ElementsAre(Pair(kGate, 1)));
  User().EquipManager(kGate, kCard);
  EXPECT_THAT(Raised(CardDeployPossible), IsEmpty());
  User().SetReward(Config::Card, kCard + 1, 1);
  // Seat 1 is taken by the first card, so the second idle card points to seat 2. Freeing seat 1
  // moves the badge back rather than adding another.
  EXPECT_THAT(Raised(CardDeployPossible), ElementsAre(Pair(kGate, 2)));
  User().UnEquipmanager(kGate, kCard);
  EXPECT_THAT(Raised(CardDeployPossible), ElementsAre(Pair(kGate, 1)));
}

TEST_F(Badges, LevelUpsNeedCopiesAndHotdogsAndLagUntilTheNextCheck) {
  User().SetReward(Config::Card, kCard, 3);
  User().EquipManager(kGate, kCard);
  User().EarnHotDog(9);
  EXPECT_FALSE(Has(EquipCardLevelupPossible));
  User().EarnHotDog(1);
  EXPECT_THAT(Raised(EquipCardLevelupPossible), ElementsAre(Pair(kGate, 1)));
  EXPECT_FALSE(Has(CardLevelUpPossible));

  User().SetReward(Config::Card, kStakeOutCard, 2);
  // Two copies of the stake-out card are enough for the general badge, while its own waits for the
  // third. That badge names the card as its target and has -1 for the seat.
  EXPECT_TRUE(Has(CardLevelUpPossible));
  EXPECT_FALSE(Has(StakeoutCardLevelupPossible));
  User().SetReward(Config::Card, kStakeOutCard, 1);
  EXPECT_THAT(Raised(StakeoutCardLevelupPossible), ElementsAre(Pair(kStakeOutCard, -1)));

  // 9 hotdogs are one too few for a level, yet spending leaves the badge in place until
  // CheckNotification runs.
  User().ConsumHotDog(1);
  EXPECT_TRUE(Has(EquipCardLevelupPossible));
  System().CheckNotification(All);
  for (const auto category : {CardLevelUpPossible, EquipCardLevelupPossible, StakeoutCardLevelupPossible}) {
    EXPECT_FALSE(Has(category));
  }
}

TEST_F(Badges, TheSingleBadgesTurnAtTheirThresholds) {
  Tables::EditTable<Quv::Roulette>().Put({.stage = 2, .cost = 10});
  User().EernRouletteCoin(9);
  EXPECT_FALSE(Has(RoulettePossible));
  User().EernRouletteCoin(1);
  EXPECT_TRUE(Has(RoulettePossible));

  Quv::AbilityData row;
  row.idx = 999;
  row.cost = 10;
  row.upgrade_cost = 5;
  row.max_level = 9;
  Tables::EditTable<Quv::Ability>().Add(row);
  AbilityData& ability = User().AbilityData.Add({});
  ability.AbilityIdx = 999;
  ability.AbilityLv = 2;
  Quv::DefineExtension::Override("ability", "3");
  // At level 2 the next step takes 20 coins, which fits 10 + 2 * 5. They are there, but the define
  // set to 3 still holds the badge back.
  User().EarnMiniCoin(20);
  EXPECT_FALSE(Has(AbilityLevelPossible));
  Quv::DefineExtension::Override("ability", "2");
  // Earning nothing leaves the balance alone but makes the check run again with the new define.
  User().EarnMiniCoin(0);
  EXPECT_TRUE(Has(AbilityLevelPossible));
  // 19 coins no longer suffice, and unlike with hotdogs the badge goes as soon as they are spent.
  User().ConsumMiniCoin(1);
  EXPECT_FALSE(Has(AbilityLevelPossible));

  User().AddIAPPoint();
  EXPECT_TRUE(Has(TowerUpPossible));
  User().StepUpIAPTower();
  EXPECT_FALSE(Has(TowerUpPossible));
}

// The means to spare are there in every case; only the level decides.
TEST_F(Badges, ACardOrAnAbilityAtItsTopLevelRaisesNoBadge) {
  User().SetReward(Config::Card, kCard, 1000);
  User().SetReward(Config::Card, kStakeOutCard, 1000);
  User().EquipManager(kGate, kCard);
  Tables::EditTable<Quv::Ability>().Add({.idx = 999, .max_level = 4, .cost = 10, .upgrade_cost = 5});
  // The reference points at the user's own entry, so a level written through it in the loop is
  // what the next check sees.
  AbilityData& ability = User().AbilityData.Add({});
  ability.AbilityIdx = 999;
  Quv::DefineExtension::Override("ability", "2");
  User().EarnMiniCoin(1000);
  User().EarnHotDog(100000);

  // The two limits count differently. The stake-out card with max_level 3 stops at level 3,
  // whereas the ability with max_level 4 still raises its badge at 4 and stops at 5.
  const std::tuple<int, int, NotificationCategory, bool> cases[] = {
      {kCard, Config::MAX_MANAGER_LEVEL - 1, EquipCardLevelupPossible, true},
      {kCard, Config::MAX_MANAGER_LEVEL, EquipCardLevelupPossible, false},
      {kCard, Config::MAX_MANAGER_LEVEL, CardLevelUpPossible, false},
      {kStakeOutCard, 2, StakeoutCardLevelupPossible, true},
      {kStakeOutCard, 3, StakeoutCardLevelupPossible, false},
      {kStakeOutCard, 3, CardLevelUpPossible, false},
      {999, 4, AbilityLevelPossible, true},
      {999, 5, AbilityLevelPossible, false},
  };
  for (const auto& [idx, level, category, raised] : cases) {
    for (const int card : {kCard, kStakeOutCard}) {
      // Whatever the case is not about is put at a level that raises nothing, so a badge can only
      // come from the card or ability under test.
      User().GetManagerData(card)->ManagerLvProperty.Set(card == idx ? level : Config::MAX_MANAGER_LEVEL);
    }
    ability.AbilityLv = idx == 999 ? level : 5;
    System().CheckNotification(All);
    EXPECT_EQ(Has(category), raised) << idx << " at level " << level;
  }
}

TEST_F(Badges, TheBookBadgeWaitsForAPieceItsGemsAndItsCoins) {
  EXPECT_TRUE(Has(EarnRoomRewardPossible));
  const Ref<BookData> entry = User().AddBookData(1, 1);
  EXPECT_TRUE(Has(EarnRoomRewardPossible));
  // The entry's fields are written directly, so CheckNotification has to run before the badge
  // reflects them.
  entry->isReceive = 1;
  System().CheckNotification(EarnRoomRewardPossible);
  EXPECT_FALSE(Has(EarnRoomRewardPossible));
  // Moving the last earning back by the full cooltime ends the wait without touching the clock.
  entry->earnItemTime =
      TimeSystem::GetCurTime().AddSeconds(-Tables::GetTable<Quv::Collection>().GetData(1, 1).cooltime);
  System().CheckNotification(EarnRoomRewardPossible);
  EXPECT_TRUE(Has(EarnRoomRewardPossible));
}

TEST_F(Badges, AOnceBadgeIsKeptOnceByItsModeAndSurvivesARestart) {
  Node& dot = Scene::Root().AddChild("Dot");
  dot.Add<GameNotificationComponent>().SetRefIndex(CardExchange, -1, -1);
  System().AddOnceNotification(CardExchange);
  System().AddOnceNotification(CardExchange);
  System().CheckNotification(CardExchange);
  EXPECT_EQ(Raised(CardExchange).size(), 1U);
  EXPECT_TRUE(dot.IsActive());

  // The badge belongs to the mode it was added in: in event mode the dot goes dark, and removing
  // there leaves the other mode's badge alone, as the check after the relaunch shows. The flag is
  // static, so it must be set back.
  GameRoot::isEventMode = true;
  System().RemoveOnceNotification(CardExchange);
  System().RefreshComponent();
  EXPECT_FALSE(dot.IsActive());
  GameRoot::isEventMode = false;

  Relaunch();
  EXPECT_TRUE(Has(CardExchange));
  System().RemoveOnceNotification(CardExchange);
  EXPECT_FALSE(Has(CardExchange));
}

TEST_F(Badges, ASeatMarkerAnswersOnlyItsRoomAndSeatEvenIfItWasNeverActive) {
  Node& seat = Scene::Root().AddChild("Seat");
  // With its parent inactive the marker has never been live, yet it must follow the list.
  seat.SetActive(false);
  auto& marker = seat.AddChild("Dot").Add<GameNotificationComponent>();
  marker.SetRefIndex(CardDeployPossible, 6, 2);
  // The second call moves the marker to room 7, but it goes on answering to seat 2 from the first
  // call, so a badge for seat 3 leaves it dark. A badge with seat -1 fits any seat.
  marker.SetRefIndex(CardDeployPossible, 7, 3);

  const std::tuple<int, int, bool> cases[] = {{7, 2, true}, {7, -1, true}, {7, 3, false}, {6, 2, false}};
  for (const auto& [room, number, shown] : cases) {
    // Without this, a match from an earlier case would keep the marker lit.
    User().GameNotifications.Clear();
    Raise(CardDeployPossible, room, number);
    EXPECT_EQ(marker.IsActive(), shown) << room << ' ' << number;
  }
}

TEST_F(Badges, AGroupShowsTheDotOfItsFirstMatch) {
  Node& node = Scene::Root().AddChild("Group");
  auto& group = node.Add<GameNotificationGroup>();
  group.AddNotiObject(node.AddChild("First"));
  group.AddNotiObject(node.AddChild("Second"));
  group.SetRefIndex(CardExchange, 7);
  Raise(CardExchange, 8, 1);
  Raise(CardExchange, 7, 2);
  // The badge for target 8 does not match. Of the two for 7, the earlier in the list wins, and its
  // seat 2 lights the second dot, Child(1), although seat 1 is raised as well.
  Raise(CardExchange, 7, 1);
  EXPECT_FALSE(node.Child(0)->IsActive());
  EXPECT_TRUE(node.Child(1)->IsActive());
}

}  // namespace
}  // namespace cellworks
