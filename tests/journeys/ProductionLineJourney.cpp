/*
 * Runs the production line from the door through the saw room to the store, and by bus from the
 * store to the player's money. The fixture's helpers drive one item or one bus trip at a time and
 * wait for its effect, so that the tests can predict the balances to the coin. Around that loop
 * the tests check purchases, restarts and kills, full slots, top levels, damaged saves and a
 * rebuild in mid-action. Money under way is in neither balance, so a helper must see a trip end
 * before amounts are compared.
 */
#include <gmock/gmock.h>

#include "app/GameRoot.h"
#include "data/DefineExtension.h"
#include "data/StageUpgradeExtension.h"
#include "data/Tables.h"
#include "state/RoomLevels.h"
#include "state/UserDataSystem.h"
#include "support/Journey.h"
#include "world/InGameBase.h"
#include "world/rooms/PrisonRoom.h"
#include "world/rooms/PrisonSlot.h"

namespace cellworks {
namespace {

constexpr int kDoor = 30101;
constexpr int kSaw = 32301;
constexpr int kSand = 32302;
constexpr int kBus = 33101;

class ProductionLine : public Journey {
 protected:
  static PrisonSlot& Slot(int room) { return *InGameBase::Instance().GetSlot(room, 0); }
  // Takes the room's present level, so the value changes with each upgrade and must be read anew.
  // For the bus it is the load that one trip can carry.
  static BigInt ValueOf(int room) {
    return BuffedRoomLevel(room, GameRoot::RoomData(room)->Level)->ObjectValue;
  }
  static BigInt LevelPrice(int room, int level) { return BuffedRoomLevel(room, level)->UpgradePrice; }

  // Sends one item down the line, working it in the saw room if that is open, and waits for it to arrive.
  void MakeItem() {
    // Read before the tap, so that any growth of the store means that this item has arrived.
    const BigInt stored = User().StoreMoney.Get();
    Reach("30101/btnSlot");
    if (GameRoot::RoomData(kSaw)->IsOpend) {
      // The item stays at the saw until the slot is tapped again, and a tap before it waits there
      // would not start the work.
      UntilTrue([] { return Slot(kSaw).isWait(); }, "the item at the saw");
      Reach("32301/btnSlot");
    }
    UntilTrue([&] { return User().StoreMoney.Get() > stored; }, "the item's delivery", 60);
  }

  void SendBus() {
    Reach("33101/btnSlot");
    // Both states must be over, since a bus that is no longer waiting may still be on its trip.
    UntilTrue([] { return !Slot(kBus).isWaitProcessing() && !Slot(kBus).isProcessing(); },
              "the bus's return");
  }

  void EarnAtLeast(const BigInt& amount) {
    while (User().Money.Get() < amount) {
      // An item gains the door's value, and the saw's too once that room is open. The sum holds
      // only if the store was empty before and the bus can take the whole item in one trip.
      const BigInt expected =
          User().Money.Get() + ValueOf(kDoor) + (GameRoot::RoomData(kSaw)->IsOpend ? ValueOf(kSaw) : 0);
      MakeItem();
      SendBus();
      // A mismatch ends the loop here; without that, money that never grew would keep it going
      // forever.
      ASSERT_EQ(User().Money.Get(), expected);
    }
  }

  // Earns the price, buys by `tap`, and expects exactly the price to be gone.
  void Buy(const BigInt& price, const Action& tap) {
    EarnAtLeast(price);
    // Earning goes by whole items and may overshoot the price, so the surplus has to survive the
    // purchase.
    const BigInt rest = User().Money.Get() - price;
    tap();
    EXPECT_EQ(User().Money.Get(), rest);
  }
};

TEST_F(ProductionLine, TapsAloneOpenUpgradeAndExtendARoomAndARestartKeepsIt) {
  LaunchAtStage(1);
  const BigInt openPrice = Quv::Tables::GetTable<Quv::LayerAdd>().GetData(1, 0).room_build_add *
                           Quv::Tables::GetTable<Quv::StageInfo>().GetData(1, 1).layer_cost;
  Buy(openPrice, [this] { Reach("32301/btnOpen"); });
  Until("PopupNewRoom");
  ClosePopups();
  Buy(LevelPrice(kSaw, 1), [this] { Reach("Panel32301/UgradeBtn"); });
  // A slot costs a percentage of the price of opening the room.
  Buy(openPrice * Quv::Tables::GetTable<Quv::SlotAdd>().GetData(1, 0).slot_cost_add / 100, [this] {
    Reach("32301/btnAddSlot");
    Press("AddSlotBtn");
  });
  // Left in the store without a bus trip, so that the restart has to keep a stored amount as well
  // as the money.
  MakeItem();
  const std::pair amounts{User().Money.Get(), User().StoreMoney.Get()};

  Relaunch();
  EXPECT_EQ(std::pair(User().Money.Get(), User().StoreMoney.Get()), amounts);
  EXPECT_EQ(Text("Panel32301/LevelTxt"), "Lv.2");
  // Slots count from 0: the first comes with the room, the second was bought, and the third is
  // still closed.
  EXPECT_TRUE(InGameBase::Instance().GetSlot(kSaw, 1)->isOpendSlot());
  EXPECT_FALSE(InGameBase::Instance().GetSlot(kSaw, 2)->isOpendSlot());
}

TEST_F(ProductionLine, AKillDuringATripNeitherLosesNorDoublesTheLoad) {
  LaunchAtStage(1);
  const BigInt capacity = ValueOf(kBus);
  // Seven more than one load, so the store shows 7 while the bus is out. After the kill the load
  // is back in the store.
  User().EarnStoreMoney(capacity + 7);
  Reach("33101/btnSlot");
  UntilTrue([] { return Slot(kBus).isProcessing(); }, "the departure");
  EXPECT_EQ(Text("33101/storeMoneyText"), "7");
  Kill();

  Launch();
  EXPECT_EQ(User().StoreMoney.Get(), capacity + 7);
  SendBus();
  EXPECT_EQ(User().Money.Get(), capacity);
  Kill();

  Launch();
  // Compares the total, which holds whether or not the finished trip was saved before the kill.
  EXPECT_EQ(User().Money.Get() + User().StoreMoney.Get(), capacity + 7);
  User().ConsumStoreMoney(7);
  EXPECT_EQ(Text("33101/storeMoneyText"), "0");
  EXPECT_TRUE(Slot(kBus).isEmptySlot());
}

TEST_F(ProductionLine, AnItemThatPassesOneRoomGainsNothingLater) {
  LaunchAtStage(2, [] {
    for (auto& [idx, room] : User().CurRooms()) room.IsOpend = true;
  });
  // The first item takes the saw's only slot and is left waiting there.
  Reach("30101/btnSlot");
  UntilTrue([] { return Slot(kSaw).isWait(); }, "the item at the saw");
  Reach("30101/btnSlot");
  UntilTrue([] { return User().StoreMoney.Get() > 0; }, "the second item's delivery", 60);
  // The second item finds the saw's slot taken and moves on with the door's value alone. It is not
  // worked at the sand room either, though that is open.
  EXPECT_EQ(User().StoreMoney.Get(), ValueOf(kDoor));
  EXPECT_TRUE(Slot(kSand).isEmptySlot());
}

TEST_F(ProductionLine, BuyMaxStaysBelowTheMoneyAndAGradePaysOnce) {
  LaunchAtStage(2);
  User().isMaxUpgrade.Set(true);
  User().EarnMoney(LevelPrice(kDoor, 1) + LevelPrice(kDoor, 2) + LevelPrice(kDoor, 3));
  Reach("Panel30101/UgradeBtn");
  // The money matches three upgrades exactly, which would lead from level 1 to 4. Buying the most
  // must leave something over, so it stops after two, at level 3.
  EXPECT_EQ(GameRoot::RoomData(kDoor)->Level, 3);

  const int hotdogs = User().Hotdog.Get();
  // Parsed from text because the amount does not fit a 64-bit integer.
  User().EarnMoney(*BigInt::Parse("1000000000000000000000"));
  Hold("Panel30101/UgradeBtn", 1.4);
  Wait(3);
  // There is money for far more, but the long press stops at the grade level, so its reward is
  // paid once.
  EXPECT_EQ(GameRoot::RoomData(kDoor)->Level, Quv::StageUpgradeExtension::GetGradeLevels().at(1));
  EXPECT_EQ(User().Hotdog.Get(), hotdogs + DefineValue("upgrade_reward_hotdog"));
  EXPECT_TRUE(Reaches("Panel30101/UgradeBtn"));
}

TEST_F(ProductionLine, AtTheTopLevelTheUpgradeButtonShowsNoPriceInEveryLanguage) {
  LaunchAtStage(1, [] { User().CurRooms().at(kDoor).Level = Quv::StageUpgradeExtension::GetMaxLevel(); });
  for (const char* language : {"en", "ko", "ja"}) {
    host.language = language;
    Relaunch();
    // With this much money, a tap that buys nothing can only be held back by the top level.
    User().EarnMoney(*BigInt::Parse("1000000000000000000000000000000"));
    const BigInt money = User().Money.Get();
    Reach("Panel30101/UgradeBtn");
    EXPECT_EQ(Text("Panel30101/LevelTxt"), "MAX") << language;
    EXPECT_FALSE(Sees("Panel30101/UpgradePriceTxt")) << language;
    EXPECT_FALSE(Sees("Panel30101/PriceMoneyIcon")) << language;
    EXPECT_EQ(Text("Panel30101/UpgradeMax"), "MAX") << language;
    EXPECT_EQ(GameRoot::RoomData(kDoor)->Level, Quv::StageUpgradeExtension::GetMaxLevel());
    EXPECT_EQ(User().Money.Get(), money);
    // A room below the top still shows its price.
    EXPECT_TRUE(Reaches("Panel33101/UpgradePriceTxt")) << language;
    EXPECT_FALSE(Sees("Panel33101/UpgradeMax")) << language;
  }
}

TEST_F(ProductionLine, ASlotThatARoomLacksStandsAtTheOrigin) {
  LaunchAtStage(1);
  const PrisonRoom& saw = *InGameBase::Instance().GetPrisonRoomByIdx(kSaw);
  EXPECT_NE(saw.getWorkSlotTrans(3), Vec2{});
  for (const int slot : {4, 5, -1}) {
    EXPECT_EQ(saw.getEnterSlotTrans(slot), Vec2{}) << slot;
    EXPECT_EQ(saw.getSlotTrans(slot), Vec2{}) << slot;
    EXPECT_EQ(saw.getWorkSlotTrans(slot), Vec2{}) << slot;
  }
  // Three getters for three bad indices report 9 errors. The exchange also empties the list, so
  // these expected errors do not stay in it.
  EXPECT_THAT(std::exchange(errors, {}),
              testing::AllOf(testing::SizeIs(9), testing::Each(testing::HasSubstr("has no slot"))));
}

// A later stage is saved with its rooms, so such a save is not read; the game plays on at its stage.
TEST_F(ProductionLine, ASaveThatLacksRoomsKeepsItsStage) {
  LaunchAtStage(3, [] { User().CurRooms().clear(); });
  EXPECT_EQ(User().StageIdx.Get(), 3);
  EXPECT_EQ(InGameBase::Instance().roomList.size(), 3U);
  EXPECT_THAT(std::exchange(errors, {}), testing::ElementsAre(testing::HasSubstr("RoomData.RoomIndex")));
}

TEST_F(ProductionLine, ARebuildInMidPresentationLeavesNothingBehind) {
  LaunchAtStage(2);
  User().EarnMoney(1000000);
  User().EarnStoreMoney(1000000);
  Reach("32301/btnOpen");
  Slot(kBus).onClickSlot();
  ASSERT_TRUE(InGameBase::Instance().ClearGame());
  // Time for the room opening and the bus trip, both begun before the rebuild, to show any late
  // effect on the new game.
  Wait(10);
  // The load on the bus is counted too, since it is in neither balance while the bus is out.
  EXPECT_EQ(User().Money.Get() + User().StoreMoney.Get() + User().InBusMoney, 0);
  EXPECT_TRUE(Reaches("Panel33101/UgradeBtn"));
}

}  // namespace
}  // namespace cellworks
