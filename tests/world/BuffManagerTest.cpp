/*
 * Checks how clear buffs, boost, ability, cards and card sets combine into one room's value, price
 * and cycle. The fixture adds its own rows to the tables and a room to the user's data; its
 * helpers then each contribute one source of buffs, and Buffed reads the outcome for chosen base
 * numbers. A percentage is the whole result and not an addition, so 100 changes nothing and 200
 * doubles. The last two tests also let the running game pass through a boost's end and an event.
 */
#include "world/BuffManager.h"

#include "app/GameRoot.h"
#include "data/StageUpgradeExtension.h"
#include "data/Tables.h"
#include "state/TimeSystem.h"
#include "state/UserDataSystem.h"
#include "support/Journey.h"
#include "world/InGameBase.h"
#include "world/rooms/PrisonRoom.h"

namespace cellworks {
namespace {

using Quv::Tables;

// A room off the map with rows of its own, on a stage whose clear buffs are neutral until a test sets them.
class Buffs : public Journey {
 protected:
  static constexpr int kStage = 6;
  static constexpr int kRoom = 38001;
  static constexpr int kAbility = 99;

  void SetUp() override {
    LaunchAtStage(kStage);
    Tables::EditTable<Quv::RoomInfo>().Add({.idx = kRoom, .type = Config::E_PHYSICAL_ROOM, .min_speed = 1});
    RoomData& room = User().CurRooms()[kRoom];
    room.SetIdx(kRoom);
    room.Create();
    SetClearBuffs(100, 100);
  }

  static BuffManager& Manager() { return GameRoot::Instance().BuffManager; }

  // The buffs in force on stage 6 come from the row of stage 5, the one before it. Init follows
  // the edit so that the manager works with the new numbers.
  static void SetClearBuffs(int value, int price) {
    Tables::EditTable<Quv::StageClear>().Put({.stage = kStage - 1,
                                              .buff_type_1 = Config::Increase_Value,
                                              .buff_value_1 = value,
                                              .buff_type_2 = Config::Increase_Price,
                                              .buff_value_2 = price});
    Manager().Init();
  }

  // Seats a new card of a grade of its own. With a `special` percentage it is special to the room.
  void Seat(Config::E_BUFFTYPE type, int percent, std::optional<int> special = {}) {
    // The index doubles as the grade, from 48001 up, which keeps the upgrade rows of one card from
    // applying to another. The same percentage goes into all three upgrade tables, and `type`
    // decides which of them matters.
    const int idx = ++lastCard_;
    Tables::EditTable<Quv::Card>().Add({.idx = idx,
                                        .grade = idx,
                                        .buff_object = special ? kRoom : -1,
                                        .buff_type = Config::Increase_Value,
                                        .buff_value = special.value_or(0),
                                        .bonus_type = type});
    Tables::EditTable<Quv::CardUpgrade_Value>().Add({.grade = idx, .level = 1, .bonus_value = percent});
    Tables::EditTable<Quv::CardUpgrade_Cost>().Add({.grade = idx, .level = 1, .bonus_value = percent});
    Tables::EditTable<Quv::CardUpgrade_Speed>().Add({.grade = idx, .level = 1, .bonus_value = percent});
    User().EquipManager(kRoom, idx);
  }

  // `cards` is how many special cards the room needs for this tier. The recalculation lets a tier
  // added after the cards were seated still take effect.
  static void AddSetTier(int cards, int percent) {
    Tables::EditTable<Quv::CardSetBuff>().Add({kRoom, cards, Config::Increase_Value, percent});
    Manager().CalculateBuffData(kRoom);
  }

  // The first level gives `percent` and a further one adds `perLevel`: 200 and 100 make 300 at
  // level two.
  static void AddAbility(int percent, int perLevel) {
    Tables::EditTable<Quv::Ability>().Add(
        {.idx = kAbility, .type_idx = kRoom, .basic_value = percent, .upgrade_value = perLevel});
    AbilityData record;
    record.AbilityIdx = kAbility;
    User().AbilityData.Add(record);
    LevelAbility();
  }
  static void LevelAbility() { User().GetAbilityData(kAbility)->IncreaseLevel(); }

  static void Boost(double seconds) { User().SetBoostEndTime(TimeSystem::GetCurTime().AddSeconds(seconds)); }

  static BuffManager::Level Buffed(int amount, float cycle = 5) {
    // The amount goes in as both value and price, so one helper serves the checks of either.
    return Manager().GetBuffValue(kRoom, {1, 2, amount, amount, cycle});
  }

 private:
  int lastCard_ = 48000;
};

TEST_F(Buffs, TruncateAtEveryStepInListOrder) {
  SetClearBuffs(140, 150);
  Boost(600);
  AddAbility(160, 0);
  Seat(Config::Increase_Value, 190, 180);
  Seat(Config::Decrease_Price, 70);
  // Only one of the two seated cards is special, so the tier for one applies and the tier for
  // three does not. The second row is still needed, as a lone row makes no set.
  AddSetTier(1, 170);
  AddSetTier(3, 900);

  // Clear, boost, ability, card, its special, set: 26, 52, 83, 157, 282, 479. No other order of the six gives
  // this.
  EXPECT_EQ(Buffed(19).ObjectValue, 479);
  // 4, then 2; the other way round it would be 2, then 3.
  EXPECT_EQ(Buffed(3).UpgradePrice, 2);
  // Only clear buffs and boost count here: 19 at 140% is 26.6, cut to 26, then doubled. The
  // ability is left out along with the cards and the set.
  EXPECT_EQ(BuffManager::GetBuffValueExceptCard(kRoom, {.ObjectValue = 19}).ObjectValue, 52);
}

TEST_F(Buffs, TheCycleStopsAtTheRoomsMinimum) {
  Seat(Config::Decrease_Cooltime, 40);
  // 40% of 5 is 2, but 40% of 2 would be 0.8, below the room's min_speed of 1.
  EXPECT_FLOAT_EQ(Buffed(1, 5).ProductionSpeed, 2);
  EXPECT_FLOAT_EQ(Buffed(1, 2).ProductionSpeed, 1);
}

TEST_F(Buffs, SetTiersCountSpecialCardsOnlyAndComeInPairs) {
  AddSetTier(1, 200);
  Seat(Config::Increase_Value, 100, 100);
  EXPECT_EQ(Buffed(1).ObjectValue, 1) << "a single row is no set";

  AddSetTier(2, 300);
  AddSetTier(0, 700);
  EXPECT_EQ(Buffed(1).ObjectValue, 2) << "a third row is ignored";
  // This card is not special, so the count stays at one and the second tier stays out of reach.
  Seat(Config::Increase_Value, 100);
  EXPECT_EQ(Buffed(1).ObjectValue, 2);
  Seat(Config::Increase_Value, 100, 100);
  // Two special cards reach both tiers, and these multiply: 1 at 200% and then at 300% is 6.
  EXPECT_EQ(Buffed(1).ObjectValue, 6);
}

TEST_F(Buffs, TheBoostsEndReachesTheRoomsTheBarAndTheSave) {
  PrisonRoom& door = *InGameBase::Instance().GetPrisonRoomByOrder(0);
  // SetUp changed the clear buffs after the launch, so the level is refreshed before it serves as
  // the baseline.
  door.RefreshRoomLevel();
  const BigInt plain = door.CurUpgradeInfo.ObjectValue;
  Boost(10);
  door.RefreshRoomLevel();
  Wait(8);
  EXPECT_EQ(door.CurUpgradeInfo.ObjectValue, plain * 2);
  EXPECT_TRUE(Sees("BoostOnObj"));

  // This is 11.5 seconds into a boost of 10. No refresh is called, so the room has to drop back by
  // itself.
  Wait(3.5);
  EXPECT_EQ(door.CurUpgradeInfo.ObjectValue, plain);
  EXPECT_FALSE(Sees("BoostOnObj"));
  Kill();
  Launch();
  EXPECT_FALSE(User().GetBoostEndTime().IsSet());
}

TEST_F(Buffs, AnAbilityLevelledDuringAnEventWaitsForItsRoom) {
  AddAbility(200, 100);
  EnterEvent();
  LevelAbility();
  // Neither level of the ability shows while the event runs, hence 1 and not 2 or 3.
  EXPECT_EQ(Buffed(1).ObjectValue, 1);

  InGameBase::Instance().ReturnToNormalGame();
  UntilTrue([] { return !InGameBase::Instance().IsSwitching(); }, "the normal game");
  EXPECT_EQ(Buffed(1).ObjectValue, 3);
}

}  // namespace
}  // namespace cellworks
